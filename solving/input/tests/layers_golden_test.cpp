// The files of a LAYERS task that differ from a PLANE one: three numbers per
// mesh edge, the mesh polygons (AllSides.txt) and the elements around every
// node (VrtxElement.dat and .idx). Written by hand from the layouts.
#include <gtest/gtest.h>

#include "kernel/polygons/skew_field.h"
#include "platform/case_path.h"
#include "solving/config/solver_config.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/golden_text.h"

namespace morvis::testing {
namespace {

class LayersGolden : public ::testing::Test {
 protected:
  LayersGolden() {
    document_.SetTaskClass(kLayersTask);
    document_.Clear();
    BuildGoldenPlaneModel(document_);
    AddPolygon({0, 1, 4}, 0);  // edge indexes of the contour
    AddPolygon({0, 1, 2, 3, 4, 5, 6, 7, 8}, 4);
    Link(1, {0, 1}, 2);
    Link(2, {0, 2, 3}, 3);
    Link(3, {0, 1, 3}, 3);
    Link(4, {1}, 1);
    Link(6, {2, 3, 99}, 2);  // only the entries in use count
  }
  void AddPolygon(std::initializer_list<int> edges, std::uint8_t mark) {
    auto polygon = std::make_unique<SFPolygon>(&document_.MeshFields);
    for (int e : edges) polygon->Edges().Add(MakeSkewEdge(e, 0, 0));
    polygon->SetMark(mark);
    document_.MeshFields.Append(std::move(polygon));
  }
  void Link(int node, std::vector<std::int32_t> elements, int count) {
    VertexData* v = document_.MeshVertices.GetItem(node);
    v->Elements = std::move(elements);
    v->ElementCount = count;
  }
  std::string Written(const char* name) const {
    return ReadFileNoCase(env_.solvers() / name).value_or("<missing " + std::string(name) + ">");
  }

  SolvingTestEnvironment env_;
  Object_2D document_;
};

TEST_F(LayersGolden, MeshEdgesPolygonsAndNodeElements) {
  std::string message;
  ASSERT_EQ(WriteSolverInputFiles(document_, 1, kSolversConfigKey, "LAYERED", message), 0) << message;
  EXPECT_EQ(Written("DATA12.TXT"), FileOf({"9",
                                           "    1    2    1",
                                           "    2    3    2",
                                           "    3    4    3",
                                           "    4    1    4",
                                           "    1    3    0",
                                           "    2    5    5",
                                           "    5    6    6",
                                           "    6    3    7",
                                           "    2    6    0"}));
  EXPECT_EQ(Written("DATA13.TXT"), FileOf({"4",
                                           "    1    2    5    1",
                                           "    5    3    4    1",
                                           "    6    7    9    1",
                                           "    9    8    2    1"}));
  // Edge numbers + 1, zeros up to eight, the mark + 1; a longer contour
  // writes all its edges and no zeros.
  EXPECT_EQ(Written("AllSides.txt"), FileOf({"2",
                                             "    1    2    5    0    0    0    0    0    1",
                                             "    1    2    3    4    5    6    7    8    9    5"}));
  EXPECT_EQ(Written("VrtxElement.dat"),
            FileOf({"    1    2", "    1    3    4", "    1    2    4", "    2", "", "    3    4"}));
  EXPECT_EQ(Written("VrtxElement.idx"), FileOf({"    0", "    2", "    5", "    8", "    9", "    9"}));
  EXPECT_EQ(Written("DATA14.TXT"), FileOf({"    2", " T T F T F F", " T T F F F F"}));
}

}  // namespace
}  // namespace morvis::testing
