// Triangles over a vertex list, and mesh elements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using ::testing::HasSubstr;
using testing::Pairs;
using testing::RecordingEndpoint;

// Vertices 1, 2, 3 turn counterclockwise and 4, 5, 6 clockwise, which the orientation test relies
// on. The triangle list points to the vertices and is declared after them, so it is destroyed
// first and never loses its master during teardown.
class TriangleListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vertices_.AddVertex(0, 0, 0);  // 0: placeholder
    vertices_.AddVertex(0, 0, 0);  // 1
    vertices_.AddVertex(1, 0, 0);  // 2
    vertices_.AddVertex(0, 1, 0);  // 3
    vertices_.AddVertex(5, 5, 0);  // 4
    vertices_.AddVertex(5, 6, 0);  // 5
    vertices_.AddVertex(6, 5, 0);  // 6: (4, 5, 6) turns clockwise
  }
  std::array<int, 3> Corners(int i) const {
    const TriangleData* t = std::as_const(triangles_).GetItem(i);
    return {t->N1, t->N2, t->N3};
  }
  testing::ScopedRecordingServices services_;
  Vertex_List vertices_;
  Triangle_List triangles_{&vertices_};
};

TEST_F(TriangleListTest, OrientedTrianglesTurnLikeTheFirst) {
  // The reference normal is zero until the first oriented triangle sets it.
  EXPECT_EQ(triangles_.ReferenceNormal(), (Point3{0, 0, 0}));
  triangles_.AddTriangle(1, 2, 3, 0, true);
  EXPECT_EQ(triangles_.ReferenceNormal(), (Point3{0, 0, 1}));
  const int t = triangles_.AddTriangle(4, 5, 6, 7, true);
  // The normal of (4, 5, 6) is (0, 0, -1), opposite to the reference, so the last two corners are
  // swapped before storing.
  EXPECT_EQ(Corners(t), (std::array<int, 3>{4, 6, 5}));
  EXPECT_EQ(std::as_const(triangles_).GetItem(t)->Value, 7);
}

TEST_F(TriangleListTest, ATriangleOverTheSameVerticesIsRefused) {
  triangles_.AddTriangle(1, 2, 3, 0, false);
  try {
    // The same three vertices in another order count as the same triangle. The call throws before
    // anything is stored, and the message names the corners as they were passed.
    triangles_.AddTriangle(3, 1, 2, 0, false);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Такой треугольник уже существует N1:3 N2:1 N3:2");
  }
  EXPECT_EQ(triangles_.Count(), 1);
  EXPECT_EQ(triangles_.FindTriangle(2, 3, 1), 0);
  EXPECT_EQ(triangles_.FindTriangle(2, 3, 4), -1);
}

TEST_F(TriangleListTest, ANewVertexOnATriangleRemovesItAndOnlyIt) {
  triangles_.AddTriangle(1, 2, 3, 0, false);
  triangles_.AddTriangle(4, 5, 6, 0, false);
  struct Case {
    Point3 at;
    int left;
  };
  // The cases build on one another: the counts 2, 1, 0 hold only in this order, because a removed
  // triangle stays removed. A height of 1e-6 is enough to miss the plane.
  const Case cases[] = {
      {{0.2L, 0.2L, 1e-6L}, 2},  // above the plane
      {{0.2L, 0.2L, 0}, 1},      // inside the first
      {{5.5L, 5.0L, 0}, 0},      // on a side of the second
  };
  for (const Case& c : cases) {
    vertices_.AddPoint(c.at);
    EXPECT_EQ(triangles_.Count(), c.left) << static_cast<double>(c.at.x);
  }
}

TEST_F(TriangleListTest, AVertexAtTheOriginDoesNotTouchOtherTriangles) {
  // The add notice must come after the coordinates are set: a new vertex at
  // (5.2, 5.2) belongs to the second triangle, not to one around the origin.
  triangles_.AddTriangle(1, 2, 3, 0, false);
  triangles_.AddTriangle(4, 5, 6, 0, false);
  vertices_.AddVertex(5.2L, 5.2L, 0);
  // The point lies within the second triangle, as 0.2 + 0.2 < 1 measured from vertex 4.
  ASSERT_EQ(triangles_.Count(), 1);
  EXPECT_EQ(Corners(0), (std::array<int, 3>{1, 2, 3}));
}

TEST_F(TriangleListTest, DeletingAVertexDropsAndRenumbers) {
  triangles_.AddTriangle(1, 2, 3, 0, false);
  triangles_.AddTriangle(4, 5, 6, 0, false);
  triangles_.AddTriangle(2, 5, 6, 0, false);
  RecordingEndpoint watcher(triangles_.LinkSource());
  // Triangles 0 and 2 use vertex 2 and are dropped. Triangle 1 survives with each corner lowered
  // by one, from (4, 5, 6) to (3, 4, 5), and moves to position 0.
  vertices_.Delete(2);
  ASSERT_EQ(triangles_.Count(), 1);
  EXPECT_EQ(Corners(0), (std::array<int, 3>{3, 4, 5}));
  // All three changes must arrive in a single notice, since only the last one is looked at.
  EXPECT_EQ(watcher.LastPairs(), Pairs({{0, -1}, {1, 0}, {2, -1}}));
}

TEST_F(TriangleListTest, IndexFaultsAndLostVertices) {
  try {
    triangles_.GetItem(0);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\nTriangle index=0"));
  }
  EXPECT_THROW(triangles_.Delete(0), InternalError);
  auto vertices = std::make_unique<Vertex_List>();
  Triangle_List list(vertices.get());
  // The triangle list outlives its vertices here, which must produce a warning.
  vertices.reset();
  EXPECT_EQ(services_.messages.at(0).text, "Внимание! Объект Edges был удален раньше чем Triangles");
}

TEST(ElementListTest, ElementsAndTheirFaults) {
  Element_List_Old elements;
  elements.AddElement(0, 0, 0, 0, 0, 0, 0, 0);
  // An edge number of -1 is accepted and kept as given.
  const int e = elements.AddElement(1, 2, 3, 4, -1, 6, 2, 1);
  EXPECT_EQ(elements.GetItem(e)->E2, -1);
  EXPECT_EQ(elements.GetItem(e)->M1, 0);
  // The last argument, 256, is out of range; the failed call must leave the count at 2.
  EXPECT_THROW(elements.AddElement(1, 2, 3, 4, 5, 6, 0, 256), std::out_of_range);
  EXPECT_EQ(elements.Count(), 2);
  try {
    elements.GetItem(-1);
    FAIL();
  } catch (const InternalError& error) {
    EXPECT_THAT(error.what(), HasSubstr("\nElement index=-1"));
  }
  // A slot may hold null: it keeps its position, is copied by Assign as null and can be deleted
  // like any other.
  elements.SetItem(0, nullptr);
  Element_List_Old copy;
  copy.Assign(elements);
  EXPECT_EQ(copy.GetItem(0), nullptr);
  EXPECT_EQ(copy.GetItem(1)->Region, 2);
  copy.Delete(0);
  EXPECT_EQ(copy.Count(), 1);
  // After the deletion only index 0 is left, so index 1 is past the end.
  EXPECT_THROW(copy.Delete(1), InternalError);
}

}  // namespace
}  // namespace morvis
