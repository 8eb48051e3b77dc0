/*
 * Turns the geometry and mesh lists into tables of text, and a clicked row into a scene selection.
 * The table functions copy each list's records into rows, with an empty optional where an item is
 * missing, and hand them to Snapshot with one text function per column; the resulting ListTable
 * makes a cell's text only when Cell asks for it. The SelectListed functions look instead at the
 * scene as it is at the time of the click, so they check the row against the live lists before
 * they clear any selection.
 */
#include "ui/windows/lists/list_tables.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "kernel/document/selection/scene_selection.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

// Lists with a placeholder: count + 1 rows, the last one empty; an empty
// list still shows one empty row under the header.
int PlaceholderRows(int count) { return std::max(count + 1, 2); }

// Builds a table whose cell function owns the copied rows. They sit behind a shared_ptr because
// copying a std::function copies its callable, so copies of a ListTable share one set of rows
// instead of duplicating them. Column 0 is the item number; texts[0] serves column 1, and so on up
// to column N.
template <class Row, std::size_t N>
ListTable Snapshot(std::vector<ListColumn> columns, int row_count, std::vector<std::optional<Row>> rows,
                   std::array<std::string (*)(const Row&), N> texts, int first_index) {
  auto shared = std::make_shared<std::vector<std::optional<Row>>>(std::move(rows));
  return ListTable(std::move(columns), row_count, [shared, texts, first_index](int row, int column) -> std::string {
    const int item = row - 1;
    // The trailing empty row has no record: with 3 records, row 4 gives item 3 and stays blank.
    if (item < 0 || item >= static_cast<int>(shared->size())) return "";
    // Row 1 is numbered 1 when first_index is 1, and 0 when it is 0.
    if (column == 0) return std::to_string(item + first_index);
    const auto& record = (*shared)[static_cast<size_t>(item)];
    if (!record || column > static_cast<int>(N)) return "";  // an empty item shows its number only
    return texts[static_cast<size_t>(column - 1)](*record);
  });
}

// The surface is looked up once, when the table is built, so showing a cell needs no search.
struct TriangleRow {
  std::int32_t n1, n2, n3;
  int surface;  // -1: none
};

}  // namespace

ListTable::ListTable(std::vector<ListColumn> columns, int row_count,
                     std::function<std::string(int row, int column)> cell)
    : columns_(std::move(columns)), row_count_(row_count), cell_(std::move(cell)) {}

std::string ListTable::Cell(int row, int column) const {
  // A default-made table has no cell function, and calling an empty std::function would throw.
  if (row < 1 || row >= row_count_ || column < 0 || column >= static_cast<int>(columns_.size()) || !cell_) return "";
  return cell_(row, column);
}

std::string ListCoordinate(long double value) {
  std::string text = FormatFixed(value, 10);
  // Short texts are padded on the left: three characters get two spaces, five or more stay as they
  // are.
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

ListTable VertexTable(const Vertex_List& vertices) {
  std::vector<std::optional<Point3>> rows;
  // Item 0 is the placeholder, so a Count() of 4 gives records 1 to 3 and five table rows: the
  // header, three vertices and an empty one.
  for (int i = 1; i < vertices.Count(); ++i) {
    const VertexData* v = vertices.GetItem(i);
    // A missing vertex still takes a row; skipping it would shift the later numbers away from
    // their list indexes.
    rows.push_back(v ? std::optional(Point3{v->X, v->Y, v->Z}) : std::nullopt);
  }
  return Snapshot<Point3, 3>({{"№", 60}, {"X", 150}, {"Y", 150}, {"Z", 150}}, PlaceholderRows(vertices.Count()),
                             std::move(rows),
                             {[](const Point3& p) { return ListCoordinate(p.x); },
                              [](const Point3& p) { return ListCoordinate(p.y); },
                              [](const Point3& p) { return ListCoordinate(p.z); }},
                             1);
}

ListTable EdgeTable(const Edge_List& edges) {
  using Ends = std::array<std::int32_t, 2>;
  std::vector<std::optional<Ends>> rows;
  for (int i = 1; i < edges.Count(); ++i) {
    const EdgeData* e = edges.GetItem(i);
    rows.push_back(e ? std::optional(Ends{e->V1, e->V2}) : std::nullopt);
  }
  return Snapshot<Ends, 2>({{"№", 60}, {"Нач. вершина", 150}, {"Кон. вершина", 150}},
                           PlaceholderRows(edges.Count()), std::move(rows),
                           {[](const Ends& e) { return std::to_string(e[0]); },
                            [](const Ends& e) { return std::to_string(e[1]); }},
                           1);
}

ListTable ElementTable(const Element_List_Old& elements) {
  using Corners = std::array<std::int32_t, 3>;
  std::vector<std::optional<Corners>> rows;
  for (int i = 1; i < elements.Count(); ++i) {
    const ElementData* t = elements.GetItem(i);
    rows.push_back(t ? std::optional(Corners{t->N1, t->N2, t->N3}) : std::nullopt);
  }
  return Snapshot<Corners, 3>({{"№", 60}, {"1 вершина", 100}, {"2 вершина", 100}, {"3 вершина", 100}},
                              PlaceholderRows(elements.Count()), std::move(rows),
                              {[](const Corners& c) { return std::to_string(c[0]); },
                               [](const Corners& c) { return std::to_string(c[1]); },
                               [](const Corners& c) { return std::to_string(c[2]); }},
                              1);
}

ListTable TriangleTable(const tScene_Geometry_BREP& scene) {
  std::vector<std::optional<TriangleRow>> rows;
  const Triangle_List* triangles = scene.Triangles;
  // A missing triangle list counts as 0 and gives a table with the header row alone.
  const int count = triangles ? triangles->Count() : 0;
  const bool surfaces = scene.Surfaces != nullptr && scene.Surfaces->Count() > 0;
  for (int t = 0; t < count; ++t) {
    const TriangleData* d = triangles->GetItem(t);
    if (!d) {
      rows.emplace_back();
      continue;
    }
    // The search uses the triangle's index from 0, the same number that column "N" shows.
    rows.push_back(TriangleRow{d->N1, d->N2, d->N3, surfaces ? scene.Surfaces->FindSurfaceWith(t) : -1});
  }
  return Snapshot<TriangleRow, 4>({{"N", 64}, {"V1", 65}, {"V2", 56}, {"V3", 43}, {"Surface", 103}}, count + 1,
                                  std::move(rows),
                                  {[](const TriangleRow& r) { return std::to_string(r.n1); },
                                   [](const TriangleRow& r) { return std::to_string(r.n2); },
                                   [](const TriangleRow& r) { return std::to_string(r.n3); },
                                   [](const TriangleRow& r) { return r.surface >= 0 ? std::to_string(r.surface) : ""; }},
                                  0);
}

// The scene selection indexes the geometry lists: a mesh node or mesh edge
// beyond them has nothing to stand for there.
void SelectListedVertex(tSceneSelection& selection, int index, int listed_count) {
  const Vertex_List* scene = selection.Scene().Vertices;
  // Both counts matter, as the window may list a mesh longer than the scene's geometry. With 100
  // listed and a scene count of 9, row 50 returns here and the old selection stays.
  if (index < 1 || index >= listed_count || scene == nullptr || index >= scene->Count()) return;
  selection.VertexSelection.Clear();
  selection.VertexSelection.Add(index);
}

void SelectListedEdge(tSceneSelection& selection, int index, int listed_count) {
  const Edge_List* scene = selection.Scene().Edges;
  if (index < 1 || index >= listed_count || scene == nullptr || index >= scene->Count()) return;
  selection.EdgeSelection.Clear();
  selection.EdgeSelection.Add(index);
}

void SelectListedTriangle(tSceneSelection& selection, int row) {
  tScene_Geometry_BREP& scene = selection.Scene();
  // Row r stands for triangle r - 1, so a row equal to Count() is still valid, unlike in the
  // vertex and edge functions.
  if (row < 1 || scene.Triangles == nullptr || row > scene.Triangles->Count()) return;
  const TriangleData* t = scene.Triangles->GetItem(row - 1);
  if (t == nullptr) return;
  // The nodes are copied out so that nothing below depends on t while the selections change.
  const std::int32_t n1 = t->N1, n2 = t->N2, n3 = t->N3;
  selection.VertexSelection.Clear();
  for (std::int32_t n : {n1, n2, n3}) selection.VertexSelection.Add(n);
  selection.EdgeSelection.Clear();
  // The old edges are already cleared by now, so none stays selected beside the new vertices.
  if (scene.Edges == nullptr) return;
  for (const auto& [a, b] : {std::pair{n1, n2}, std::pair{n3, n2}, std::pair{n1, n3}}) {
    const int edge = scene.Edges->FindEdge(a, b, false);
    // For nodes 4, 7 and 9 the pairs looked up are 4-7, 9-7 and 4-9. Index 0 is the placeholder
    // edge, so only results above 0 are selected.
    if (edge > 0) selection.EdgeSelection.Add(edge);
  }
}

}  // namespace morvis
