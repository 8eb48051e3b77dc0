// Vertex lists: matching within the tolerance, use-counted deletion with its
// notices, normals, copies, and the working vertex chain of area polygons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/simple_vertex_list.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using ::testing::HasSubstr;
using testing::Pairs;
using testing::RecordingEndpoint;

// Vertex 0 exists before each test body runs, so the first vertex a test adds gets index 1.
// services_ is declared before vertices_, so it is built first and is still there while the list
// is destroyed.
class VertexListTest : public ::testing::Test {
 protected:
  void SetUp() override { vertices_.AddVertex(0, 0, 0); }  // the placeholder
  testing::ScopedRecordingServices services_;
  Vertex_List vertices_;
};

TEST_F(VertexListTest, FindNearestVertexUsesAnOpenBoxOfTheTolerance) {
  ScopedTolerance tolerance(1e-11L);
  const int v = vertices_.AddVertex(1, 1, 0);
  struct Case {
    long double dx;
    int expected;
  };
  // An offset equal to the tolerance already misses: with 1e-11, an offset of 0.5e-11 on either
  // side finds v, while 1e-11 and -1e-11 give -1.
  const Case cases[] = {{0, v}, {0.5e-11L, v}, {-0.5e-11L, v}, {1e-11L, -1}, {-1e-11L, -1}, {2e-11L, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(vertices_.FindNearestVertex(false, 0, 1 + c.dx, 1, 0, 0), c.expected) << static_cast<double>(c.dx);
  // The same half and full offsets along z show that the box is bounded in height too, not just in
  // the plane.
  EXPECT_EQ(vertices_.FindNearestVertex(false, 0, 1, 1, 0.5e-11L, 0), v);
  EXPECT_EQ(vertices_.FindNearestVertex(false, 0, 1, 1, 1e-11L, 0), -1);
}

TEST_F(VertexListTest, FindNearestVertexPrefersTheNearestThenTheLowestIndex) {
  ScopedTolerance tolerance(1e-3L);
  vertices_.AddVertex(0.0009L, 0, 0);                 // inside the box, but farther
  const int first = vertices_.AddVertex(0.0005L, 0, 0);  // nearest ...
  vertices_.AddVertex(0.0005L, 0, 0);                 // ... and as near, later
  // From 0.0006 the distances are 0.0003 to vertex 1 and 0.0001 to vertices 2 and 3, all inside
  // the 0.001 box. A search that stopped at the first hit would return 1, and one that let a tie
  // replace the best so far would return 3.
  EXPECT_EQ(vertices_.FindNearestVertex(false, 0, 0.0006L, 0, 0, 0), first);
}

TEST_F(VertexListTest, ThePlaceholderIsACandidateOnlyInMode1) {
  // The point coincides with vertex 0, so the -1 comes from the mode and not from the distance.
  EXPECT_EQ(vertices_.FindNearestVertex(false, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(vertices_.FindNearestVertex(false, 1, 0, 0, 0, 0), 0);
  // Changing just the last argument from 0 to 1 keeps vertex 0 from being found, even in mode 1.
  EXPECT_EQ(vertices_.FindNearestVertex(false, 1, 0, 0, 0, 1), -1);
}

TEST_F(VertexListTest, FindNearestVertexWithAddAppendsExactlyOne) {
  RecordingEndpoint watcher(vertices_.LinkSource());
  const int added = vertices_.FindNearestVertex(true, 0, 3, 4, 5, 0);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(vertices_.Count(), 2);
  EXPECT_EQ(vertices_.GetPoint(added), (Point3{3, 4, 5}));
  // The second call finds vertex 1 at distance 0 and appends nothing, so the watcher below still
  // holds just the two events of the first call.
  EXPECT_EQ(vertices_.FindNearestVertex(true, 0, 3, 4, 5, 0), added);
  EXPECT_EQ(vertices_.Count(), 2);
  ASSERT_EQ(watcher.events.size(), 2u);  // add notice, then changed
  // In an add notice the old index is -1 and the new index is the vertex's place in the list.
  EXPECT_EQ(watcher.events[0].pairs, Pairs({{-1, 1}}));
  EXPECT_EQ(watcher.events[1].kind, kChangedEvent);
}

TEST_F(VertexListTest, TheAddNoticeSeesTheFinishedVertex) {
  Point3 seen{-1, -1, -1};
  RecordingEndpoint watcher(vertices_.LinkSource());
  // The callback reads the list from inside the notice. Since seen starts at (-1, -1, -1), a
  // notice sent before the coordinates were stored would fail the check below.
  watcher.on_event = [&] {
    if (watcher.events.back().kind == kMappingEvent) seen = vertices_.GetPoint(watcher.events.back().pairs[0].To);
  };
  vertices_.AddVertex(7, 8, 9);
  EXPECT_EQ(seen, (Point3{7, 8, 9}));
}

TEST_F(VertexListTest, TheUseCountDelaysDeletion) {
  // Each vertex's x equals its index, so after a deletion x still tells which vertex has moved
  // into a place.
  for (int i = 1; i <= 4; ++i) vertices_.AddVertex(i, 0, 0);
  Edge_List edges(&vertices_);
  edges.AddEdge(0, 0);
  const int e = edges.AddEdge(3, 4);
  // With a count of 2 the first Delete just lowers it to 1, without a notice, and the second one
  // removes the vertex.
  vertices_.GetItem(2)->UseCount = 2;
  RecordingEndpoint watcher(vertices_.LinkSource());
  vertices_.Delete(2);
  EXPECT_EQ(vertices_.GetItem(2)->UseCount, 1);
  EXPECT_EQ(vertices_.Count(), 5);
  EXPECT_TRUE(watcher.events.empty());
  vertices_.Delete(2);  // the count reaches 0: the vertex goes
  EXPECT_EQ(vertices_.Count(), 4);
  // The mapping lists the removed vertex and those that moved down; 0 and 1 keep their numbers and
  // do not appear.
  EXPECT_EQ(watcher.LastPairs(), Pairs({{2, -1}, {3, 2}, {4, 3}}));
  EXPECT_EQ(vertices_.GetPoint(2).x, 3);
  EXPECT_EQ(std::as_const(edges).GetItem(e)->V1, 2);  // the dependants renumbered
  EXPECT_EQ(std::as_const(edges).GetItem(e)->V2, 3);
  // Four vertices are left, so 4 is one past the end. Delete reports this as std::out_of_range,
  // whereas GetItem throws InternalError.
  EXPECT_THROW(vertices_.Delete(4), std::out_of_range);
}

TEST_F(VertexListTest, SetNormal) {
  const int p = vertices_.AddVertex(1, 0, 0);
  const int q = vertices_.AddVertex(0, 0, 0);
  const int v = vertices_.AddVertex(5, 5, 0);
  struct Case {
    int side, from, to;
    long double nx, ny;
  };
  // From p to q the direction is (-1, 0). Sides 0 and 1 give it turned a quarter clockwise, (0,
  // 1), and side 2 gives the opposite, (0, -1). Equal ends or an end that does not exist (99) give
  // a zero normal.
  const Case cases[] = {{0, p, q, 0, 1}, {2, p, q, 0, -1}, {1, p, q, 0, 1}, {0, p, p, 0, 0}, {0, p, 99, 0, 0}};
  for (const Case& c : cases) {
    // The 42 makes sure that the zero cases really write NormalX instead of leaving it as it was.
    vertices_.GetItem(v)->Attributes.NormalX = 42;
    vertices_.SetNormal(v, c.side, c.from, c.to);
    EXPECT_EQ(vertices_.GetItem(v)->Attributes.NormalX, c.nx) << c.side << " " << c.to;
    EXPECT_EQ(vertices_.GetItem(v)->Attributes.NormalY, c.ny) << c.side << " " << c.to;
  }
  // A missing target vertex throws, unlike a missing end vertex, which only yields the zero normal
  // above.
  EXPECT_THROW(vertices_.SetNormal(17, 0, p, q), InternalError);
}

TEST_F(VertexListTest, GetItemOutsideNamesTheIndex) {
  try {
    vertices_.GetItem(vertices_.Count());
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\nVertex index=1"));
  }
}

TEST_F(VertexListTest, AssignCopiesEverythingIncludingEmptyItems) {
  const int v = vertices_.AddVertex(1, 2, 3);
  vertices_.GetItem(v)->Elements = {4, 5};
  vertices_.GetItem(v)->Results[7] = 2.5L;
  vertices_.Add();
  // Leaves an empty slot at index 2, which the copy must keep as a slot so that indexes still
  // agree.
  vertices_.SetItem(2, nullptr);
  Vertex_List copy;
  copy.Assign(vertices_);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetItem(v)->Elements, (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(copy.GetItem(v)->Results[7], 2.5L);
  EXPECT_EQ(copy.GetItem(2), nullptr);
  EXPECT_EQ(copy.GetItem(v)->Reserved, -1);
  // Writing to the copy must not reach the source: the items are duplicated, not shared.
  copy.GetItem(v)->X = 9;
  EXPECT_EQ(vertices_.GetItem(v)->X, 1);
}

TEST(MeshVertexListTest, IgnoresGeometryNoticesAndWarnsWhenTheGeometryGoes) {
  testing::ScopedRecordingServices services;
  // Held by pointer so that the geometry can be destroyed below while the mesh list still lives.
  auto geometry = std::make_unique<Vertex_List>();
  geometry->AddVertex(0, 0, 0);
  geometry->AddVertex(1, 1, 0);
  MeshVertex_List mesh(*geometry);
  mesh.AddVertex(0, 0, 0);
  mesh.AddVertex(5, 5, 0);
  geometry->Delete(1);
  EXPECT_EQ(mesh.Count(), 2);
  geometry.reset();
  EXPECT_EQ(mesh.Geometry(), nullptr);
  // Exactly one message also shows that the earlier Delete on the geometry caused none.
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Потеряна свзь вершин сетки с вершинами в исходной геометрии");
}

class ToleranceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFile(dir_ / "morvis.ini");
    SetAppDirOverride(dir_.path());  // the warnings log
  }
  // TearDown runs before the members are destroyed, so both overrides are withdrawn while the
  // temporary folder still exists.
  void TearDown() override {
    SetSettingsFile({});
    SetAppDirOverride({});
  }
  testing::TempDir dir_;
  ScopedTolerance restore_{GeometryTolerance()};
};

TEST_F(ToleranceTest, ThePrecisionPreferenceSetsTheTolerance) {
  const std::string key = "\\Software\\Halvik\\Morvis\\preferences";
  Settings().WriteString(key, "Precision", "1e-6");
  ASSERT_TRUE(LoadPrecisionPreference());
  EXPECT_EQ(GeometryTolerance(), 1e-6L);
  Vertex_List vertices;
  vertices.AddVertex(0, 0, 0);
  const int v = vertices.AddVertex(1, 1, 0);
  // 5e-7 lies within the new 1e-6 tolerance, so the existing vertex is returned although adding is
  // allowed.
  EXPECT_EQ(vertices.FindNearestVertex(true, 0, 1 + 5e-7L, 1, 0, 0), v);

  Settings().WriteString(key, "Precision", "-1");
  EXPECT_FALSE(LoadPrecisionPreference());  // a negative tolerance would match nothing
  EXPECT_EQ(GeometryTolerance(), 1e-6L);
  EXPECT_NE(dir_.Read("Morvis warnings.log").find("Precision"), std::string::npos);
  // A missing value is not an error: it loads as the default tolerance, not as the 1e-6 set
  // before.
  Settings().DeleteValue(key, "Precision");
  EXPECT_TRUE(LoadPrecisionPreference());
  EXPECT_EQ(GeometryTolerance(), kDefaultTolerance);
}

TEST(SimpleVertexListTest, AcceptsOnlyModelVertices) {
  Vertex_List vertices;
  vertices.AddVertex(0, 0, 0);
  vertices.AddVertex(1, 2, 3);
  Simple_VertexList chain(&vertices);
  EXPECT_THROW(chain.Add(0), InternalError);  // the placeholder is not geometry
  EXPECT_EQ(chain.ErrorCode, 3);
  EXPECT_EQ(chain.ErrorText, "Вершина 0 не принадлежит исходной геометрии");
  EXPECT_EQ(chain.Add(1), 0);
  EXPECT_EQ(chain.ErrorCode, 0);
  EXPECT_EQ(chain.GetItem(0).Point, (Point3{1, 2, 3}));
  chain.Insert(0, 0);  // Insert takes the placeholder
  EXPECT_EQ(chain.GetItem(0).VertexIndex, 0);
  // Position 9 is past the end of a chain of two. Insert reports this through ErrorCode and
  // ErrorText without throwing, while GetItem below throws and sets the text as well.
  chain.Insert(9, 1);
  EXPECT_EQ(chain.ErrorCode, 4);
  EXPECT_EQ(chain.ErrorText, "Стандартная ошибка:\nList index out of bounds (9)");
  EXPECT_THROW(chain.GetItem(2), InternalError);
  EXPECT_EQ(chain.ErrorText, "Стандартная ошибка:\nList index out of bounds");
  Simple_VertexList copy(&vertices);
  copy.Assign(&chain);  // the placeholder entry cannot be added again
  EXPECT_EQ(copy.ErrorCode, 4);
}

}  // namespace
}  // namespace morvis
