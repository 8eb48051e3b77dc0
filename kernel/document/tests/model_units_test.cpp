// The model's unit and the conversion to metres and back around a solve.
#include "kernel/document/project/model_units.h"

#include <gtest/gtest.h>

#include <array>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"

namespace morvis {
namespace {

class ModelUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = EditorModes();
    document.Vertices.AddVertex(150, -20, 3);
    document.Areas.AddAreaPoint(false, "steel", 40, 60, 0);
    document.MeshVertices.AddVertex(150, -20, 0);
    document.Vertices.GetItem(1)->Results = {};
    document.Vertices.GetItem(1)->Results[0] = 0.5L;  // u
    document.Vertices.GetItem(1)->Results[1] = -2;    // v
    document.Vertices.GetItem(1)->Results[2] = 7;     // phi: not a length
  }
  void TearDown() override { EditorModes() = saved_; }

  Object_2D document;

 private:
  EditorPreferences saved_;
};

TEST(ModelUnitFactor, MillimetresCentimetresMetresAndAnythingElse) {
  EXPECT_EQ(ModelUnitFactor(1), 1000.0L);
  EXPECT_EQ(ModelUnitFactor(2), 100.0L);
  EXPECT_EQ(ModelUnitFactor(3), 1.0L);
  EXPECT_EQ(ModelUnitFactor(0), 1.0L);
  EXPECT_EQ(ModelUnitFactor(7), 1.0L);
}

TEST_F(ModelUnitsTest, CentimetresGoToMetresAndComeBack) {
  ASSERT_TRUE(document.SetLengthUnit(2));
  ScaleModelToMeters(document);
  const VertexData& vertex = *document.Vertices.GetItem(1);
  EXPECT_EQ(vertex.X, 1.5L);
  EXPECT_EQ(vertex.Y, -0.2L);
  EXPECT_EQ(vertex.Z, 0.03L);
  EXPECT_EQ(document.Areas.GetItem(1).X, 0.4L);
  EXPECT_EQ(document.Areas.GetItem(1).Y, 0.6L);
  EXPECT_EQ(document.MeshVertices.GetItem(1)->X, 1.5L);
  EXPECT_EQ(vertex.Results[0], 0.5L);  // the solver writes displacements in metres
  // The placeholders at index 0 stay at the origin.
  EXPECT_EQ(document.Vertices.GetItem(0)->X, 0);

  ScaleModelFromMeters(document);
  EXPECT_EQ(vertex.X, 150);
  EXPECT_EQ(vertex.Y, -20);
  EXPECT_EQ(vertex.Z, 3);
  EXPECT_EQ(document.Areas.GetItem(1).X, 40);
  EXPECT_EQ(document.MeshVertices.GetItem(1)->Y, -20);
  // Results stay as the solver wrote them (metres): a round trip that scaled
  // them would multiply them again on every solve.
  EXPECT_EQ(vertex.Results[0], 0.5L);
  EXPECT_EQ(vertex.Results[1], -2);
  EXPECT_EQ(vertex.Results[2], 7);
}

TEST_F(ModelUnitsTest, MetresChangeNothing) {
  ASSERT_TRUE(document.SetLengthUnit(3));
  ScaleModelToMeters(document);
  ScaleModelFromMeters(document);
  EXPECT_EQ(document.Vertices.GetItem(1)->X, 150);
  EXPECT_EQ(document.Vertices.GetItem(1)->Results[0], 0.5L);
}

// The lengths among a node's results (u, v, their imaginary parts, uvsum)
// are shown in the project's unit; potentials and the rest as stored.
TEST(ResultUnitFactor, OnlyLengthsTakeTheProjectsUnit) {
  const std::array<long double, 10> expected = {1000, 1000, 1, 1, 1000, 1000, 1, 1, 1000, 1};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ResultUnitFactor(k, 1000), expected[static_cast<std::size_t>(k)]) << k;
}

// The solve scales by the project's unit: a millimetre project stays in
// millimetres while the program is set to centimetres or metres.
TEST_F(ModelUnitsTest, TheDocumentsUnitWinsOverTheProgramsUnit) {
  ASSERT_TRUE(document.SetLengthUnit(1));
  for (int program_unit : {2, 3}) {
    SCOPED_TRACE(program_unit);
    EditorModes().CurrentMeasure = program_unit;
    EXPECT_EQ(DocumentUnitFactor(document), 1000.0L);
    ScaleModelToMeters(document);
    EXPECT_EQ(document.Vertices.GetItem(1)->X, 0.15L);
    EXPECT_EQ(document.Areas.GetItem(1).Y, 0.06L);
    ScaleModelFromMeters(document);
    EXPECT_EQ(document.Vertices.GetItem(1)->X, 150);
  }
}

TEST(LengthUnitNames, NamesAndNumbersBothWays) {
  struct Case {
    int measure;
    const char* name;
  };
  for (const Case& c : {Case{1, "MM"}, Case{2, "CM"}, Case{3, "M"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsLengthUnit(c.measure));
    EXPECT_STREQ(LengthUnitName(c.measure), c.name);
    EXPECT_EQ(LengthUnitOfName(c.name), c.measure);
  }
  EXPECT_EQ(LengthUnitOfName("mm"), 1);
  for (const char* other : {"", "KM", "MMM", " M"}) EXPECT_EQ(LengthUnitOfName(other), 0) << other;
  for (int other : {0, 4, -1}) {
    EXPECT_FALSE(IsLengthUnit(other));
    EXPECT_STREQ(LengthUnitName(other), "");
  }
}

TEST_F(ModelUnitsTest, ANewProjectTakesTheProgramsUnitAndRefusesOthers) {
  for (int program_unit : {1, 2, 3}) {
    EditorModes().CurrentMeasure = program_unit;
    Object_2D fresh;
    EXPECT_EQ(fresh.GetLengthUnit(), program_unit);
    document.Clear();
    EXPECT_EQ(document.GetLengthUnit(), program_unit);
  }
  // A stored program unit out of range gives centimetres, never a guess.
  EditorModes().CurrentMeasure = 9;
  document.Clear();
  EXPECT_EQ(document.GetLengthUnit(), 2);
  EXPECT_FALSE(document.SetLengthUnit(0));
  EXPECT_FALSE(document.SetLengthUnit(4));
  EXPECT_EQ(document.GetLengthUnit(), 2);
}

}  // namespace
}  // namespace morvis
