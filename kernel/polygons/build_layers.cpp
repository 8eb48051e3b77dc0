// The layered (prism) model: a plane triangulation whose vertices carry their
// layer index in z becomes a three-dimensional model of walls, tops and
// prisms over a layer stack.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/rounding.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/area_colors.h"
#include "kernel/polygons/skew_fields.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kCaption = "MORVIS preprocessor";

// A part of the model that cannot be built; the build is undone.
class BuildRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool Refuse(const std::string& text) {
  Services().MessageBox(text, kCaption, MessageButtons::Ok, MessageKind::Error);
  return false;
}

std::int32_t LayerOf(long double z) { return static_cast<std::int32_t>(RoundHalfEven(z)); }

// Top heights h(k) of the layers of `stack`, each also added to `built`.
std::vector<long double> TopHeights(const TMV_Layers& stack, TMV_Layers& built) {
  std::vector<long double> top(static_cast<size_t>(stack.Count()));
  long double running = 0;
  for (int k = 0; k < stack.Count(); ++k) {
    running += stack.GetLayer(k)->Thickness;
    top[static_cast<size_t>(k)] = running;
    built.Add(running, stack.GetLayer(k)->SubLayers);
  }
  return top;
}

}  // namespace

// Layout of the result, with V vertices, E edges (both counting the
// placeholder 0) and F fields before the build:
//   top copy of vertex i            vertex i + V - 1
//   vertical edge of vertex i        edge E - 1 + i
//   top copy of edge j               edge E + V - 2 + j
//   wall over edge j                 field F + j - 1
//   top of field q                   field F + E - 1 + q
//   prism of field q                 nodes q, the walls over its three edges, its top
// Everything that could make a part unbuildable is checked first; should a
// part still fail, the lists are put back as they were.
bool Skew_fields::BuildLayers(const TMV_Layers& stack) {
  if (!CanBuildLayers(stack)) return false;
  Vertex_List& vertices = *vertices_;
  Edge_List& edges = *edges_;
  const int V = vertices.Count();
  const int E = edges.Count();
  const int F = Count();
  TMV_Layers built;
  const std::vector<long double> top = TopHeights(stack, built);

  const int area_count = areas_->Count();
  std::vector<long double> old_z(static_cast<size_t>(V));
  for (int i = 1; i < V; ++i) old_z[static_cast<size_t>(i)] = vertices.GetItem(i)->Z;
  const auto undo = [&] {
    fields_.resize(static_cast<size_t>(F));
    while (areas_->Count() > area_count) areas_->Delete(areas_->Count() - 1);
    while (edges.Count() > E) edges.Delete(edges.Count() - 1);
    while (vertices.Count() > V) vertices.Delete(vertices.Count() - 1);
    for (int i = 1; i < V; ++i) vertices.GetItem(i)->Z = old_z[static_cast<size_t>(i)];
  };
  try {
    vertices.SetCapacity(V + V);
    edges.SetCapacity(E + V + E);
    fields_.reserve(static_cast<size_t>(F + F));
    AddLayerWalls(V, E, F, top);
    // Heights: a vertex of layer k sits on the top of layer k - 1, its copy
    // on the top of layer k.
    for (int i = 1; i < V; ++i) {
      VertexData& v = *vertices.GetItem(i);
      const std::int32_t k = LayerOf(v.Z);
      VertexData& copy = *vertices.GetItem(i + V - 1);
      copy.Z = top[static_cast<size_t>(k)];
      if (v.Z > 0) v.Z = k > 0 ? top[static_cast<size_t>(k - 1)] : 0;
    }
    AddLayerTops(V, E, F, area_count);
    AddLayerPrisms(E, F, built);
  } catch (const BuildRefused& e) {
    undo();
    return Refuse(e.what());
  } catch (const std::exception& e) {
    undo();
    return Refuse(std::string("Не удалось построить слоистую модель:\n") + e.what());
  }

  // The working copies of the polygon vertices follow the new heights.
  for (const auto& field : fields_) {
    for (int k = 0; k < field->Vertices().Count(); ++k) {
      SimpleVertex& v = field->Vertices().Item(k);
      v.Point = vertices.GetPoint(v.VertexIndex);
    }
    field->ComputeNormal();
  }
  if (layers_ == nullptr) {
    own_layers_ = std::make_unique<TMV_Layers>();
    layers_ = own_layers_.get();
  }
  *layers_ = std::move(built);
  vertices.SetPlanarFlag(0);
  return true;
}

bool Skew_fields::CanBuildLayers(const TMV_Layers& stack) {
  for (int i = 0; i < stack.Count(); ++i)
    if (stack.GetLayer(i)->Thickness == 0) return Refuse("Толщина слоя неможет быть нулевой");
  if (stack.Count() == 0) return Refuse("Нет ни одного слоя: слоистую модель строить не из чего");
  if (vertices_ == nullptr || edges_ == nullptr || areas_ == nullptr)
    return Refuse("Слоистая модель строится только над вершинами, рёбрами и областями сетки");
  const Vertex_List& vertices = *vertices_;
  Edge_List& edges = *edges_;  // FindEdge without adding only reads
  const Edge_List& read_edges = edges;
  const int layer_count = stack.Count();
  const int V = vertices.Count();
  const int E = edges.Count();
  const auto in_stack = [&](std::int32_t k) { return k >= 0 && k < layer_count; };
  for (int i = 1; i < V; ++i) {
    const VertexData* v = vertices.GetItem(i);
    if (v == nullptr) return Refuse(FormatText("Вершина %d отсутствует", {i}));
    if (!in_stack(LayerOf(v->Z)))
      return Refuse(FormatText("Вершина %d лежит в слое %d, а слоёв всего %d", {i, LayerOf(v->Z), layer_count}));
  }
  for (int j = 1; j < E; ++j) {
    const EdgeData* d = read_edges.GetItem(j);
    if (d == nullptr || d->V1 <= 0 || d->V1 >= V || d->V2 <= 0 || d->V2 >= V)
      return Refuse(FormatText("Ребро %d не соединяет вершины сетки: стенку над ним не построить", {j}));
  }
  for (int q = 0; q < Count(); ++q) {
    const Skew_field& f = *fields_[static_cast<size_t>(q)];
    const auto& corners = f.Vertices().Items();
    const auto& sides = f.Edges().Items();
    bool buildable = corners.size() >= 3 && sides.size() >= 3;
    for (size_t k = 0; buildable && k < 3; ++k) {
      const std::int32_t a = corners[k].VertexIndex;
      const std::int32_t b = corners[(k + 1) % 3].VertexIndex;
      buildable = a > 0 && a < V && b > 0 && b < V && edges.FindEdge(a, b, false) != -1 && sides[k].EdgeIndex > 0 &&
                  sides[k].EdgeIndex < E;
    }
    if (!buildable) return Refuse(FormatText("Над треугольником %d не построить призму", {q}));
    if (!in_stack(f.Layer()))
      return Refuse(FormatText("Треугольник %d лежит в слое %d, а слоёв всего %d", {q, f.Layer(), layer_count}));
  }
  return true;
}

void Skew_fields::AddLayerWalls(int V, int E, int F, const std::vector<long double>& top) {
  Vertex_List& vertices = *vertices_;
  Edge_List& edges = *edges_;
  const Edge_List& read_edges = edges;
  // Top vertices and vertical edges.
  for (int i = 1; i < V; ++i) {
    const VertexData& v = *vertices.GetItem(i);
    vertices.AddVertexWithAttributes(v.Attributes, v.X, v.Y, v.Z);
  }
  for (int i = 1; i < V; ++i) edges.AddEdge(i, i + V - 1);
  // Top edges, keeping the boundary marker of the edge below.
  for (int j = 1; j < E; ++j) {
    const EdgeData& d = *read_edges.GetItem(j);
    EdgeConditions block = DefaultEdgeConditions();
    block.Marker = d.Conditions.Marker;
    edges.AddEdgeWithAttributes(d.V1 + V - 1, d.V2 + V - 1, block);
  }
  // Side walls.
  for (int j = 1; j < E; ++j) {
    const EdgeData d = *read_edges.GetItem(j);
    const std::int32_t k = LayerOf(vertices.GetItem(d.V1)->Z);
    const long double bottom = k == 0 ? 0 : top[static_cast<size_t>(k - 1)];
    const Point3 a = vertices.GetPoint(d.V1);
    const Point3 b_top = vertices.GetPoint(d.V2 + V - 1);
    const Point3 seed{(a.x + b_top.x) / 2, (a.y + b_top.y) / 2, (bottom + top[static_cast<size_t>(k)]) / 2};
    const int index = AddPolygonFromVertices({d.V1, d.V2, d.V2 + V - 1, d.V1 + V - 1}, false, false, false, seed);
    if (index != F + j - 1) throw BuildRefused(FormatText("Не удалось построить стенку над ребром %d", {j}));
    Skew_field& wall = *fields_[static_cast<size_t>(index)];
    wall.SetAreaIndex(areas_->AddAreaPoint(false, "", seed.x, seed.y, seed.z));
    wall.SetLayer(k);
    wall.SetMark(d.Conditions.Marker);
    wall.SetParentIndex(0);
    wall.SetColor(RandomAreaColor());
    wall.SetFactor(0.4L);
  }
}

void Skew_fields::AddLayerTops(int V, int E, int F, int area_count) {
  for (int q = 0; q < F; ++q) {
    Skew_field& bottom = *fields_[static_cast<size_t>(q)];
    const auto& corners = bottom.Vertices().Items();
    const int index = AddTriangleField(corners[0].VertexIndex + V - 1, corners[1].VertexIndex + V - 1,
                                       corners[2].VertexIndex + V - 1);
    if (index != F + E - 1 + q) throw BuildRefused(FormatText("Не удалось построить верх треугольника %d", {q}));
    Skew_field& lid = *fields_[static_cast<size_t>(index)];
    lid.SetLayer(bottom.Layer());
    lid.SetMark(bottom.Mark());
    lid.SetParentIndex(bottom.ParentIndex());
    const std::uint8_t hole = q < area_count ? areas_->GetItem(q).IsHole : bottom.IsHole();
    const Point3& seed = lid.SeedPoint();
    lid.SetAreaIndex(areas_->AddAreaPoint(hole != 0, "", seed.x, seed.y, seed.z));
    lid.SetColor(bottom.GetColor());
    lid.SetFactor(0.6L);
  }
}

void Skew_fields::AddLayerPrisms(int E, int F, TMV_Layers& built) const {
  for (int q = 0; q < F; ++q) {
    const Skew_field& bottom = *fields_[static_cast<size_t>(q)];
    auto prism = TPrizma_Element::CreatePrism();
    prism->AddNode(q);
    for (int k = 0; k < 3; ++k) prism->AddNode(F - 1 + bottom.Edges().Items()[static_cast<size_t>(k)].EdgeIndex);
    prism->AddNode(F + E - 1 + q);
    for (std::int32_t node : prism->Nodes())
      if (fields_[static_cast<size_t>(node)]->Mark() != 0) prism->SetMarked(1);
    prism->SetParentIndex(bottom.ParentIndex());
    built.GetLayer(bottom.Layer())->Add(std::move(prism));
  }
}

}  // namespace morvis
