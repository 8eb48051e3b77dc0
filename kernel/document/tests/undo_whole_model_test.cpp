// Undo through the console entry gives back what the snapshot's project file
// cannot hold: the records to the last bit (reals the file cuts to 15
// digits, selections), the areas' material links without a question or a
// mark, the mesh and its solution; and the meshes kept for it stay within
// their memory budget, the oldest given up first and said so when used.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "command_test_support.h"
#include "kernel/document/project/snapshot_supplement.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"
#include "kernel/materials/material_object.h"

namespace morvis {
namespace {

class UndoWholeModelTest : public DocumentCommandTest {
 protected:
  void SetUp() override {
    DocumentCommandTest::SetUp();
    InitializeMaterialBase(dir.path() / "Materials.mb");
    MaterialObject& base = *GlobalMaterialBase();
    base.AppendEmpty();
    base.GoLast();
    MaterialRecord record = DefaultMaterialRecord();
    record.Name = "PZT-4";
    record.TYPE = 3;
    record.DENS = 7500;
    base.WriteCurrent(record);
  }
  void TearDown() override {
    FinalizeMaterialBase();
    DocumentCommandTest::TearDown();
  }

  /// A triangle with one area of `material` (linked when the base has it).
  void Triangle(long double x, const std::string& material) {
    Object_2D& d = *document;
    const int a = d.Vertices.AddVertex(x, 0, 0);
    const int b = d.Vertices.AddVertex(x + 1.0L / 3, 0, 0);  // no 15-digit number
    const int c = d.Vertices.AddVertex(x, 1, 0);
    d.Edges.AddEdge(a, b);
    d.Edges.AddEdge(b, c);
    d.Edges.AddEdge(c, a);
    const int field = d.Fields.AddFieldAtPoint({x + 0.1L, 0.1L, 0});
    ASSERT_GE(field, 0);
    const int area = d.Areas.AddAreaPoint(false, "", x + 0.1L, 0.1L, 0);
    d.Fields.GetItem(field)->SetAreaIndex(area);
    SubAreaPoint& record = d.Areas.GetItem(area);
    record.MaterialName = material;
    record.Material.DENS = 1234;  // a record of its own: the base does not have it
    if (const auto found = FindMaterialByName(GlobalMaterialBase(), material)) {
      record.MaterialIndex = found->Index;
      record.Material = found->Record;
    }
  }
  /// A mesh of `nodes` nodes in a row, each holding `value` as its u.
  void Mesh(int nodes, long double value) {
    Object_2D& d = *document;
    d.ClearMesh();
    for (int i = 1; i <= nodes; ++i) d.MeshVertices.GetItem(d.MeshVertices.AddVertex(i, 0, 0))->Results[0] = value;
    for (int i = 1; i + 2 <= nodes; ++i) d.MeshElements.AddElement(i, i + 1, i + 2, 0, 0, 0, 1, 1);
    d.Meshed = true;
    d.Solved = true;
  }
  std::vector<long double> MeshValues() const {
    std::vector<long double> values;
    for (int i = 1; i < document->MeshVertices.Count(); ++i)
      values.push_back(document->MeshVertices.GetItem(i)->Results[0]);
    return values;
  }
};

// A key point, a time function's values and an interval's ends that the
// file keeps to 15 digits, a selection and a normal it keeps not at all, the areas'
// materials (one in the base, one only in its own record): one level up and
// back they are the same, bit for bit, and nothing asked or marked.
TEST_F(UndoWholeModelTest, TheRecordsComeBackToTheLastBit) {
  Triangle(0, "PZT-4");
  Triangle(10, "Нет такого");
  Object_2D& d = *document;
  d.Vertices.GetItem(2)->Selected = 1;
  d.Vertices.GetItem(1)->Attributes.NormalPosition = 1;  // the normal of a UN condition
  d.Vertices.SetNormal(1, 1, 1, 2);
  d.SetTimeIntervalCount(1);
  d.TimeIntervals->GetItem(0).From = 1.0L / 7;
  d.TimeIntervals->GetItem(0).To = 2.0L / 3;
  d.TimeIntervals->GetItem(0).Steps = 3;
  EdgeConditions& block = *d.Edges.ConditionsOf(1);
  block.UnOn = 1;
  block.Un_s1 = 1.0L / 9;
  for (ConditionFunction* f : {&block.Functions[0]}) {
    f->A = d.Coefficients->GetItem(d.Coefficients->AddNew(1)).Number;
    f->B = d.Coefficients->GetItem(d.Coefficients->AddNew(1)).Number;
    f->W = d.Coefficients->GetItem(d.Coefficients->AddNew(1)).Number;
    f->F = d.Coefficients->GetItem(d.Coefficients->AddNew(1)).Number;
  }
  d.Coefficients->GetItem(0).Values.GetItem(0) = 1.0L / 11;
  UpdateEdgeConditionMask(block);

  const auto vertices = [&] {
    std::vector<VertexData> all;
    for (int i = 0; i < d.Vertices.Count(); ++i) all.push_back(*d.Vertices.GetItem(i));
    return all;
  };
  const auto edges = [&] {
    std::vector<EdgeData> all;
    for (int i = 0; i < d.Edges.Count(); ++i) all.push_back(*d.Edges.GetItem(i));
    return all;
  };
  using Area = std::tuple<std::string, std::int32_t, MaterialRecord, long double>;
  const auto areas = [&] {
    std::vector<Area> all;
    for (int i = 1; i < d.Areas.Count(); ++i)
      all.emplace_back(d.Areas.GetItem(i).MaterialName, d.Areas.GetItem(i).MaterialIndex, d.Areas.GetItem(i).Material,
                       d.Areas.GetItem(i).X);
    return all;
  };
  const std::vector<VertexData> vertices_before = vertices();
  const std::vector<EdgeData> edges_before = edges();
  const std::vector<Area> areas_before = areas();
  ASSERT_EQ(areas_before.size(), 2u);
  ASSERT_GE(std::get<1>(areas_before[0]), 0);
  ASSERT_EQ(std::get<1>(areas_before[1]), -1);

  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    for (int k = 0; k < level; ++k) ASSERT_EQ(Console("ADDV,5,5"), 0);
    for (int k = 0; k < level; ++k) ASSERT_EQ(Console("UNDO"), 0);
    EXPECT_TRUE(vertices() == vertices_before);
    EXPECT_TRUE(edges() == edges_before);
    EXPECT_TRUE(areas() == areas_before);
    EXPECT_EQ(d.TimeIntervals->GetItem(0).From, 1.0L / 7);
    EXPECT_EQ(d.TimeIntervals->GetItem(0).To, 2.0L / 3);
    const CoeffData* a = d.Coefficients->FindByNumber(d.Edges.GetItem(1)->Conditions.Functions[0].A);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Values.GetItem(0), 1.0L / 11);
    EXPECT_TRUE(services.messages.empty()) << ::testing::PrintToString(services.MessageTexts());
  }

  // With no room for copies only the newest snapshot keeps its records: an
  // Undo two levels up takes what the file holds, says so, and still finds
  // the area's material in the base without asking.
  document->Undo.SetMemoryBudget(0);
  ASSERT_EQ(Console("ADDV,5,5"), 0);
  ASSERT_EQ(Console("ADDV,6,6"), 0);
  services.console.clear();
  ASSERT_EQ(Console("UNDO"), 0);
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(d.Vertices.Count(), static_cast<int>(vertices_before.size()));
  EXPECT_EQ(d.Vertices.GetItem(2)->Selected, 0);  // the file keeps no selection
  EXPECT_NEAR(static_cast<double>(d.Vertices.GetItem(2)->X), 1.0 / 3, 1e-14);
  bool said = false;
  for (const std::string& line : services.console) said = said || line.find(kRecordsNotKeptNote) != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(services.console);
  EXPECT_EQ(std::get<1>(areas()[0]), std::get<1>(areas_before[0]));
  EXPECT_EQ(std::get<0>(areas()[1]), "Нет такого");  // no " (=0)" mark
  EXPECT_TRUE(services.messages.empty()) << ::testing::PrintToString(services.MessageTexts());
}

// The mesh and its solution come back with the step they belong to; copies
// that did not change between snapshots are kept once; beyond the budget the
// oldest mesh is given up, and the Undo that needs it brings the model back
// without a mesh and says so.
TEST_F(UndoWholeModelTest, MeshesComeBackAndStayWithinTheirBudget) {
  Triangle(0, "PZT-4");
  tUndoObject& undo = document->Undo;
  Mesh(40, 1);
  ASSERT_EQ(Console("ADDV,5,5"), 0);
  ASSERT_EQ(Console("HELP"), 1);  // changes nothing, but is protected by a snapshot
  const std::size_t kept = undo.KeptBytes();
  for (int k = 0; k < 3; ++k) ASSERT_EQ(Console("HELP"), 1);
  EXPECT_EQ(undo.KeptBytes(), kept) << "nothing changed: nothing more kept";

  Mesh(40, 2);  // another solution on the same nodes
  ASSERT_EQ(Console("ADDV,7,7"), 0);
  const std::size_t two_meshes = undo.KeptBytes();
  EXPECT_GT(two_meshes, kept);
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(MeshValues(), std::vector<long double>(40, 2));
  EXPECT_TRUE(document->Meshed && document->Solved);
  ASSERT_EQ(Console("REDO"), 0);
  ASSERT_EQ(undo.KeptBytes(), two_meshes);

  // Room for less: the oldest mesh goes, the newest stays.
  undo.SetMemoryBudget(two_meshes - 1);
  EXPECT_LT(undo.KeptBytes(), two_meshes);
  services.console.clear();
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(MeshValues(), std::vector<long double>(40, 2));
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_FALSE(document->Meshed);
  EXPECT_FALSE(document->Solved);
  EXPECT_EQ(document->MeshVertices.Count(), 1);
  bool said = false;
  for (const std::string& line : services.console) said = said || line.find(kMeshNotKeptNote) != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(services.console);
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, "PZT-4");  // the rest came back
  EXPECT_GE(document->Areas.GetItem(1).MaterialIndex, 0);
}

// A mesh larger than the whole budget is not copied at all (the copy would
// take the memory before it could be given up): its step comes back with
// what the file holds, and says so.
TEST_F(UndoWholeModelTest, AMeshLargerThanTheBudgetIsNeverCopied) {
  Triangle(0, "PZT-4");
  tUndoObject& undo = document->Undo;
  Mesh(400, 3);
  undo.SetMemoryBudget(MeshCopy::BytesOf(*document) - 1);
  ASSERT_EQ(Console("ADDV,5,5"), 0);
  EXPECT_LT(undo.KeptBytes(), MeshCopy::BytesOf(*document)) << "no copy of the mesh";
  services.console.clear();
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_FALSE(document->Meshed);
  bool said = false;
  for (const std::string& line : services.console) said = said || line.find(kMeshNotKeptNote) != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(services.console);
  EXPECT_EQ(document->Areas.GetItem(1).MaterialName, "PZT-4");
}

}  // namespace
}  // namespace morvis
