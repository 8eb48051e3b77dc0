// The view port's state outside painting: taking over and giving back the
// surface's mouse handlers, presses in the areas view, units.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kernel/lists/containers/composite_list.h"
#include "ui/testing/gui_test_app.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// Drives a view port through the mouse handlers of its surface and checks what reaches the
// document, the port and the surface's owner. The fixture installs an owner's press handler before
// the port exists; hooking puts the port's handlers in its place, and unhooking or destroying the
// port brings it back. Presses that get through to the owner leave their X in owner_presses, so an
// empty list means the port kept the event. What a press does depends on the view mode set
// beforehand.
class ViewPortMouseTest : public ::testing::Test {
 protected:
  ViewPortMouseTest() {
    testing::GuiApplication();
    surface.Initialize(200, 150);
    surface.OnMouseDown = [this](const MouseEventArgs& e) { owner_presses.push_back(e.X); };
    port = std::make_unique<ViewPort>(&surface);
    port->Document = &doc;
    ViewTransform t;  // world (0, 0) at pixel (50, 120), 0.1 per pixel
    t.ScaleX = t.ScaleY = 0.1L;
    t.OriginX = -5;
    t.OriginY = 12;
    port->SetTransform(t);
  }

  static MouseEventArgs Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    MouseEventArgs e;
    e.Button = button;
    e.X = x;
    e.Y = y;
    return e;
  }

  testing::ViewTestDocument doc;
  ViewSurface surface;
  std::vector<int> owner_presses;
  // Declared last and so destroyed first: a port that is still hooked gives the handlers back to
  // the surface, which must still be alive then.
  std::unique_ptr<ViewPort> port;
};

TEST_F(ViewPortMouseTest, HookedEngineGetsTheEventsAndGivesTheOwnersBack) {
  std::vector<std::pair<long double, long double>> shown;
  port->ShowCoordinates = [&](long double x, long double y) { shown.emplace_back(x, y); };
  port->HookMouse(true);
  port->HookMouse(true);  // a second hook must not save the engine's own handlers
  ASSERT_TRUE(surface.OnMouseMove);
  // X grows with the pixel and Y falls: 70 * 0.1 - 5 = 2 and 12 - 100 * 0.1 = 2.
  surface.OnMouseMove(Press(70, 100, Qt::NoButton));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(static_cast<double>(shown[0].first), 2.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(shown[0].second), 2.0, 1e-12);

  port->UnhookMouse(true);
  EXPECT_FALSE(surface.OnMouseMove);  // the owner had none: none it gets back
  surface.OnMouseDown(Press(1, 1));
  EXPECT_EQ(owner_presses, std::vector<int>{1});
}

TEST_F(ViewPortMouseTest, DestroyingAHookedEngineLeavesNoHandlerBehind) {
  port->HookMouse(true);
  port.reset();
  EXPECT_FALSE(surface.OnMouseMove);
  EXPECT_FALSE(surface.OnMouseUp);
  surface.OnMouseDown(Press(3, 3));
  EXPECT_EQ(owner_presses, std::vector<int>{3});
}

TEST_F(ViewPortMouseTest, AreasPressSelectsTheFieldAndPassesLeftPressesOn) {
  doc.Loop({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  doc.Area(3, 3, "A", 0x00C000);
  // Cleared first, so that a 1 read later can only come from the press.
  doc.fields.GetItem(0)->SetSelected(0);
  port->SetMode(kAreasMode);
  port->HookMouse(true);

  // Pixel (100, 70) is world (5, 5), in the middle of the square; the right button selects too but
  // is not passed on to the owner.
  surface.OnMouseDown(Press(100, 70, Qt::RightButton));  // inside
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 1);
  EXPECT_TRUE(owner_presses.empty());

  // World (13, 11), beyond the square's far corner (9, 9); the owner gets a left press even when
  // it hits no area.
  surface.OnMouseDown(Press(180, 10));  // outside every area: the selection stays
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 1);
  EXPECT_EQ(owner_presses, std::vector<int>{180});
}

TEST_F(ViewPortMouseTest, PendingAddAreaBuildsTheAreaAroundThePress) {
  doc.Loop({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  port->SetMode(kAreasMode);
  port->HookMouse(true);
  port->AddAreaPending = true;
  surface.OnMouseDown(Press(100, 70));  // world (5, 5)
  EXPECT_FALSE(port->AddAreaPending);
  ASSERT_EQ(doc.fields.Count(), 1);
  // Areas count from 1 behind a placeholder at index 0, while fields count from 0, so field 0
  // refers to area 1.
  ASSERT_EQ(doc.areas.Count(), 2);
  const SubAreaPoint& area = doc.areas.GetItem(1);
  EXPECT_EQ(area.Name, "\tБез имени");
  EXPECT_EQ(area.MaterialName, "Материал не задан");
  EXPECT_EQ(area.Color, 0x808080);
  EXPECT_EQ(area.IsHole, 0);
  EXPECT_NEAR(static_cast<double>(area.X), 5.0, 1e-12);
  EXPECT_EQ(doc.fields.GetItem(0)->AreaIndex(), 1);
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 1);

  port->AddAreaPending = true;
  surface.OnMouseDown(Press(180, 10));  // no contour around it: nothing added, the wish is spent
  EXPECT_FALSE(port->AddAreaPending);
  EXPECT_EQ(doc.areas.Count(), 2);
}

TEST_F(ViewPortMouseTest, PressesOutsideTheAreasViewChangeNothing) {
  doc.Loop({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  doc.Area(3, 3, "A", 0x00C000);
  doc.fields.GetItem(0)->SetSelected(0);
  port->SetMode(kPostProcessingMode);
  port->HookMouse(true);
  port->AddAreaPending = true;
  surface.OnMouseDown(Press(100, 70));
  EXPECT_EQ(doc.fields.GetItem(0)->Selected(), 0);
  // The placeholder and "A": the pending request added nothing in this mode.
  EXPECT_EQ(doc.areas.Count(), 2);
  EXPECT_TRUE(owner_presses.empty());
}

TEST_F(ViewPortMouseTest, UnitsAreCheckedOnlyInTheGeometryView) {
  EXPECT_EQ(port->UnitsIndex(), 2);
  EXPECT_EQ(port->UnitsCaption(), "(м)");
  port->SetUnits(1);
  EXPECT_EQ(port->UnitsCaption(), "(см)");
  port->SetUnits(5);  // not the geometry view: only stored
  EXPECT_EQ(port->UnitsIndex(), 5);
  EXPECT_EQ(port->UnitsCaption(), "");
  port->SetMode(kGeometryMode);
  EXPECT_THROW(port->SetUnits(3), std::out_of_range);
  // The index is stored before the check throws, so a caller that catches the exception still
  // finds the rejected value here.
  EXPECT_EQ(port->UnitsIndex(), 3);
  port->SetUnits(0);
  EXPECT_EQ(port->UnitsCaption(), "(мм)");
}

TEST_F(ViewPortMouseTest, NothingIsDrawnOrHookedOnASurfaceWithoutPicture) {
  surface.Initialize(0, 0);
  // Gives both calls below something to draw and fit, so they cannot pass merely because the
  // document is empty.
  doc.Vertex(1, 1);
  port->SetMode(kGeometryMode);
  port->Redraw();  // must not touch a picture that is not there
  EXPECT_TRUE(surface.Image().isNull());
  const ViewTransform before = port->Transform();
  port->FitAll();
  EXPECT_EQ(port->ScaleX(), before.ScaleX);
}

}  // namespace
}  // namespace morvis
