// The drawing tools in the running program: select mode picks edges whatever
// shape was chosen, "+" keeps the chosen shape, one click does one thing
// (a key point with the key-point tool, nothing with the others), and a
// closed drawing dialog stays closed, opening again only from its button and
// never over the main window's menus, and goes aside while another view is
// the stage.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <utility>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

class DrawingToolsTest : public testing::RunningMainWindowTest {
 protected:
  void SetUp() override {
    StartProgram();
    if (HasFatalFailure()) return;
    form->ShowStage(0);
    ASSERT_EQ(Run("RECT,0,0,10,5"), 0);
    form->FitAllViews();
    geometry = form->Views().Get(ViewWindow::kGeometry);
    dialogs = geometry->ToolDialogs();
  }
  void Click(long double x, long double y) {
    const QPoint at(geometry->Port()->WorldToPixelX(x), geometry->Port()->WorldToPixelY(y));
    QTest::mouseClick(geometry->ShapeImage, Qt::LeftButton, Qt::NoModifier, at);
  }
  void Press(const char* button) { form->Button(button)->click(); }

  TViewPortForm* geometry = nullptr;
  GeometryDialogSet* dialogs = nullptr;
};

TEST_F(DrawingToolsTest, SelectModePicksEdgesWhateverShapeWasChosen) {
  for (const char* shape : {"RectMode", "CircleMode", "PolylineMode", "EdgeMode"}) {
    SCOPED_TRACE(shape);
    Press(shape);
    Press("SelectMode");
    // The drawing dialogs close; the edge under the click is picked.
    EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kRectangle));
    EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kCircle));
    EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kLine));
    Click(5, 0);
    EXPECT_TRUE(dialogs->IsVisible(ToolDialog::kEdge));
    const EdgeData* picked = std::as_const(document->Edges).GetItem(dialogs->EdgeDialog()->EdgeNumber());
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(document->Vertices.GetItem(picked->V1)->Y, 0);  // the lower side
    EXPECT_EQ(document->Vertices.GetItem(picked->V2)->Y, 0);
    dialogs->SetVisible(ToolDialog::kEdge, false);
  }
}

TEST_F(DrawingToolsTest, PlusKeepsTheShapeAndAClickDoesOneThing) {
  struct Case {
    const char* shape;
    int primitive;
    int points_added;  // by a click without a drag
  };
  const Case cases[] = {{"VertexMode", 1, 1}, {"EdgeMode", 2, 0}, {"RectMode", 5, 0}, {"CircleMode", 7, 0}};
  long double x = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Press("SelectMode");
    Press(c.shape);
    Press("AddMode");
    EXPECT_EQ(EditorModes().PrimitivesMode, c.primitive);
    EXPECT_TRUE(form->Button(c.shape)->isChecked());
    const int before = document->Vertices.Count();
    Click(x, 20);
    x += 5;
    EXPECT_EQ(document->Vertices.Count(), before + c.points_added);
  }
}

TEST_F(DrawingToolsTest, AClosedDialogStaysClosedAndOpensClearOfTheMenus) {
  Press("RectMode");
  ASSERT_TRUE(dialogs->IsVisible(ToolDialog::kRectangle));
  QWidget* rectangle = dialogs->RectDialog();
  const int menus_bottom = form->mapToGlobal(QPoint(0, form->menuWidget()->height())).y();
  EXPECT_GT(rectangle->y(), menus_bottom);
  dialogs->SetVisible(ToolDialog::kRectangle, false);  // the user closes it
  Click(20, 20);
  form->ShowStage(1);
  form->ShowStage(0);
  form->activateWindow();
  EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kRectangle));
  Press("RectMode");
  EXPECT_TRUE(dialogs->IsVisible(ToolDialog::kRectangle));
}

// The drawing dialogs stay on top of every view: with another view as the
// stage ("Подобласти", the mesh, the result) their tool is not in use, so
// they go aside (hidden) and come back with the geometry view.
TEST_F(DrawingToolsTest, ADrawingDialogGoesAsideWhileAnotherViewIsTheStage) {
  Press("RectMode");
  ASSERT_TRUE(dialogs->IsVisible(ToolDialog::kRectangle));
  for (int stage : {1, 2, 3}) {
    SCOPED_TRACE(stage);
    form->ShowStage(stage);
    EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kRectangle));
    form->ShowStage(0);
    EXPECT_TRUE(dialogs->IsVisible(ToolDialog::kRectangle));
  }
  // Through the menu, as the user switches: "Просмотр" → "Подобласти".
  ASSERT_EQ(Run("SWIN,AREAS"), 0);
  EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kRectangle));
  // A tool chosen meanwhile decides what comes back.
  Press("CircleMode");
  form->ShowStage(1);
  form->ShowStage(0);
  EXPECT_TRUE(dialogs->IsVisible(ToolDialog::kCircle));
  EXPECT_FALSE(dialogs->IsVisible(ToolDialog::kRectangle));
}

}  // namespace
}  // namespace morvis
