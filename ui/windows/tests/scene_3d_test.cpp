// The 3-D view's scene from area polygons and its camera, checked against
// hand-computed geometry: extent, target, scale, faces and their colours,
// the tessellation of a concave face, and the mouse and wheel moves.
#include "ui/windows/view3d/scene_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// A drawing of closed polygons, one area polygon each.
class FieldModel {
 public:
  int Polygon(const std::vector<std::array<long double, 3>>& corners, std::int32_t colour, long double factor) {
    std::vector<std::int32_t> indices;
    for (const auto& p : corners) indices.push_back(document.Vertices.AddVertex(p[0], p[1], p[2]));
    for (size_t k = 0; k < indices.size(); ++k)
      document.Edges.AddEdge(indices[k], indices[(k + 1) % indices.size()]);
    const int field = document.Fields.AddPolygonFromVertices(indices, false, false, false, {kNoSeedX, 0, 0});
    EXPECT_GE(field, 0);
    document.Fields.GetItem(field)->SetColor(colour);
    document.Fields.GetItem(field)->SetFactor(factor);
    return field;
  }
  Object_2D document;
};

float TriangleArea(const std::vector<QVector3D>& nodes, const std::array<int, 3>& t) {
  return QVector3D::crossProduct(nodes[t[1]] - nodes[t[0]], nodes[t[2]] - nodes[t[0]]).length() / 2;
}

TEST(Scene3D, ExtentTargetGridsAndScaleComeFromTheVertices) {
  FieldModel model;
  model.Polygon({{{0, 0, 0}}, {{2, 0, 0}}, {{2, 1, 0}}, {{0, 1, 0}}}, 0x0000FF, 1);
  const Scene3D scene = Scene3D::FromFields(model.document.Fields);
  EXPECT_TRUE(scene.has_extent);
  EXPECT_EQ(scene.camera.target, QVector3D(1, 0.5f, 0));
  EXPECT_EQ(scene.camera.Eye(), QVector3D(1, 0.5f, 400));
  for (const SceneGrid* grid : {&scene.fine_grid, &scene.coarse_grid}) {
    EXPECT_EQ(grid->xmin, 0);
    EXPECT_EQ(grid->xmax, 2);
    EXPECT_EQ(grid->ymin, 0);
    EXPECT_EQ(grid->ymax, 1);
  }
  EXPECT_EQ(scene.fine_grid.step, 5);
  EXPECT_EQ(scene.coarse_grid.step, 20);
  EXPECT_FLOAT_EQ(scene.camera.scene_scale, 200);
}

TEST(Scene3D, AFieldIsDrawnAtItsFactorsOpacityInItsColourAndFactorZeroNotAtAll) {
  FieldModel model;
  model.Polygon({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, 0x804020, 0.4L);  // $BBGGRR: red 0x20, blue 0x80
  model.Polygon({{{5, 5, 0}}, {{6, 5, 0}}, {{5, 6, 0}}}, 0x00FF00, 0);
  const Scene3D scene = Scene3D::FromFields(model.document.Fields);
  ASSERT_EQ(scene.polygons.size(), 1u);
  const ScenePolygon& face = scene.polygons[0];
  EXPECT_FLOAT_EQ(face.colour.x(), 0x20 / 255.0f);
  EXPECT_FLOAT_EQ(face.colour.y(), 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(face.colour.z(), 0x80 / 255.0f);
  EXPECT_FLOAT_EQ(face.colour.w(), 0.4f);
  EXPECT_EQ(face.nodes.size(), 3u) << "every corner of the polygon";
  EXPECT_EQ(face.triangles.size(), 1u);
}

// A wall of the layered model: its corners are read from the vertex list,
// which the layered build has moved to the layers' heights after the
// polygon was made.
TEST(Scene3D, CornersAreWhereTheModelHasThemNow) {
  FieldModel model;
  model.Polygon({{{0, 0, 0}}, {{3, 0, 0}}, {{3, 0, 1}}, {{0, 0, 1}}}, 0, 0.4L);
  model.document.Vertices.GetItem(3)->Z = 7.5L;
  model.document.Vertices.GetItem(4)->Z = 7.5L;
  const Scene3D scene = Scene3D::FromFields(model.document.Fields);
  ASSERT_EQ(scene.polygons.size(), 1u);
  EXPECT_EQ(scene.polygons[0].nodes[2], QVector3D(3, 0, 7.5f));
  EXPECT_NEAR(std::fabs(scene.polygons[0].normal.y()), 1, 1e-6);  // a vertical wall
  float area = 0;
  for (const auto& t : scene.polygons[0].triangles) area += TriangleArea(scene.polygons[0].nodes, t);
  EXPECT_NEAR(area, 3 * 7.5, 1e-4);
}

TEST(Scene3D, AConcaveFaceIsCutIntoTrianglesCoveringExactlyItsArea) {
  // An L of area 3 (a 2 × 2 square without its upper right quarter).
  const std::vector<QVector3D> l_shape{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  const auto triangles = TriangulatePolygon(l_shape);
  ASSERT_EQ(triangles.size(), 4u);
  float area = 0;
  for (const auto& t : triangles) {
    area += TriangleArea(l_shape, t);
    const QVector3D centre = (l_shape[t[0]] + l_shape[t[1]] + l_shape[t[2]]) / 3;
    EXPECT_FALSE(centre.x() > 1 && centre.y() > 1) << "a triangle in the missing quarter";
  }
  EXPECT_NEAR(area, 3, 1e-5);
  EXPECT_TRUE(TriangulatePolygon({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}).empty()) << "no area";
  EXPECT_TRUE(TriangulatePolygon({{0, 0, 0}, {1, 0, 0}}).empty());
}

TEST(Scene3D, AModelWithoutExtentStillGivesASaneView) {
  Object_2D document;  // the placeholder alone
  const Scene3D empty = Scene3D::FromFields(document.Fields);
  EXPECT_FALSE(empty.has_extent);
  EXPECT_TRUE(empty.polygons.empty());
  EXPECT_FLOAT_EQ(empty.camera.scene_scale, 400);
  EXPECT_FALSE(empty.fine_grid.Lines().empty());

  document.Vertices.AddVertex(3, 4, 0);  // one point: no size
  const Scene3D point = Scene3D::FromFields(document.Fields);
  EXPECT_FALSE(point.has_extent);
  EXPECT_EQ(point.camera.target, QVector3D(3, 4, 0));
  EXPECT_EQ(point.fine_grid.xmin, 2.5f);
  EXPECT_EQ(point.fine_grid.xmax, 3.5f);
}

TEST(Scene3DGrid, LinesEveryStepFromTheMinimumWithinTheRange) {
  SceneGrid grid;
  grid.xmin = 0;
  grid.xmax = 12;
  grid.ymin = -5;
  grid.ymax = 5;
  grid.step = 5;
  const auto lines = grid.Lines();
  ASSERT_EQ(lines.size(), 3u + 3u);  // x = 0, 5, 10; y = -5, 0, 5
  EXPECT_EQ(lines[2][0], QVector3D(10, -5, 0));
  EXPECT_EQ(lines[5][1], QVector3D(12, 5, 0));
}

TEST(Camera3D, WheelNotchesChangeScaleDepthOrDistance) {
  Camera3D camera;
  camera.scene_scale = 2;
  for (int i = 0; i < 3; ++i) camera.Wheel(+1, false, false);
  EXPECT_FLOAT_EQ(camera.scene_scale, 2.15f);
  for (int i = 0; i < 3; ++i) camera.Wheel(+1, true, false);
  EXPECT_FLOAT_EQ(camera.depth_of_view, 603);
  EXPECT_FLOAT_EQ(camera.scene_scale, 2.15f);
  const float distance = (camera.Eye() - camera.target).length();
  for (int i = 0; i < 3; ++i) camera.Wheel(+1, false, true);
  EXPECT_FLOAT_EQ((camera.Eye() - camera.target).length(), distance - 3);
  // The scale never reaches zero or below.
  camera.scene_scale = 0.05f;
  camera.Wheel(-1, false, false);
  EXPECT_FLOAT_EQ(camera.scene_scale, 0.05f);
}

TEST(Camera3D, OrbitingTurnsTheEyeAboutTheTargetAtTheSameDistance) {
  Camera3D camera;
  camera.target = QVector3D(1, 0.5f, 0);
  camera.position = QVector3D(1, 0.5f, 0);  // eye (1, 0.5, 400)
  const QVector3D before = camera.Eye() - camera.target;
  camera.MoveAroundTarget(0, 10);  // 10 px to the left: a turn of 10 degrees
  const QVector3D after = camera.Eye() - camera.target;
  EXPECT_NEAR(after.length(), before.length(), 1e-3);
  const float degrees = std::acos(QVector3D::dotProduct(before.normalized(), after.normalized())) * 180 / M_PI;
  EXPECT_NEAR(degrees, 10, 1e-3);
  camera.MoveAroundTarget(-20, 0);  // a pitch keeps the distance too
  EXPECT_NEAR((camera.Eye() - camera.target).length(), before.length(), 1e-3);
  EXPECT_NEAR(QVector3D::dotProduct(camera.up, camera.Direction()), 0, 1e-5);
}

TEST(Camera3D, TheProjectionMagnifiesByFocalLengthAndScale) {
  Camera3D camera;  // eye (0, 0, 400) looking at the origin
  camera.scene_scale = 2;
  const QMatrix4x4 transform = camera.Projection(600, 400) * camera.View();
  const QVector3D at = transform.map(QVector3D(10, 0, 0));  // normalised device coordinates
  const float pixels = at.x() * 300;
  EXPECT_NEAR(pixels, 10 * camera.focal_length * 2 * Camera3D::kPixelsPerFocalUnit / 400, 1e-2);
}

}  // namespace
}  // namespace morvis
