// The layer manager offscreen: the grid following the number of layers, what
// OK stores from the cells and the cells it refuses, the current layer's
// limits, and Cancel.
#include "ui/windows/layers/layer_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/testing/recording_services.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Each test puts a manager over a document of two layers, works its widgets as a user would, and
// reads the document back to see what OK or Cancel left there. Edits stay in the grid until OK,
// which checks the cells first and then stores all layers or none. Layers are counted in three
// ways: the document starts at 0, CellText and SetCellText start at 1 because their row 0 is the
// header, and the Qt grid has no header row, so its row is one less than theirs.
class LayerManagerTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  LayerManagerTest() {
    document.SetTaskClass(kLayersTask);
    document.Clear();  // one layer
    document.Layers.GetLayer(0)->Thickness = 0.1L;
    document.Layers.Add(2.5L, 3);
    // Index 1 is the second layer; the window shows it as 2.
    document.SetCurrentLayer(1);
  }

  // The layers as (thickness, sub-layers).
  std::vector<std::pair<long double, int>> Layers() const {
    // The pairs are compared exactly, so a thickness that lost precision on its way through the
    // grid would show up as a difference.
    std::vector<std::pair<long double, int>> layers;
    for (int i = 0; i < document.Layers.Count(); ++i)
      layers.emplace_back(document.Layers.GetLayer(i)->Thickness, document.Layers.GetLayer(i)->SubLayers);
    return layers;
  }

  Object_2D document;
};

TEST_F(LayerManagerTest, TheGridShowsTheLayersAndFollowsTheirNumber) {
  TLayerManager manager(document);
  EXPECT_EQ(manager.windowTitle(), QString::fromUtf8("Слои"));
  EXPECT_EQ(manager.IntervalGrid->horizontalHeaderItem(1)->text(), QString::fromUtf8("Высота"));
  EXPECT_EQ(manager.IntervalGrid->horizontalHeaderItem(2)->text(), QString::fromUtf8("Кол-во подслоев"));
  EXPECT_EQ(manager.IntervalGrid->columnWidth(0), 20);
  EXPECT_EQ(manager.IntervalCount->GetIntValue(), 2);
  EXPECT_EQ(manager.CurrentOmegaInterval->GetIntValue(), 2);
  // A header row and two layers.
  ASSERT_EQ(manager.GridRowCount(), 3);
  EXPECT_EQ(manager.CellText(1, 1), "0.1");
  EXPECT_EQ(manager.CellText(2, 1), "2.5");
  EXPECT_EQ(manager.CellText(2, 2), "3");

  manager.IntervalCount->SetValue(4);
  ASSERT_EQ(manager.GridRowCount(), 5);
  for (int row : {3, 4}) {
    EXPECT_EQ(manager.CellText(row, 1), "0");
    EXPECT_EQ(manager.CellText(row, 2), "0");
  }
  // This drops list row 2, which showed 2.5 and 3. The document still holds that layer, as OK was
  // not pressed, so the "0" below also shows that a returning row is not filled from the document.
  manager.IntervalCount->SetValue(1);
  EXPECT_EQ(manager.GridRowCount(), 2);
  manager.IntervalCount->SetValue(2);
  EXPECT_EQ(manager.CellText(2, 1), "0") << "a dropped row comes back empty, not with its old text";
}

TEST_F(LayerManagerTest, TheCurrentLayerNeverPassesTheNumberOfLayers) {
  TLayerManager manager(document);
  // 7 is more than the two layers, so the box must end at 2.
  manager.CurrentOmegaInterval->SetText("7");
  EXPECT_EQ(manager.CurrentOmegaInterval->GetIntValue(), 2);
  manager.CurrentOmegaInterval->SetText("1");
  EXPECT_EQ(manager.SelectedRow(), 1);
  manager.IntervalGrid->setCurrentCell(1, 1);  // choosing a cell of row 2
  EXPECT_EQ(manager.CurrentOmegaInterval->GetIntValue(), 2);
}

TEST_F(LayerManagerTest, OkStoresTheCellsReadAsNumbers) {
  int redraws = 0;
  TLayerManager manager(document);
  manager.redraw_views = [&] { ++redraws; };
  manager.show();
  manager.IntervalCount->SetValue(3);
  // A comma typed into a height cell becomes the decimal point.
  manager.IntervalGrid->setCurrentCell(0, 1);
  QTest::keyClick(manager.IntervalGrid, Qt::Key_F2);
  // F2 opens the cell's editor as a descendant of the grid, and findChild searches all levels
  // below it.
  auto* editor = manager.IntervalGrid->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, "1,5");
  EXPECT_EQ(editor->text(), "1.5");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes the text from its editor after the key
  EXPECT_EQ(manager.CellText(1, 1), "1.5");
  manager.SetCellText(2, 1, "4e-3");
  manager.SetCellText(2, 2, "2");
  // Empty cells are not an error: OK reads them as 0, which gives the third layer {0, 0}.
  manager.SetCellText(3, 1, "");
  manager.SetCellText(3, 2, "");
  manager.CurrentOmegaInterval->SetValue(2);
  manager.OkButton->click();

  // 4e-3 has no exact binary form, so the match requires the text to be read at long double
  // precision.
  EXPECT_EQ(Layers(), (std::vector<std::pair<long double, int>>{{1.5L, 0}, {4e-3L, 2}, {0, 0}}));
  // The box said 2, which is index 1 in the document.
  EXPECT_EQ(document.GetCurrentLayer(), 1);
  EXPECT_EQ(manager.CellText(3, 2), "0");
  EXPECT_EQ(redraws, 1);
}

// A cell that is no number, or a negative one, once became 0 without a word:
// now OK names it, selects it and stores nothing.
TEST_F(LayerManagerTest, ACellThatIsNoNumberOrNegativeIsNamedAndNothingStored) {
  struct Case {
    int row, column;
    const char* text;
  };
  // The last four texts are numbers, yet refused: 1.5 is no whole count of sub-layers, 99999999999
  // does not fit a 32-bit int, and 1E100 and 1E-120 are refused for their size.
  for (const Case& c : {Case{1, 1, "thick"}, Case{2, 1, "-4"}, Case{1, 1, "nan"}, Case{2, 2, "-2"}, Case{2, 2, "1.5"},
                        Case{1, 2, "99999999999"}, Case{1, 1, "1E100"}, Case{2, 1, "1E-120"}}) {
    SCOPED_TRACE(c.text);
    testing::ScopedRecordingServices services;
    const auto before = Layers();
    int redraws = 0;
    TLayerManager manager(document);
    manager.redraw_views = [&] { ++redraws; };
    manager.SetCellText(c.row, c.column, c.text);
    manager.OkButton->click();
    EXPECT_EQ(Layers(), before);
    EXPECT_EQ(redraws, 0);
    // The message gives the column first and counts rows with the header: "-4" in row 2, column 1
    // is reported as [1:2], while the Qt grid selects its row 1.
    EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{"В ячейке [" + std::to_string(c.column) + ":" +
                                                                 std::to_string(c.row) +
                                                                 "] записано неправильное значение"});
    EXPECT_EQ(manager.IntervalGrid->currentRow(), c.row - 1);
    EXPECT_EQ(manager.IntervalGrid->currentColumn(), c.column);
  }
}

TEST_F(LayerManagerTest, UntouchedHeightsAreStoredExactly) {
  const long double exact = 1.0L / 3;  // no decimal text gives it back
  document.Layers.GetLayer(0)->Thickness = exact;
  TLayerManager manager(document);
  manager.OkButton->click();
  // An untouched cell must keep the document's own value; reading back the displayed text would
  // return a rounded third.
  EXPECT_EQ(document.Layers.GetLayer(0)->Thickness, exact);
  EXPECT_EQ(document.Layers.GetLayer(1)->Thickness, 2.5L);
}

TEST_F(LayerManagerTest, CancelLeavesTheLayersAsTheyWere) {
  const auto before = Layers();
  TLayerManager manager(document);
  // The number of layers goes up first, because the current layer cannot pass it: 4 is possible
  // only once there are 5.
  manager.IntervalCount->SetValue(5);
  manager.SetCellText(1, 1, "9");
  manager.CurrentOmegaInterval->SetValue(4);
  manager.CancelButton->click();
  EXPECT_EQ(Layers(), before);
  EXPECT_EQ(document.GetCurrentLayer(), 1);
}

}  // namespace
}  // namespace morvis
