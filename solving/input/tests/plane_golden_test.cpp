// The input files of the small PLANE model of golden_model.h for a static
// task, written by hand from the file layouts and compared byte for byte.
#include <gtest/gtest.h>

#include "kernel/tasks/solver_plugin.h"
#include "platform/case_path.h"
#include "solving/config/solver_config.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/golden_text.h"

namespace morvis::testing {
namespace {

constexpr std::uint8_t kStaticPlane = 1;

// Writes the whole set of files anew before every test; the tests only read them back, so each can
// fail or run alone.
class PlaneGolden : public ::testing::Test {
 protected:
  // The writing is done here and not in a constructor because ASSERT_EQ returns from its function,
  // which a constructor does not allow. A fatal failure here also keeps the test body from running
  // against absent files.
  void SetUp() override {
    BuildGoldenPlaneModel(document_);
    std::string message;
    ASSERT_EQ(WriteSolverInputFiles(document_, kStaticPlane, kSolversConfigKey, "STATPLANE", message), 0)
        << message;
  }
  // A missing file gives a text of its own, so it is never taken for an empty one; DATA18.TXT, for
  // instance, has to exist and be empty.
  std::string Written(const char* name) const {
    return ReadFileNoCase(env_.solvers() / name).value_or("<missing " + std::string(name) + ">");
  }

  // Declared before the document, so the environment is set up first and taken down last.
  SolvingTestEnvironment env_;
  Object_2D document_;
};

TEST_F(PlaneGolden, RunParameters) {
  EXPECT_EQ(Written("DATA1.TXT"), FileOf({"1", "3", Z, Z}));
  EXPECT_EQ(Written("DATA18.TXT"), "");  // a static task has no intervals
  EXPECT_EQ(Written("DATA19.TXT"), FileOf({"    0", " 3000", "   10", " 5000", " 1.00000000000000E-06", Z, "    6",
                                           "    1", "    3", Z, " 6.28318530717959E+01"}));
}

TEST_F(PlaneGolden, Mesh) {
  const std::string mm1 = " 1.00000000000000E-03", mm2 = " 2.00000000000000E-03", half = " 5.00000000000000E-04";
  // One line per node in node order, z included. The count is padded to five columns here but not
  // in DATA12.TXT or DATA13.TXT, and the comparison minds such blanks.
  EXPECT_EQ(Written("DATA11.TXT"), FileOf({"    6",
                                           RealsLine({Z, Z, Z}),
                                           RealsLine({mm1, Z, Z}),
                                           RealsLine({mm1, half, Z}),
                                           RealsLine({Z, half, Z}),
                                           RealsLine({mm2, Z, Z}),
                                           RealsLine({mm2, half, Z})}));
  // Start node, end node, a zero, then the geometry edge or 0 inside. A LAYERS task leaves out the
  // zero column, so the two layouts must not be mixed up.
  EXPECT_EQ(Written("DATA12.TXT"), FileOf({"9",
                                           "    1    2    0    1",
                                           "    2    3    0    2",
                                           "    3    4    0    3",
                                           "    4    1    0    4",
                                           "    1    3    0    0",
                                           "    2    5    0    5",
                                           "    5    6    0    6",
                                           "    6    3    0    7",
                                           "    2    6    0    0"}));
  // The first three numbers are mesh edges, not nodes: element 1 has nodes 1, 2, 3, and its line
  // begins with edges 1, 2, 5.
  EXPECT_EQ(Written("DATA13.TXT"), FileOf({"4",
                                           "    1    2    5    1",
                                           "    5    3    4    1",
                                           "    6    7    9    1",
                                           "    9    8    2    1"}));
  // One region number per element. Steel shows as 2 although it is the third area.
  EXPECT_EQ(Written("DATA15.TXT"), FileOf({"    1", "    1", "    2", "    2"}));
  // Neither layered file in a PLANE task.
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "AllSides.txt"));
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "VrtxElement.dat"));
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "VrtxElement.idx"));
}

TEST_F(PlaneGolden, RegionsSkipTheHoleArea) {
  // One line of flags per region, in area order; a line for the hole would make three and shift
  // steel away from region 2.
  EXPECT_EQ(Written("DATA14.TXT"), FileOf({"    2", " T T F T F F", " T T F F F F"}));
  // The rotation angles: 0 for the piezoceramic, the 0.5 given to steel.
  EXPECT_EQ(Written("DATA16.TXT"), FileOf({Z, " 5.00000000000000E-01"}));
  // Two lines per region: ALPHA and BETA together, then ZETA. The model gives ZETA to one material
  // and the other two to the other, so a swap of lines or regions shows.
  EXPECT_EQ(Written("DATA17.TXT"), FileOf({RealsLine({Z, Z}), " 1.00000000000000E-03",
                                           RealsLine({" 5.00000000000000E+00", " 2.00000000000000E-07"}), Z}));
}

TEST_F(PlaneGolden, MaterialConstantsColumnByColumn) {
  const std::string c11 = " 1.39000000000000E+11", c12 = " 7.78000000000000E+10", c13 = " 7.43000000000000E+10",
                    c33 = " 1.15000000000000E+11", c44 = " 2.56000000000000E+10", c66 = " 3.06000000000000E+10";
  // A minus sign takes the column that is blank in a positive number, so both are 21 characters
  // wide.
  const std::string e31 = "-5.20000000000000E+00", e33 = " 1.51000000000000E+01", e15 = " 1.27000000000000E+01";
  const std::string eps11 = " 6.46000000000000E-09", eps33 = " 5.62000000000000E-09";
  // Steel's stiffness worked out from E = 2e11 and Poisson's ratio 0.25: both Lamé constants are
  // 8e10, hence 2.4e11 on the diagonal and 8e10 for both coupling and shear.
  const std::string s11 = " 2.40000000000000E+11", s12 = " 8.00000000000000E+10", s44 = " 8.00000000000000E+10";
  // Thirteen lines per region: density, six of stiffness, three piezoelectric, three dielectric.
  // The piezoelectric block is the transpose of the record's EM: a line is a field direction and
  // its six numbers are strain components, so EM[4][0] = 12.7 stands fifth in the first line. The
  // matrix lines end with a blank, the density lines do not.
  EXPECT_EQ(Written("CC.TXT"), FileOf({
                                   // piezoceramic
                                   " 7.50000000000000E+03",
                                   RealsLine({c11, c12, c13, Z, Z, Z}, true),
                                   RealsLine({c12, c11, c13, Z, Z, Z}, true),
                                   RealsLine({c13, c13, c33, Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z, c44, Z, Z}, true),
                                   RealsLine({Z, Z, Z, Z, c44, Z}, true),
                                   RealsLine({Z, Z, Z, Z, Z, c66}, true),
                                   RealsLine({Z, Z, Z, Z, e15, Z}, true),
                                   RealsLine({Z, Z, Z, e15, Z, Z}, true),
                                   RealsLine({e31, e31, e33, Z, Z, Z}, true),
                                   RealsLine({eps11, Z, Z}, true),
                                   RealsLine({Z, eps11, Z}, true),
                                   RealsLine({Z, Z, eps33}, true),
                                   // steel: its zero piezoelectric and dielectric lines too
                                   " 7.80000000000000E+03",
                                   RealsLine({s11, s12, s12, Z, Z, Z}, true),
                                   RealsLine({s12, s11, s12, Z, Z, Z}, true),
                                   RealsLine({s12, s12, s11, Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z, s44, Z, Z}, true),
                                   RealsLine({Z, Z, Z, Z, s44, Z}, true),
                                   RealsLine({Z, Z, Z, Z, Z, s44}, true),
                                   RealsLine({Z, Z, Z, Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z, Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z, Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z}, true),
                                   RealsLine({Z, Z, Z}, true),
                               }));
}

TEST_F(PlaneGolden, EdgeConditions) {
  // After the two vertices come the contact group, then the kinds of Un, Ut, Phi, SigmaN, SigmaT,
  // Dn, the acoustic kind and the hard wall. Edge 3 therefore reads 1 0 0 2: group 1, no
  // displacements, electrode. Edge 2 has no condition but keeps its line.
  EXPECT_EQ(Written("GR.TXT"), FileOf({"7",
                                       "    1    2    0    1    0    1    0    0    0    0    0",
                                       "    2    3    0    0    0    0    0    0    0    0    0",
                                       "    3    4    1    0    0    2    0    0    0    0    0",
                                       "    4    1    0    0    1    0    0    0    0    0    0",
                                       "    2    5    0    0    0    0    0    1    0    2    1",
                                       "    5    6    0    0    0    0    2    0    0    0    0",
                                       "    6    3    0    0    0    0    1    0    1    0    0"}));
  const std::string nC = " 1.00000000000000E-09";
  // Pairs of values at the start and end of the edge, in the order Un, Ut, Phi, SigmaN, SigmaT,
  // Dn, with a seventh pair that stays zero here. The model's impedance 1.5e6 and its imaginary
  // parts 3e-7 and 4e5 must not turn up in this form. Switches without a value, like the roller on
  // edge 1, leave zeros.
  EXPECT_EQ(Written("GRUSF.TXT"),
            FileOf({RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
                    RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
                    RealsLine({Z, Z, Z, Z, nC, nC, Z, Z, Z, Z, Z, Z, Z, Z}),
                    RealsLine({Z, Z, " 1.00000000000000E-06", " 2.00000000000000E-06", Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
                    RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, "-1.00000000000000E+03", "-2.00000000000000E+03", Z, Z, Z, Z}),
                    RealsLine({Z, Z, Z, Z, Z, Z, " 5.00000000000000E+05", " 5.00000000000000E+05", Z, Z, Z, Z, Z, Z}),
                    RealsLine({Z, Z, Z, Z, Z, Z, "-1.00000000000000E+06", "-2.00000000000000E+06", Z, Z,
                               " 1.00000000000000E-03", " 2.00000000000000E-03", Z, Z})}));
  // The single form of a static task: no real/imaginary pair.
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "regrusf.txt"));
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "ImGrusf.txt"));
}

TEST_F(PlaneGolden, VertexConditions) {
  // Only vertices with a condition are listed, so each line starts with the vertex number: 2, 3
  // and 4 are absent. The kinds follow in the order Unx, Uty, Fnx, Fty.
  EXPECT_EQ(Written("GRF.TXT"), FileOf({"    3",
                                        "    1     1     1     0     0",
                                        "    5     2     0     0     0",
                                        "    6     0     0     1     2"}));
  // These lines carry no vertex number and match GRF.TXT by position: the second belongs to vertex
  // 5. The last two columns are the local normal, and the imaginary part 2 of the force on vertex
  // 6 is dropped.
  EXPECT_EQ(Written("GRVF.TXT"),
            FileOf({RealsLine({Z, Z, Z, Z, Z, Z}),
                    RealsLine({" 1.00000000000000E-06", Z, Z, Z, " 6.00000000000000E-01", " 8.00000000000000E-01"}),
                    RealsLine({Z, Z, " 1.00000000000000E+01", "-5.00000000000000E+00", Z, " 1.00000000000000E+00"})}));
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "ReGRVF.TXT"));
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "ImGRVF.TXT"));
}

// The header starts with the number of conditions in each group, 4 and 4. A line then has six
// columns, Un, Ut, Phi, SigmaN, SigmaT, Dn, holding the running number within the group, and two
// more that number the edges of each group. Edge 7 reads 3 and 4 for SigmaN and Dn, and 3 at the
// end as the third loaded edge.
TEST_F(PlaneGolden, ConditionNumbersCountEveryConditionSwitchedOn) {
  // Displacement group: edge 1 Un and Phi, edge 3 Phi (electrode), edge 4 Ut;
  // load group: edge 5 SigmaT, edge 6 SigmaN, edge 7 SigmaN and Dn.
  EXPECT_EQ(Written("GRNOMFUN.TXT"), FileOf({"4", "4", "0", "0",
                                             "    1    0    2    0    0    0    1    0",
                                             "    0    0    0    0    0    0    0    0",
                                             "    0    0    3    0    0    0    2    0",
                                             "    0    4    0    0    0    0    3    0",
                                             "    0    0    0    0    1    0    0    1",
                                             "    0    0    0    2    0    0    0    2",
                                             "    0    0    0    3    0    4    0    3"}));
}

TEST_F(PlaneGolden, TimeFunctionsAndInitialState) {
  for (const char* name : {"Au.txt", "Bu.txt", "Wu.txt", "Fu.txt", "AF.txt", "BF.txt", "WF.txt", "FF.txt"})
    EXPECT_EQ(Written(name), "") << name;  // no time intervals
  EXPECT_FALSE(FindPathNoCase(env_.solvers() / "AFF.TXT"));  // the transient groups only in a time task
  // Three zeros per node of the 6-node mesh, placeholders counted: 3 × (7 + 10).
  std::string zeros;
  // The 7 is the six mesh vertices plus the unused place 0, the 10 is the nine mesh edges plus
  // theirs: 3 × 17 = 51 lines. Adding a node or an edge to the model changes this number.
  for (int k = 0; k < 51; ++k) {
    zeros += Z;
    zeros += "\r\n";
  }
  EXPECT_EQ(Written("Ai0.txt"), zeros);
  EXPECT_EQ(Written("AiM10.txt"), zeros);
}

}  // namespace
}  // namespace morvis::testing
