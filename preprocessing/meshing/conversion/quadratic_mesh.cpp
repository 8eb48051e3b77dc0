#include "preprocessing/meshing/conversion/quadratic_mesh.h"

#include <utility>
#include <vector>

#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// Numbers of the conversion: c vertices and E edges before it.
struct QuadraticNumbering {
  int c = 0;
  int E = 0;
  bool HasEdge(int g) const { return g >= 1 && g < E; }
  int MidNode(int g) const { return c - 1 + g; }
  int SecondHalf(int g) const { return E - 1 + g; }
};

// Steps 1-4: mid nodes, then every edge cut in two.
void SplitEdges(Object_2D& document, const QuadraticNumbering& n) {
  Vertex_List& vertices = document.MeshVertices;
  Edge_List& edges = document.MeshEdges;
  const Edge_List& read_edges = edges;  // reading through const keeps the edge look-up valid
  vertices.SetCapacity(n.c + n.E - 1);
  edges.SetCapacity(2 * n.E - 1);
  vertices.SetBaseCount(n.c);
  for (int g = 1; g < n.E; ++g) {
    const EdgeData* edge = read_edges.GetItem(g);
    if (edge == nullptr) {
      vertices.Add();  // an empty edge still owns its number
      continue;
    }
    const Point3 a = vertices.GetPoint(edge->V1);
    const Point3 b = vertices.GetPoint(edge->V2);
    vertices.AddVertex((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  }
  edges.SetBaseCount(n.E);
  // All first halves, then all second halves. SetEnds keeps the edge look-up
  // up to date, so each AddEdge below checks its pair by hash, not by a scan.
  std::vector<std::int32_t> second_ends(static_cast<size_t>(n.E), -1);
  for (int g = 1; g < n.E; ++g) {
    const EdgeData* edge = read_edges.GetItem(g);
    if (edge == nullptr) continue;
    second_ends[static_cast<size_t>(g)] = edge->V2;
    edges.SetEnds(g, edge->V1, n.MidNode(g));  // the first half keeps the condition block
  }
  for (int g = 1; g < n.E; ++g) {
    const std::int32_t v2 = second_ends[static_cast<size_t>(g)];
    if (v2 == -1) {
      edges.Add();  // an empty edge still owns its number
    } else {
      edges.AddEdge(n.MidNode(g), v2);
    }
  }
}

// Step 5: each element learns the mid nodes and second halves of its edges.
void NumberElementMids(Object_2D& document, const QuadraticNumbering& n) {
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    ElementData* element = document.MeshElements.GetItem(e);
    if (element == nullptr) continue;
    const std::pair<std::int32_t, std::int32_t*> sides[3] = {
        {element->E1, &element->M1}, {element->E2, &element->M2}, {element->E3, &element->M3}};
    std::int32_t* halves[3] = {&element->H1, &element->H2, &element->H3};
    for (int k = 0; k < 3; ++k) {
      const int g = sides[k].first;
      *sides[k].second = n.HasEdge(g) ? n.MidNode(g) : -1;
      *halves[k] = n.HasEdge(g) ? n.SecondHalf(g) : -1;
    }
  }
}

// Step 6: a polygon side P -> Q over edge g becomes P -> M -> Q over its two
// halves; which half starts at P depends on the direction of edge g.
void SplitPolygonSides(Object_2D& document, const QuadraticNumbering& n) {
  const Edge_List& edges = document.MeshEdges;
  for (int f = 0; f < document.MeshFields.Count(); ++f) {
    Skew_field& field = *document.MeshFields.GetItem(f);
    const std::vector<SkewEdge> sides = field.Edges().Items();
    const bool chains_match = field.Vertices().Count() == static_cast<int>(sides.size());
    std::vector<SkewEdge> halves;
    halves.reserve(2 * sides.size());
    std::vector<std::pair<int, int>> mids;  // (position of the side, mid node)
    for (size_t k = 0; k < sides.size(); ++k) {
      const SkewEdge& side = sides[k];
      const EdgeData* edge = n.HasEdge(side.EdgeIndex) ? edges.GetItem(side.EdgeIndex) : nullptr;
      if (edge == nullptr) {
        halves.push_back(side);
        continue;
      }
      const int g = side.EdgeIndex;
      const int mid = n.MidNode(g);
      const bool forward = edge->V1 == side.FirstVertex;
      halves.push_back(MakeSkewEdge(forward ? g : n.SecondHalf(g), side.FirstVertex, mid));
      halves.push_back(MakeSkewEdge(forward ? n.SecondHalf(g) : g, mid, side.SecondVertex));
      mids.emplace_back(static_cast<int>(k), mid);
    }
    field.Edges().Clear();
    for (const SkewEdge& half : halves) field.Edges().Add(half);
    if (chains_match) {
      // Vertex k starts side k: its mid node goes right after it (from the
      // end, so that earlier positions stay put).
      for (auto it = mids.rbegin(); it != mids.rend(); ++it) field.Vertices().Insert(it->first + 1, it->second);
    } else {
      field.Vertices().Clear();
      for (const SkewEdge& half : halves) field.Vertices().Insert(field.Vertices().Count(), half.FirstVertex);
    }
  }
}

void LinkElement(VertexData& vertex, std::int32_t element) {
  if (vertex.ElementCount == 0) {
    vertex.Elements = {element};
    vertex.ElementCount = 1;
    return;
  }
  if (vertex.Elements[static_cast<size_t>(vertex.ElementCount - 1)] == element) return;
  if (static_cast<int>(vertex.Elements.size()) <= vertex.ElementCount)
    vertex.Elements.resize(static_cast<size_t>(2 * vertex.ElementCount));
  vertex.Elements[static_cast<size_t>(vertex.ElementCount++)] = element;
}

}  // namespace

bool IsQuadraticMesh(const Object_2D& document) { return document.MeshVertices.BaseCount() > 0; }

bool BuildQuadraticMesh(Object_2D& document) {
  if (IsQuadraticMesh(document)) return false;
  const QuadraticNumbering numbering{document.MeshVertices.Count(), document.MeshEdges.Count()};
  SplitEdges(document, numbering);
  NumberElementMids(document, numbering);
  SplitPolygonSides(document, numbering);
  return true;
}

void BuildVertexElementLinks(Object_2D& document) {
  std::int32_t element = 0;
  for (int l = 0; l < document.MeshLayers.Count(); ++l) {
    const TMV_Layer* layer = document.MeshLayers.GetLayer(l);
    for (int k = 0; layer != nullptr && k < layer->Count(); ++k, ++element) {
      const TPrizma_Element* prism = layer->GetItem(k);
      if (prism == nullptr || prism->IsPrism() != 1) continue;
      for (std::int32_t face : prism->Nodes()) {
        if (face < 0 || face >= document.MeshFields.Count()) continue;
        for (const SimpleVertex& corner : document.MeshFields.GetItem(face)->Vertices().Items()) {
          const int d = corner.VertexIndex;
          VertexData* vertex = d >= 0 && d < document.MeshVertices.Count() ? document.MeshVertices.GetItem(d) : nullptr;
          if (vertex != nullptr) LinkElement(*vertex, element);
        }
      }
    }
  }
}

}  // namespace morvis
