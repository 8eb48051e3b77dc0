/*
 * Copies the mesh part of a document into lists of its own and puts it back later. The constructor
 * takes records, flags and change stamps and adds up the size once, at the end. PutInto refills
 * the document from the copy without meshing or solving again, and leaves the copy as it was. Of
 * the two comparisons, TakenOfUnchanged reads stamps, counts and flags, while SameAs also walks
 * the node, edge and element records. PutInto gives the document a new mesh generation, so
 * TakenOfUnchanged fails afterwards for the very copy that was put back.
 */
#include "kernel/document/project/mesh_copy.h"

#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// Heap room of one owned record beside the record itself.
constexpr std::size_t kPerItem = 2 * sizeof(void*);

// Item i is compared with item i, so the same records in another order count as different. A null
// item matches only a null item at the same index.
template <class ListA, class ListB>
bool SameRecords(const ListA& a, const ListB& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const auto* x = a.GetItem(i);
    const auto* y = b.GetItem(i);
    if ((x == nullptr) != (y == nullptr)) return false;
    if (x != nullptr && !(*x == *y)) return false;
  }
  return true;
}

// Each prism counts with the room of its heap block: a layer of 3 prisms adds one TMV_Layer and 3
// times a TPrizma_Element plus two pointers.
std::size_t LayerBytes(const TMV_Layers& layers) {
  std::size_t bytes = 0;
  for (int l = 0; l < layers.Count(); ++l)
    bytes += sizeof(TMV_Layer) +
             static_cast<std::size_t>(layers.GetLayer(l)->Count()) * (sizeof(TPrizma_Element) + kPerItem);
  return bytes;
}

// About what a polygon list holds: its records and their contours.
std::size_t FieldBytes(const Skew_fields& fields) {
  std::size_t bytes = 0;
  for (int f = 0; f < fields.Count(); ++f) {
    const Skew_field& field = *fields.GetItem(f);
    bytes += sizeof(SFPolygon) + kPerItem + field.Vertices().Items().size() * sizeof(SimpleVertex) +
             static_cast<std::size_t>(field.Edges().Count()) * sizeof(SkewEdge);
  }
  return bytes;
}

// About what the mesh's node, edge, element and area lists hold: most of a
// copy, and known before one is made.
std::size_t MeshListBytes(const Vertex_List& vertices, const Edge_List& edges, const Element_List_Old& elements,
                          const Composite_List& areas) {
  // Null nodes add nothing. A node's result fields beyond the solution slots are counted only when
  // HasFields says it has them, so a mesh without those results comes out smaller.
  std::size_t bytes = 0;
  for (int i = 0; i < vertices.Count(); ++i)
    if (const VertexData* v = vertices.GetItem(i))
      bytes += sizeof(VertexData) + kPerItem + v->Elements.capacity() * sizeof(std::int32_t) +
               (v->Results.HasFields() ? (kResultCount - NodeResults::kSolutionSlots) * sizeof(long double) : 0);
  bytes += static_cast<std::size_t>(edges.Count()) * (sizeof(EdgeData) + kPerItem);
  bytes += static_cast<std::size_t>(elements.Count()) * (sizeof(ElementData) + kPerItem);
  bytes += static_cast<std::size_t>(areas.Count()) * (sizeof(SubAreaPoint) + kPerItem);
  return bytes;
}

// Layer for layer, prism for prism.
void CopyLayers(TMV_Layers& target, const TMV_Layers& source) {
  // The target gets prisms of its own, so neither side depends on the other's lifetime afterwards.
  target.Clear();
  for (int l = 0; l < source.Count(); ++l) {
    const TMV_Layer& from = *source.GetLayer(l);
    TMV_Layer& to = target.Add(from.Thickness, from.SubLayers);
    for (int k = 0; k < from.Count(); ++k) to.Add(std::make_unique<TPrizma_Element>(*from.GetItem(k)));
  }
}

}  // namespace

// The flattened drawing a layered task meshes instead of its layers, with
// the lists in the order the document declares them.
struct MeshCopy::Source {
  TMV_Layers no_layers;  // the copy's polygons are only kept, never rebuilt
  Vertex_List vertices;
  Edge_List edges{&vertices};
  Composite_List areas;
  Skew_fields fields{&vertices, &no_layers, &areas, &edges};
};

MeshCopy::MeshCopy(const Object_2D& document)
    : meshed_(document.Meshed),
      solved_(document.Solved),
      source_as_layers_(document.SourceAsLayers()),
      generation_(document.MeshGeneration()),
      vertex_revision_(document.MeshVertices.Revision()),
      element_revision_(document.MeshElements.Revision()),
      vertex_base_count_(document.MeshVertices.BaseCount()),
      edge_base_count_(document.MeshEdges.BaseCount()),
      vertex_planar_(document.MeshVertices.Planar()) {
  // The lists come first and the polygons after them, because fields_ was built over this copy's
  // own vertices, layers, areas and edges.
  vertices_.Assign(document.MeshVertices);
  edges_.Assign(document.MeshEdges);
  elements_.Assign(document.MeshElements);
  areas_.Assign(document.MeshAreas);
  CopyLayers(layers_, document.MeshLayers);
  fields_.AssignExactly(document.MeshFields);
  // The flattened drawing is kept only when the flag and all four lists are there; otherwise
  // source_ stays null, which the other methods read as "no source geometry".
  if (document.HasSourceGeometry && document.SourceVertices && document.SourceEdges && document.SourceAreas &&
      document.SourceFields) {
    source_ = std::make_unique<Source>();
    source_->vertices.Assign(*document.SourceVertices);
    source_->edges.Assign(*document.SourceEdges);
    source_->areas.Assign(*document.SourceAreas);
    source_->fields.AssignExactly(*document.SourceFields);
  }
  // Counted last, when all lists are filled; Bytes then returns the stored number without walking
  // the lists again.
  bytes_ = CountBytes();
}

std::size_t MeshCopy::BytesOf(const Object_2D& document) {
  return MeshListBytes(document.MeshVertices, document.MeshEdges, document.MeshElements, document.MeshAreas);
}

// The members go in the reverse order of their declaration: the polygons
// and edges before the vertices they follow.
MeshCopy::~MeshCopy() = default;

// Puts the lists back first, then the source drawing, then the flags. ClearMesh sets Meshed,
// Solved and the layered flag to false, so setting them any earlier than that call would lose
// them.
void MeshCopy::PutInto(Object_2D& document) const {
  document.ClearMesh();
  document.MeshFields.Clear();
  document.MeshAreas.Clear();
  document.MeshEdges.Clear();  // before its vertices, which it follows
  document.MeshVertices.Assign(vertices_);
  // The base count and the planar flag are kept beside the vertex list and set after Assign;
  // ClearMesh has just set the planar flag to 1, which need not be the kept value.
  document.MeshVertices.SetBaseCount(vertex_base_count_);
  document.MeshVertices.SetPlanarFlag(vertex_planar_);
  document.MeshEdges.Assign(edges_);
  document.MeshEdges.SetBaseCount(edge_base_count_);
  document.MeshElements.Assign(elements_);
  document.MeshAreas.Assign(areas_);
  document.MeshFields.AssignExactly(fields_);
  CopyLayers(document.MeshLayers, layers_);

  // Goes before the test of source_, so that a copy without a source drawing also removes the one
  // the document has now.
  document.FreeSourceGeometry();
  if (source_) {
    auto vertices = std::make_unique<Vertex_List>();
    auto edges = std::make_unique<Edge_List>(vertices.get());
    auto areas = std::make_unique<Composite_List>();
    // These polygons go back to work in the document, so they are given its real layers, not the
    // empty no_layers the kept ones were built with.
    auto fields = std::make_unique<Skew_fields>(vertices.get(), &document.Layers, areas.get(), edges.get());
    vertices->Assign(source_->vertices);
    edges->Assign(source_->edges);
    areas->Assign(source_->areas);
    fields->AssignExactly(source_->fields);
    // Moving a unique_ptr leaves the list at its address, so the pointers that the edges and
    // fields were built with stay valid. The flag follows last, when all four lists are in place.
    document.SourceVertices = std::move(vertices);
    document.SourceEdges = std::move(edges);
    document.SourceAreas = std::move(areas);
    document.SourceFields = std::move(fields);
    document.HasSourceGeometry = true;
  }
  document.Meshed = meshed_;
  document.Solved = solved_;
  // The layered model comes back as it was built, not built again.
  document.source_as_layers_ = source_as_layers_;
}

// The cheap tests of flags and counts go first, the walks over records last. Areas, polygons and
// layers are compared by their number alone.
bool MeshCopy::SameAs(const Object_2D& document) const {
  if (document.Meshed != meshed_ || document.Solved != solved_ || document.SourceAsLayers() != source_as_layers_)
    return false;
  if (document.HasSourceGeometry != (source_ != nullptr)) return false;
  if (document.MeshAreas.Count() != areas_.Count() || document.MeshFields.Count() != fields_.Count() ||
      document.MeshLayers.Count() != layers_.Count())
    return false;
  // The flag test above has made sure that the document has source geometry whenever source_ is
  // set, so its list pointers are followed only then.
  if (source_ && (!SameRecords(*document.SourceVertices, source_->vertices) ||
                  !SameRecords(*document.SourceEdges, source_->edges)))
    return false;
  return SameRecords(document.MeshVertices, vertices_) && SameRecords(document.MeshEdges, edges_) &&
         SameRecords(document.MeshElements, elements_);
}

// The generation changes with each ClearMesh and is not shared between documents, so a mesh
// cleared and made again is told apart even when its counts are equal. Edges, polygons and areas
// are checked by count.
bool MeshCopy::TakenOfUnchanged(const Object_2D& document) const {
  return document.MeshGeneration() == generation_ && document.MeshVertices.Revision() == vertex_revision_ &&
         document.MeshElements.Revision() == element_revision_ && document.MeshEdges.Count() == edges_.Count() &&
         document.Meshed == meshed_ && document.Solved == solved_ && document.SourceAsLayers() == source_as_layers_ &&
         document.HasSourceGeometry == (source_ != nullptr) && document.MeshFields.Count() == fields_.Count() &&
         document.MeshAreas.Count() == areas_.Count();
}

std::size_t MeshCopy::CountBytes() const {
  std::size_t bytes = sizeof(MeshCopy) + MeshListBytes(vertices_, edges_, elements_, areas_);
  bytes += LayerBytes(layers_) + FieldBytes(fields_);
  if (source_) {
    // Source vertices are counted at the plain record size, without the element lists and result
    // fields that MeshListBytes adds for mesh nodes.
    bytes += static_cast<std::size_t>(source_->vertices.Count()) * (sizeof(VertexData) + kPerItem);
    bytes += static_cast<std::size_t>(source_->edges.Count()) * (sizeof(EdgeData) + kPerItem);
    bytes += static_cast<std::size_t>(source_->areas.Count()) * (sizeof(SubAreaPoint) + kPerItem);
    bytes += FieldBytes(source_->fields);
  }
  return bytes;
}

}  // namespace morvis
