// The document: what Clear leaves, the mesh, nodal result files, flagged
// vertices and the layered build switch.
#include <gtest/gtest.h>

#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/internal_error.h"
#include "kernel/global/result_names.h"
#include "kernel/global/warnings.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAppDirOverride(dir.path()); }
  // Runs before the members are destroyed, so the override stops naming the directory while it
  // still exists.
  void TearDown() override { SetAppDirOverride({}); }

  testing::TempDir dir;
  testing::ScopedRecordingServices services;
};

TEST_F(DocumentTest, ClearedPlaneDocumentHoldsThePlaceholdersOnly) {
  Object_2D document;
  document.Vertices.AddVertex(1, 2, 0);
  document.Description.push_back("text");
  document.TaskType = "STATPLANE";
  document.FileName = "model.sdo";
  document.SetTimeIntervalCount(2);
  document.Clear();

  // Index 0 is a placeholder at the origin, so real vertices start at index 1.
  EXPECT_EQ(document.Vertices.Count(), 1);
  EXPECT_EQ(document.Vertices.GetPoint(0), Point3{});
  // ASSERT rather than EXPECT: the next lines dereference item 0.
  ASSERT_EQ(document.Edges.Count(), 1);
  EXPECT_EQ(document.Edges.GetItem(0)->V1, 0);
  EXPECT_EQ(document.Edges.GetItem(0)->V2, 0);
  ASSERT_EQ(document.Areas.Count(), 1);
  EXPECT_TRUE(document.Areas.GetItem(0).IsHole);
  EXPECT_EQ(document.LayerCount(), 1);
  EXPECT_EQ(document.TimeIntervals, nullptr);
  EXPECT_TRUE(document.Description.empty());
  EXPECT_EQ(document.MeshVertices.Count(), 1);
  EXPECT_EQ(document.MeshEdges.Count(), 1);
  EXPECT_EQ(document.MeshElements.Count(), 1);
  EXPECT_EQ(document.Vertices.Planar(), 1);
  // What Clear keeps.
  EXPECT_EQ(document.TaskType, "STATPLANE");
  EXPECT_EQ(document.FileName, "model.sdo");

  // A 3D task has no placeholders, so the same Clear leaves these collections empty, yet still one
  // layer.
  document.SetTaskClass(k3DTask);
  document.Clear();
  EXPECT_EQ(document.Vertices.Count(), 0);
  EXPECT_EQ(document.Edges.Count(), 0);
  EXPECT_EQ(document.Areas.Count(), 0);
  EXPECT_EQ(document.LayerCount(), 1);
}

TEST_F(DocumentTest, OnlyTheDocumentWithTheConsoleClearsIt) {
  Object_2D document;
  // Compared as a difference, so clears counted before this point do not matter.
  const int before = services.console_clears;
  document.Clear();
  EXPECT_EQ(services.console_clears, before);
  document.AttachConsole(true);
  document.Clear();
  EXPECT_EQ(services.console_clears, before + 1);
}

TEST_F(DocumentTest, NodalResultsReadOneValuePerNodeAndWarnAboutBadLines) {
  Object_2D document;
  for (int i = 0; i < 3; ++i) document.MeshVertices.AddVertex(i, 0, 0);
  // Three node lines for three nodes: a number with text after it, a line with no number, and a
  // negative number. The blank line at the end does not count as a fourth node.
  const auto file = dir.Write("EL_field.txt", "  1.5E+00 trailing words\r\nabc\r\n-2\r\n\r\n");
  document.ReadNodalResult(file.string(), 9);
  EXPECT_EQ(document.MeshVertices.GetItem(1)->Results[9], 1.5L);
  // The bad line still uses up its node, which reads as 0; otherwise -2 would land on node 2
  // instead of node 3.
  EXPECT_EQ(document.MeshVertices.GetItem(2)->Results[9], 0);  // a bad line
  EXPECT_EQ(document.MeshVertices.GetItem(3)->Results[9], -2.0L);
  const std::string log = dir.Read(kWarningsLogName);
  EXPECT_NE(log.find("Неверная 2 строчка в файле"), std::string::npos);
  EXPECT_EQ(log.find("Неверная 1 строчка"), std::string::npos);
  EXPECT_EQ(log.find("Неверная 3 строчка"), std::string::npos);

  // A line fewer or more than the mesh has nodes: another mesh's values, of
  // which nothing is read.
  const std::pair<const char*, const char*> others[] = {
      {"1\r\n2\r\n", "EL_other.txt, line 3: missing (the mesh has 3 nodes)"},
      {"1\r\n2\r\n3\r\n4\r\n", "EL_other.txt, line 4: more node lines than the mesh has nodes (3)"}};
  for (const auto& [text, expected] : others) {
    SCOPED_TRACE(text);
    try {
      document.ReadNodalResult(dir.Write("EL_other.txt", text).string(), 9);
      ADD_FAILURE() << "read without error";
    } catch (const InternalError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
    // Both files begin with 1, so the 1.5 from the earlier read shows that nothing was stored
    // before the refusal.
    EXPECT_EQ(document.MeshVertices.GetItem(1)->Results[9], 1.5L);
  }

  // Slots run from 0 to kResultCount - 1. The slot is checked before the file is opened, so the
  // absent file raises nothing here, unlike with slot 3 below.
  document.ReadNodalResult((dir / "absent.txt").string(), kResultCount);  // no such slot: nothing is read
  try {
    document.ReadNodalResult((dir / "absent.txt").string(), 3);
    FAIL() << "an unreadable file must raise";
  } catch (const InternalError& e) {
    EXPECT_NE(std::string(e.what()).find("Ошибка доступа к файлу \n"), std::string::npos);
  }
}

TEST_F(DocumentTest, FlaggedVerticesAreDeletedFromTheEnd) {
  Object_2D document;
  for (int i = 1; i <= 5; ++i) document.Vertices.AddVertex(i, 0, 0);
  // One flag in the middle and one on the last vertex: of x = 1..5, the values 1, 3 and 4 remain
  // and close up to indices 1..3. With the placeholder that makes four.
  document.Vertices.GetItem(2)->Selected = 1;
  document.Vertices.GetItem(5)->Selected = 1;
  document.DeleteFlaggedVertices();
  ASSERT_EQ(document.Vertices.Count(), 4);
  EXPECT_EQ(document.Vertices.GetPoint(1).x, 1);
  EXPECT_EQ(document.Vertices.GetPoint(2).x, 3);
  EXPECT_EQ(document.Vertices.GetPoint(3).x, 4);
}

TEST_F(DocumentTest, LayeredBuildOnlyForAMeshedLayersTaskThatBuilds) {
  Object_2D document;
  document.Meshed = true;
  // Meshed is already true, so only the task class can cause this refusal.
  document.SetSourceAsLayers(true);  // PLANE
  EXPECT_FALSE(document.SourceAsLayers());

  document.SetTaskClass(kLayersTask);
  document.Meshed = false;
  document.SetSourceAsLayers(true);  // not meshed
  EXPECT_FALSE(document.SourceAsLayers());

  document.Meshed = true;
  document.SetSourceAsLayers(true);  // the default layer has no thickness: refused
  EXPECT_FALSE(document.SourceAsLayers());
  EXPECT_FALSE(services.messages.empty());

  // The thickness is the only change since the refused call.
  document.Layers.GetLayer(0)->Thickness = 2;
  document.SetSourceAsLayers(true);
  EXPECT_TRUE(document.SourceAsLayers());
  EXPECT_EQ(document.MeshLayers.Count(), 1);
  // Dropping the mesh also switches the layered build off and empties its layers.
  document.ClearMesh();
  EXPECT_FALSE(document.SourceAsLayers());
  EXPECT_EQ(document.MeshLayers.Count(), 0);
}

}  // namespace
}  // namespace morvis
