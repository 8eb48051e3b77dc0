#pragma once
// What the list windows show, without the windows: the columns of each list
// and the texts of its rows, taken from the list when the window is filled
// (the window keeps showing the list as it was then), and what a click on a
// row selects in the scene.
//
// Rows are numbered as the grid numbers them: row 0 is the header, rows 1 ..
// RowCount() - 1 follow. The vertex, edge and element lists hold a placeholder
// at index 0, so row i shows item i and the last row stays empty; the scene's
// triangles have none, so row r shows triangle r - 1.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvis {

class Edge_List;
class Element_List_Old;
class Vertex_List;
class tScene_Geometry_BREP;
class tSceneSelection;

struct ListColumn {
  const char* header;
  int width;  // pixels
};

class ListTable {
 public:
  ListTable() = default;
  ListTable(std::vector<ListColumn> columns, int row_count,
            std::function<std::string(int row, int column)> cell);

  const std::vector<ListColumn>& Columns() const { return columns_; }
  /// Header row included.
  int RowCount() const { return row_count_; }
  /// The text of a cell of rows 1 .. RowCount() - 1; empty outside them.
  std::string Cell(int row, int column) const;

 private:
  std::vector<ListColumn> columns_;
  int row_count_ = 1;
  std::function<std::string(int, int)> cell_;
};

/// "№", "X", "Y", "Z": vertex i and its coordinates in fixed notation with
/// ten decimals. Count + 1 rows, at least 2.
ListTable VertexTable(const Vertex_List& vertices);
/// "№", "Нач. вершина", "Кон. вершина".
ListTable EdgeTable(const Edge_List& edges);
/// "№", "1 вершина", "2 вершина", "3 вершина": the first three nodes.
ListTable ElementTable(const Element_List_Old& elements);
/// "N", "V1", "V2", "V3", "Surface": the scene's triangles from 0, with the
/// first surface holding each (empty when none does, or there are no surfaces).
ListTable TriangleTable(const tScene_Geometry_BREP& scene);

/// A coordinate as the vertex list shows it: fixed, ten decimals, at least
/// five characters, "." as the point.
std::string ListCoordinate(long double value);

/// A click on vertex row `index`: the scene's vertex selection holds it alone.
/// Rows that show no vertex (the empty last row) select nothing. The same
/// index is taken whatever list the window shows (mesh nodes included), as
/// long as the scene's geometry has a vertex of that index.
void SelectListedVertex(tSceneSelection& selection, int index, int listed_count);
/// The same for edges.
void SelectListedEdge(tSceneSelection& selection, int index, int listed_count);
/// A click on triangle row `row`: its three vertices become the vertex
/// selection, and the edges joining them (where they exist) the edge selection.
void SelectListedTriangle(tSceneSelection& selection, int row);

}  // namespace morvis
