// What the list windows show and select, from a small document: the rows of
// the vertex, edge, element and triangle lists, and what a row click selects.
#include "ui/windows/lists/list_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// The tests fill tables from document lists, compare whole rows as text, and then check which
// indices a chosen row selects. Row 0 is the header. Vertices, edges and elements have a
// placeholder at index 0, so item i stands in row i and one empty row follows the last item.
// Triangles have no placeholder and no empty row, so triangle i stands in row i + 1. A table is a
// copy, so the tests build a new one after changing the document.
std::vector<std::string> Row(const ListTable& table, int row) {
  std::vector<std::string> cells;
  for (size_t c = 0; c < table.Columns().size(); ++c) cells.push_back(table.Cell(row, static_cast<int>(c)));
  return cells;
}

std::vector<std::string> Headers(const ListTable& table) {
  std::vector<std::string> headers;
  for (const ListColumn& column : table.Columns()) headers.push_back(column.header);
  return headers;
}

TEST(ListTables, ListsWithAPlaceholderShowItemIInRowIAndOneEmptyRow) {
  Object_2D document;  // placeholders only
  struct Case {
    ListTable table;
    std::vector<std::string> headers;
  };
  // These tables are built while the lists hold only placeholders, and they stay that way when
  // items are added below.
  const Case cases[] = {
      {VertexTable(document.Vertices), {"№", "X", "Y", "Z"}},
      {EdgeTable(document.Edges), {"№", "Нач. вершина", "Кон. вершина"}},
      {ElementTable(document.MeshElements), {"№", "1 вершина", "2 вершина", "3 вершина"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Headers(c.table), c.headers);
    EXPECT_EQ(c.table.RowCount(), 2) << "a header and one empty row";
    EXPECT_EQ(Row(c.table, 1), std::vector<std::string>(c.headers.size(), ""));
  }

  document.Vertices.AddVertex(1.5L, -0.25L, 0);
  document.Vertices.AddVertex(12345.6789012345L, 2, 1);
  document.Edges.AddEdge(1, 2);
  // Only the first three numbers, 4, 5 and 6, appear in the element's row; the 1, 2, 3 after them
  // have no column.
  document.MeshElements.AddElement(4, 5, 6, 1, 2, 3, 1, 1);
  const ListTable vertices = VertexTable(document.Vertices);
  // The header, two vertices and the empty row.
  ASSERT_EQ(vertices.RowCount(), 4);
  // Coordinates are written with ten decimals, so 1.5 is padded with zeros and 12345.6789012345
  // appears in full.
  EXPECT_EQ(Row(vertices, 1), (std::vector<std::string>{"1", "1.5000000000", "-0.2500000000", "0.0000000000"}));
  EXPECT_EQ(Row(vertices, 2), (std::vector<std::string>{"2", "12345.6789012345", "2.0000000000", "1.0000000000"}));
  EXPECT_EQ(Row(vertices, 3), std::vector<std::string>(4, ""));
  EXPECT_EQ(Row(EdgeTable(document.Edges), 1), (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(Row(ElementTable(document.MeshElements), 1), (std::vector<std::string>{"1", "4", "5", "6"}));
}

TEST(ListTables, TheTableKeepsTheListAsItWasWhenFilled) {
  Object_2D document;
  document.Vertices.AddVertex(1, 2, 3);
  const ListTable table = VertexTable(document.Vertices);
  // Both kinds of change are tried, an edit of a listed vertex and an added one. The table must
  // keep X at 1 and its three rows: header, one vertex, empty row.
  document.Vertices.GetItem(1)->X = 99;
  document.Vertices.AddVertex(4, 5, 6);
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.Cell(1, 1), "1.0000000000");
}

// Four vertices on a parabola, (0,0), (1,1), (2,4) and (3,9), so that no three lie on one line.
// The two triangles share side 2-3, and of all their sides only 1-2 and 2-3 exist as edges.
class SceneListTest : public ::testing::Test {
 protected:
  SceneListTest() {
    for (int i = 0; i < 4; ++i) document.Vertices.AddVertex(i, i * i, 0);
    document.Edges.AddEdge(1, 2);  // edge 1
    document.Edges.AddEdge(2, 3);  // edge 2; no edge 1-3
    document.Triangles.AddTriangle(1, 2, 3, 0, false);
    document.Triangles.AddTriangle(2, 3, 4, 0, false);
  }
  Object_2D document;
};

TEST_F(SceneListTest, TrianglesAreCountedFromZeroWithTheirSurface) {
  ListTable table = TriangleTable(document.Scene);
  EXPECT_EQ(Headers(table), (std::vector<std::string>{"N", "V1", "V2", "V3", "Surface"}));
  // The header and two triangles, with no empty row at the end.
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(Row(table, 1), (std::vector<std::string>{"0", "1", "2", "3", ""}));  // no surfaces at all

  auto plane = std::make_unique<tPlaneSurface>(document.Triangles, "PLANE");
  // Triangle 1 is the second one, counted from zero. The surface becomes number 0, so "0" appears
  // in row 2 and row 1 stays blank. The triangle has to be added before the move below gives the
  // surface away.
  plane->Add(1);
  document.Surfaces.AddSurface(std::move(plane));
  table = TriangleTable(document.Scene);
  EXPECT_EQ(Row(table, 1), (std::vector<std::string>{"0", "1", "2", "3", ""}));
  EXPECT_EQ(Row(table, 2), (std::vector<std::string>{"1", "2", "3", "4", "0"}));
}

TEST_F(SceneListTest, ATriangleRowSelectsItsVerticesAndTheEdgesThatExist) {
  // Row 1 is triangle 0 with corners 1, 2 and 3. Its side 1-3 has no edge and is skipped, which
  // leaves edges 1 and 2.
  SelectListedTriangle(document.Selection, 1);
  EXPECT_EQ(document.Selection.VertexSelection.Members(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(document.Selection.EdgeSelection.Members(), (std::vector<std::int32_t>{1, 2}));
  SelectListedTriangle(document.Selection, 0);  // the header row selects nothing new
  EXPECT_EQ(document.Selection.VertexSelection.Count(), 3);
}

TEST_F(SceneListTest, AVertexOrEdgeRowSelectsThatIndexAloneButTheEmptyRowNothing) {
  SelectListedVertex(document.Selection, 2, document.Vertices.Count());
  // The second call replaces the first selection instead of adding to it, so only 3 remains.
  SelectListedVertex(document.Selection, 3, document.Vertices.Count());
  EXPECT_EQ(document.Selection.VertexSelection.Members(), std::vector<std::int32_t>{3});
  // The count includes the placeholder, so as a row number it means the empty row. Choosing that
  // row leaves the earlier selection alone rather than clearing it.
  SelectListedVertex(document.Selection, document.Vertices.Count(), document.Vertices.Count());
  EXPECT_EQ(document.Selection.VertexSelection.Members(), std::vector<std::int32_t>{3});
  SelectListedEdge(document.Selection, 2, document.Edges.Count());
  EXPECT_EQ(document.Selection.EdgeSelection.Members(), std::vector<std::int32_t>{2});
  // A mesh node the geometry has no vertex for selects nothing in the scene.
  for (int i = 0; i < 6; ++i) document.MeshVertices.AddVertex(i, 0, 0);
  // Row 6 is a real row of the mesh list, so the count passed here does not rule it out; the scene
  // has only four vertices, and the selection must stay at 3.
  SelectListedVertex(document.Selection, 6, document.MeshVertices.Count());
  EXPECT_EQ(document.Selection.VertexSelection.Members(), std::vector<std::int32_t>{3});
}

}  // namespace
}  // namespace morvis
