// The list windows offscreen: their captions, columns and rows, their own
// cell colours, and what a click on a row selects in the scene.
#include "ui/windows/lists/list_windows.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "kernel/document/project/object_2d.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Each test opens a list window over a small document, checks what it shows and clicks a row to
// see what becomes selected. SetSelection gives a window the selection it writes to and Fill gives
// it the rows; a click then changes the document's selection and, where a callback is set, reports
// it. List rows count the header as row 0, while the Qt model leaves it out, so list row r is
// model row r - 1.
class ListWindowsTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  ListWindowsTest() {
    document.Vertices.AddVertex(1, 2, 0);
    document.Vertices.AddVertex(3, 4, 0);
    document.MeshVertices.AddVertex(5, 6, 0);
    document.Edges.AddEdge(1, 2);
  }

  // A click on the grid row that shows list row `row`.
  static void ClickRow(QTableView* grid, int row) {
    // List row 2 is model row 1. visualRect answers in viewport coordinates, which is why the
    // click is sent to the viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  Object_2D document;
};

TEST_F(ListWindowsTest, VertexListerShowsTheListAndSelectsTheClickedVertex) {
  // The window deletes itself after closing, so it is made with new, and the QPointer turns null
  // once it is gone.
  QPointer<TVertexLister> lister = new TVertexLister();
  lister->SetSelection(&document.Selection);
  lister->Fill(document.Vertices);
  lister->show();
  EXPECT_EQ(lister->windowTitle(), QString::fromUtf8("Список вершин"));
  EXPECT_EQ(lister->width(), 550);
  EXPECT_EQ(lister->Grid()->columnWidth(1), 150);
  EXPECT_EQ(lister->Grid()->verticalHeader()->defaultSectionSize(), 20);
  // The header, two vertices and the empty row.
  ASSERT_EQ(lister->GridRowCount(), 4);
  EXPECT_EQ(lister->CellText(0, 1), "X");
  EXPECT_EQ(lister->CellText(2, 2), "4.0000000000");
  EXPECT_EQ(lister->CellText(3, 0), "");
  int changes = 0;
  lister->selection_changed = [&] { ++changes; };
  ClickRow(lister->Grid(), 2);
  EXPECT_EQ(document.Selection.VertexSelection.Members(), std::vector<std::int32_t>{2});
  EXPECT_EQ(changes, 1);
  lister->close();
  // Closing only schedules the deletion. No event loop runs in the test, so the pending delete is
  // carried out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(lister.isNull()) << "a list window frees itself when closed";
}

// "SWIN,NODE" lists mesh nodes, yet a click selects that index among the
// scene's vertices.
TEST_F(ListWindowsTest, MeshNodesSelectTheSameIndexInTheSceneSelection) {
  // This lister lives on the stack, so the test must not close it: closing would make it delete
  // itself.
  TVertexLister lister;
  lister.SetSelection(&document.Selection);
  lister.Fill(document.MeshVertices);
  lister.show();
  EXPECT_EQ(lister.CellText(1, 1), "5.0000000000");
  // The lister's own ClickRow takes a list row directly, without a mouse event. Row 1 shows the
  // node at (5, 6), but what gets selected is scene vertex 1, at (1, 2).
  lister.ClickRow(1);
  EXPECT_EQ(document.Selection.VertexSelection.Members(), std::vector<std::int32_t>{1});
}

TEST_F(ListWindowsTest, EdgeAndElementListersShowTheirColumns) {
  TEdgeLister edges;
  edges.SetSelection(&document.Selection);
  edges.Fill(document.Edges);
  EXPECT_EQ(edges.windowTitle(), QString::fromUtf8("Список ребер"));
  EXPECT_EQ(edges.width(), 380);
  EXPECT_EQ(edges.CellText(0, 1), QString::fromUtf8("Нач. вершина"));
  EXPECT_EQ(edges.CellText(1, 2), "2");
  edges.ClickRow(1);
  EXPECT_EQ(document.Selection.EdgeSelection.Members(), std::vector<std::int32_t>{1});

  document.MeshElements.AddElement(1, 2, 3, 0, 0, 0, 1, 1);
  TTriLister elements;
  elements.Fill(document.MeshElements);
  EXPECT_EQ(elements.windowTitle(), QString::fromUtf8("Список элементов"));
  EXPECT_EQ(elements.CellText(1, 3), "3");
  elements.ClickRow(1);  // selects nothing
  // Edge 1 is still selected from the click in the edge list; the element window was given no
  // selection to write to.
  EXPECT_EQ(document.Selection.EdgeSelection.Members(), std::vector<std::int32_t>{1});
}

TEST_F(ListWindowsTest, ListersPaintTheirCellsThemselves) {
  TVertexLister lister;
  lister.Fill(document.Vertices);
  lister.show();
  lister.Grid()->selectRow(1);  // list row 2
  const QImage picture = lister.Grid()->viewport()->grab().toImage();
  const auto colour_at = [&](int row, int column) {
    const QRect cell = lister.Grid()->visualRect(lister.Grid()->model()->index(row - 1, column));
    // The point lies near the cell's lower left corner, because the test needs the background
    // colour and not a pixel of the text.
    return picture.pixelColor(cell.left() + 3, cell.bottom() - 2);
  };
  EXPECT_EQ(colour_at(1, 0), QColor(192, 192, 192));  // the number column
  EXPECT_EQ(colour_at(1, 1), QColor(Qt::white));
  EXPECT_EQ(colour_at(2, 1), QColor(0, 0, 255));       // the selected row
}

TEST_F(ListWindowsTest, TriangleMonitorCountsItsTrianglesAndSelectsTheirCorners) {
  // The document starts with two vertices; the triangle needs a third.
  document.Vertices.AddVertex(0, 9, 0);
  document.Triangles.AddTriangle(1, 2, 3, 0, false);
  TTriangMonitor_Form monitor;
  // Here Fill comes before SetSelection, the reverse of the tests above; the click works in either
  // order.
  monitor.Fill(&document.Scene);
  monitor.SetSelection(&document.Selection);
  EXPECT_EQ(monitor.windowTitle(), QString::fromUtf8("Треугольники = 1"));
  EXPECT_EQ(monitor.size(), QSize(356, 285));
  EXPECT_EQ(monitor.Table().Cell(1, 3), "3");
  // List row 1 is triangle 0, whose corners are vertices 1, 2 and 3.
  monitor.SGClick(1);
  EXPECT_EQ(document.Selection.VertexSelection.Members(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(document.Selection.EdgeSelection.Members(), std::vector<std::int32_t>{1});  // only 1-2 exists
  monitor.Fill(nullptr);  // a missing scene changes nothing
  EXPECT_EQ(monitor.windowTitle(), QString::fromUtf8("Треугольники = 1"));
}

}  // namespace
}  // namespace morvis
