#pragma once
// The list windows: the geometry or mesh vertices (TVertexLister), edges
// (TEdgeLister), mesh elements (TTriLister), and the triangles of the 3-D
// scene (TTriangMonitor_Form). Each shows a ListTable (list_tables.h) taken
// when it is filled; clicking a row of the first two selects that item in
// the scene selection, a row of the triangle window its vertices and edges.
// None of them edits anything. Every window frees itself when closed.
#include <QDialog>
#include <QWidget>
#include <functional>

#include "ui/windows/lists/list_tables.h"

class QLabel;
class QTableView;

namespace morvis {

class Edge_List;
class Element_List_Old;
class Vertex_List;
class tScene_Geometry_BREP;
class tSceneSelection;
class ListTableModel;

/// A lister: tool-window border, kept on top, a white grid with 20-pixel rows
/// that paints its cells itself (grey header, silver first column, blue
/// selection, text right-aligned).
class TListerWindow : public QDialog {
  Q_OBJECT

 public:
  QTableView* Grid() const { return grid_; }
  const ListTable& Table() const;
  /// The text the grid shows in row `row` (0 the header), column `column`.
  QString CellText(int row, int column) const;
  int GridRowCount() const;
  /// What a click on row `row` (from 1) does; nothing for the header.
  void ClickRow(int row);
  /// After a click has changed the scene selection (the views show it).
  std::function<void()> selection_changed;
  /// Which list the window shows ("Узлы разбиения"), in a line above the
  /// grid: two lists share each caption (vertices and mesh nodes, geometry
  /// and mesh edges). Empty: no line.
  void SetListName(const QString& name);
  QString ListName() const;

 protected:
  TListerWindow(const char* caption, int width, QWidget* parent);
  void SetTable(ListTable table);
  virtual void RowClicked(int /*row*/) {}

 private:
  QTableView* grid_;
  QLabel* list_name_;
  ListTableModel* model_;
  int width_;
};

class TVertexLister : public TListerWindow {
  Q_OBJECT

 public:
  explicit TVertexLister(QWidget* parent = nullptr);
  void SetSelection(tSceneSelection* selection) { selection_ = selection; }
  void Fill(const Vertex_List& vertices);

 protected:
  void RowClicked(int row) override;

 private:
  tSceneSelection* selection_ = nullptr;
  int count_ = 0;
};

class TEdgeLister : public TListerWindow {
  Q_OBJECT

 public:
  explicit TEdgeLister(QWidget* parent = nullptr);
  void SetSelection(tSceneSelection* selection) { selection_ = selection; }
  void Fill(const Edge_List& edges);

 protected:
  void RowClicked(int row) override;

 private:
  tSceneSelection* selection_ = nullptr;
  int count_ = 0;
};

class TTriLister : public TListerWindow {
  Q_OBJECT

 public:
  explicit TTriLister(QWidget* parent = nullptr);
  void Fill(const Element_List_Old& elements);
};

/// "Треугольники": the scene's triangle list, modeless; several may be open.
class TTriangMonitor_Form : public QWidget {
  Q_OBJECT

 public:
  explicit TTriangMonitor_Form(QWidget* parent = nullptr);
  void SetSelection(tSceneSelection* selection) { selection_ = selection; }
  /// Fills the grid and the caption; nothing without a scene.
  void Fill(const tScene_Geometry_BREP* scene);
  QTableView* Grid() const { return grid_; }
  const ListTable& Table() const;
  /// A click on row `row` (from 1): the triangle's vertices and edges selected.
  void SGClick(int row);
  std::function<void()> selection_changed;

 private:
  QTableView* grid_;
  ListTableModel* model_;
  tSceneSelection* selection_ = nullptr;
};

}  // namespace morvis
