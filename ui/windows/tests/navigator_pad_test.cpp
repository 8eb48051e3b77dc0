// The navigator pad offscreen: which zone a point falls in, what a press in
// each zone does (either button), the hints, dragging, and where a view goes.
#include "ui/windows/navigator/navigator_pad.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Tests the navigator pad in two layers: free functions that map a point to a zone, a zone to a
// view and a view to its rectangle, then a shown form driven by mouse events. The fixture points
// the form's callbacks at one list of texts, so a test compares which commands and views came out
// and in what order. Corner zones are 0 to 3, clockwise from the top left; 4 to 7 are the edges
// between them and 8 is the centre.
TEST(NavigatorZones, CellsSplitAt47And82) {
  struct Case {
    int x, y, zone;
  };
  // The points sit on both sides of each cut: 46 is the last pixel of the first column or row and
  // 47 starts the second, 81 ends the second and 82 starts the third.
  for (const Case c : {Case{46, 46, 0}, Case{47, 46, 4}, Case{82, 0, 1}, Case{0, 47, 7}, Case{81, 81, 8},
                       Case{82, 81, 5}, Case{10, 120, 3}, Case{60, 90, 6}, Case{82, 82, 2}})
    EXPECT_EQ(NavigatorZoneAt(c.x, c.y), c.zone) << c.x << ", " << c.y;
  for (int zone = 0; zone <= 8; ++zone) EXPECT_EQ(ZoneView(zone), zone <= 3 ? zone : 4);
  EXPECT_STREQ(ZoneHint(4), "Авторазбиение на тела (не забудьте выбрать материалы");
}

TEST(NavigatorPlace, TheViewLeavesThePadsCornerFree) {
  // Narrowed by the main window (1000 - 30) and kept above the pad (1024 - 130 - 80 - 10).
  EXPECT_EQ(PlaceViewRect({1000, 800}, {0, 0, 1280, 1024}, {134, 130}, {0, 80}), QRect(0, 0, 970, 600));
  // With a wider main window the pad's own width is the limit: 1280 - 134 - 10 = 1136.
  EXPECT_EQ(PlaceViewRect({1280, 1024}, {0, 0, 1280, 1024}, {134, 130}, {0, 80}), QRect(0, 0, 1136, 804));
}

class NavigatorPadTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  NavigatorPadTest() {
    pad.show_view = [this](int view) { done.push_back("view " + std::to_string(view)); };
    pad.send_line = [this](const std::string& line) { done.push_back(line); };
    pad.tile_views = [this] { done.push_back("tile"); };
    pad.show();
  }
  void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(pad.Image1(), button, {}, QPoint(x, y));
    QTest::mouseRelease(pad.Image1(), button, {}, QPoint(x, y));
  }
  TMorvisDaosForm pad;
  std::vector<std::string> done;
};

TEST_F(NavigatorPadTest, EachZoneShowsAViewOrSendsItsCommandFirst) {
  EXPECT_EQ(pad.size(), QSize(134, 130));
  EXPECT_TRUE(pad.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Press(46, 46);
  Press(47, 46);
  Press(100, 60, Qt::RightButton);  // a right press acts as a left one
  Press(60, 100);
  Press(82, 82);
  Press(81, 81);
  Press(10, 120);
  // A corner press leaves one entry and an edge press two, the command before the view: (47, 46)
  // is zone 4 and gives "AUTOAREA", then "view 1". The centre gives only "tile".
  EXPECT_EQ(done, (std::vector<std::string>{"view 0", "AUTOAREA", "view 1", "MESH", "view 2", "SOLVE", "view 3",
                                            "view 2", "tile", "view 3"}));
  EXPECT_EQ(pad.Zone(), 3);
  EXPECT_EQ(pad.Row(), 2);
  EXPECT_EQ(pad.Column(), 0);
  pad.ShowView(4);  // not a view: nothing
  EXPECT_EQ(done.size(), 10u);
}

TEST_F(NavigatorPadTest, AHintIsPutUpOncePerZone) {
  QTest::mouseMove(pad.Image1(), QPoint(10, 10));
  QTest::mouseMove(pad.Image1(), QPoint(20, 30));
  EXPECT_EQ(pad.HintsShown(), 1);
  EXPECT_EQ(pad.Image1()->toolTip(), QString::fromUtf8("Исходная геометрия"));
  QTest::mouseMove(pad.Image1(), QPoint(100, 10));
  EXPECT_EQ(pad.HintsShown(), 2);
  EXPECT_EQ(pad.Image1()->toolTip(), QString::fromUtf8("Выбор областей"));
}

TEST_F(NavigatorPadTest, ThePadFollowsTheMouseFromTheDragZoneUntilReleased) {
  const QPoint start = pad.pos();
  QTest::mousePress(pad.Image1(), Qt::LeftButton, {}, QPoint(20, 60));
  EXPECT_TRUE(pad.Dragging());
  // The event names the left button as held and no button as changed, which is how Qt describes a
  // move in mid-drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 75), pad.Image1()->mapToGlobal(QPointF(30, 75)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pad.Image1(), &move);
  // The pad moves by the distance from the point pressed: (30, 75) - (20, 60) = (10, 15).
  EXPECT_EQ(pad.pos(), start + QPoint(10, 15));
  QTest::mouseRelease(pad.Image1(), Qt::LeftButton, {}, QPoint(20, 60));
  EXPECT_FALSE(pad.Dragging());
  EXPECT_TRUE(done.empty());
}

}  // namespace
}  // namespace morvis
