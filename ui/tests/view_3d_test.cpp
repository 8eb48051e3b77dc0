// The 3-D view window offscreen: the mouse, wheel and keys on its scene, the
// message without OpenGL, and — where the platform gives an OpenGL context
// (Xvfb with Mesa) — the picture of a face and of a meshed layered model.
#include "ui/windows/view3d/view_port_form_3d.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <set>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/polygons/area_colors.h"
#include "ui/mainform/main_form.h"
#include "ui/startup/testing/running_program.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// A drawing of one square of side 10 at the origin, its polygon in `colour`.
struct OneSquare {
  OneSquare(std::int32_t colour, long double factor) {
    std::vector<std::int32_t> corners;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{0, 10}})
      corners.push_back(document.Vertices.AddVertex(x, y, 0));
    for (size_t k = 0; k < corners.size(); ++k) document.Edges.AddEdge(corners[k], corners[(k + 1) % 4]);
    const int field = document.Fields.AddPolygonFromVertices(corners, false, false, false, {kNoSeedX, 0, 0});
    document.Fields.GetItem(field)->SetColor(colour);
    document.Fields.GetItem(field)->SetFactor(factor);
  }
  Object_2D document;
};

class View3DTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  ~View3DTest() override { TViewPortForm3D::SetOpenGLProbe(nullptr); }
};

// Where a context is promised (the run under Xvfb), its absence is a failure.
bool SkipWithoutOpenGL() {
  if (TViewPortForm3D::OpenGLAvailable()) return false;
  if (qEnvironmentVariableIsSet("MORVIS_REQUIRE_OPENGL")) {
    ADD_FAILURE() << "no OpenGL context although one is required here";
    return false;
  }
  return true;
}

TEST_F(View3DTest, WithoutOpenGLTheWindowSaysSoAndStillTakesTheMouse) {
  TViewPortForm3D::SetOpenGLProbe([] { return false; });
  OneSquare model(0x0000FF, 1);
  TViewPortForm3D window(nullptr, model.document.Fields);
  EXPECT_EQ(window.windowTitle(), "ViewPortForm3D");
  EXPECT_EQ(window.size(), QSize(696, 480));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window.Viewer(), nullptr);
  ASSERT_NE(window.Message(), nullptr);
  EXPECT_TRUE(window.Message()->text().startsWith(QString::fromUtf8("OpenGL недоступен")));
  EXPECT_FALSE(window.RightPanel()->isVisibleTo(&window));
  EXPECT_TRUE(window.Picture().isNull());

  Camera3D& camera = window.Scene().camera;
  const QVector3D before = camera.Eye() - camera.target;
  window.ViewerMouseDown(QPoint(200, 100));
  window.ViewerMouseMove(QPoint(190, 100), Qt::LeftButton);  // 10 px to the left
  const QVector3D after = camera.Eye() - camera.target;
  EXPECT_NEAR(std::acos(QVector3D::dotProduct(before.normalized(), after.normalized())) * 180 / M_PI, 10, 1e-3);
  EXPECT_EQ(window.LastMouse, QPoint(190, 100));
  window.ViewerMouseMove(QPoint(180, 95), Qt::RightButton);  // the carrier moves by 10 + 5
  EXPECT_FLOAT_EQ(camera.carrier.z(), 415);
  window.ViewerMouseMove(QPoint(0, 0), Qt::NoButton);
  EXPECT_EQ(window.LastMouse, QPoint(0, 0));

  const float scale = camera.scene_scale;
  for (int i = 0; i < 3; ++i) {
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
  }
  EXPECT_FLOAT_EQ(camera.scene_scale, scale + 0.15f);
  window.WheelTurned(-120, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(camera.depth_of_view, 599);

  QTest::keyClick(&window, Qt::Key_S);
  EXPECT_TRUE(window.Scene().smooth);
  QTest::keyClicks(&window, "f");
  EXPECT_FALSE(window.Scene().smooth);
  QTest::keyClicks(&window, "x");
  EXPECT_FALSE(window.Scene().smooth);
}

// Pixels of the picture in a colour class.
int Count(const QImage& picture, const std::function<bool(const QColor&)>& in_class) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) n += in_class(picture.pixelColor(x, y)) ? 1 : 0;
  return n;
}

TEST_F(View3DTest, AnOpaqueRedSquareIsDrawnRedInTheMiddleOfThePicture) {
  if (SkipWithoutOpenGL()) GTEST_SKIP() << "no OpenGL context on this platform";
  OneSquare model(0x0000FF, 1);
  TViewPortForm3D window(nullptr, model.document.Fields);
  ASSERT_NE(window.Viewer(), nullptr);
  window.show();
  const QImage picture = window.Picture();
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(window.Viewer()->Failure().isEmpty()) << window.Viewer()->Failure().toStdString();
  const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  EXPECT_GT(middle.red(), 150);
  EXPECT_LT(middle.green(), 60);
  EXPECT_LT(middle.blue(), 60);
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white)) << "the corner shows the background";
}

// The picture of the issue: two layers meshed and extruded, seen from above
// and turned, written to the screenshot folder.
TEST_F(View3DTest, AMeshedLayeredModelIsDrawnInItsLayersColours) {
  if (SkipWithoutOpenGL()) GTEST_SKIP() << "no OpenGL context on this platform";
  testing::RunningProgram run;
  run.InstallMesher(MORVIS_PROGRAM_DIR);
  ASSERT_TRUE(run.Start());
  TMainForm* form = run.program.MainForm();
  Object_2D& document = *GlobalDocument();
  form->RunWindowAction("NewLayers");
  ASSERT_EQ(document.GetTaskClass(), kLayersTask);
  document.Layers.GetLayer(0)->Thickness = 4;
  document.Layers.Add(2, 0);
  // A 30 x 20 plate on layer 0 and a 10 x 10 block on layer 1.
  struct Plate {
    long double x0, y0, x1, y1, z;
    std::int32_t colour;
  };
  for (const Plate& p : {Plate{0, 0, 30, 20, 0, 0x00A0FF}, Plate{10, 5, 20, 15, 1, 0xFF6000}}) {
    std::vector<std::int32_t> corners;
    for (const auto& [x, y] : {std::pair{p.x0, p.y0}, std::pair{p.x1, p.y0}, std::pair{p.x1, p.y1},
                               std::pair{p.x0, p.y1}})
      corners.push_back(document.Vertices.AddVertex(x, y, p.z));
    for (size_t k = 0; k < 4; ++k) document.Edges.AddEdge(corners[k], corners[(k + 1) % 4]);
    const long double cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
    const int field = document.Fields.AddFieldAtPoint({cx, cy, p.z});
    ASSERT_GE(field, 0);
    const int area = document.Areas.AddAreaPoint(false, "", cx, cy, p.z);
    document.Areas.GetItem(area).MaterialIndex = 0;
    document.Areas.GetItem(area).Color = p.colour;
    document.Fields.GetItem(field)->SetAreaIndex(area);
  }
  int status = -1;
  std::string result;
  document.Console.ExecCommand(&document, "MESH", status, 1, result);
  ASSERT_EQ(status, 0) << result;
  // The walls between layers take random colours and are drawn over the
  // block: the same ones every run, so that the picture is the same.
  SeedAreaColors(7);
  form->RunWindowAction("ExtrudeMesh");
  ASSERT_TRUE(document.SourceAsLayers());
  form->RunWindowAction("View3D");
  const QList<TViewPortForm3D*> views = form->findChildren<TViewPortForm3D*>();
  ASSERT_EQ(views.size(), 1);
  TViewPortForm3D& view = *views.front();
  EXPECT_GT(view.Scene().polygons.size(), 20u);
  view.Scene().camera.MoveAroundTarget(-55, -30);  // from the front, a little from the side
  view.Scene().camera.Wheel(-1, false, false);
  const QImage picture = view.Picture();
  ASSERT_FALSE(picture.isNull());
  const int orange = Count(picture, [](const QColor& c) { return c.red() > 150 && c.green() > 60 && c.green() < 200 && c.blue() < 90; });
  const int blue = Count(picture, [](const QColor& c) { return c.blue() > 150 && c.red() < 150; });
  // Shares of the picture, not pixel counts: the view's size is the window
  // system's to give (about 6 % plate and 0.8 % block at 680 x 460).
  const int area = picture.width() * picture.height();
  EXPECT_GT(orange, area / 100) << "the plate (layer 0, $00A0FF) in " << picture.width() << " x " << picture.height();
  EXPECT_GT(blue, area / 400) << "the block (layer 1, $FF6000) in " << picture.width() << " x " << picture.height();
  std::filesystem::create_directories(MORVIS_SCREENSHOT_DIR);
  EXPECT_TRUE(picture.save(MORVIS_SCREENSHOT_DIR "/view3d_layered.png"));
  view.close();
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace morvis
