// What the field programs accept and refuse: the two DEFORM.TXT layouts, and
// bad input of every kind, which must end the run with one line naming the
// file and the line before any field file is written; and the four programs
// themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/testing/temp_dir.h"
#include "postprocessors/field/field_files.h"
#include "postprocessors/field/field_program.h"
#include "postprocessors/field/testing/field_fixture.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/cut_file.h"
#include "solvers/common/testing/program_run.h"

namespace morvis::field {
namespace {

using morvis::testing::TempDir;
using testing::FieldFiles;
using testing::FieldFixture;
using testing::OneElement;

using testing::kAxi;

TEST(DeformFile, BothLayoutsGiveLineKToNodeK) {
  struct Case {
    DeformLayout layout;
    const char* text;
  } cases[] = {
      {DeformLayout::kFourColumn,
       "    1  0.10000000000000E+01  0.20000000000000E+01  0.30000000000000E+01\r\n"
       "    2 -0.40000000000000E+01  0.50000000000000E+01 -0.60000000000000E+01\r\n"
       "    1  0.70000000000000E+01  0.80000000000000E+01  0.90000000000000E+01\r\n"  // a second mode
       "    2  0.70000000000000E+01  0.80000000000000E+01  0.90000000000000E+01\r\n"},
      {DeformLayout::kSevenValue,
       "1 1 9 2 9 3 9 9 9\r\n"
       "\r\n"
       "2, -4.0, 9, 5.0D0, 9, -0.6E+01, 9, 9, 9\n"
       "\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("deform.txt", c.text);  // morvis writes the harmonic copy in lower case
    const solvers::Table2<double> s = ReadDeformFile(dir.path(), c.layout, 2);
    const double expected[2][3] = {{1, 2, 3}, {-4, 5, -6}};
    for (int n = 1; n <= 2; ++n)
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(s(n, j), expected[n - 1][j - 1]) << c.text;
  }
}

// Node numbers of a model past 99 999 nodes do not fit the five columns of
// EL_UZ.txt: the file goes over to the wide layout and reads back whole.
TEST(ElementNodeFile, NodesPastFiveColumnsUseTheWideLayout) {
  TempDir dir;
  solvers::Table2<int> nodes(2, 6);
  const int values[2][6] = {{1, 2, 3, 4, 5, 6}, {99999, 100000, 123456, 7, 8, 2000000}};
  for (int e = 1; e <= 2; ++e)
    for (int l = 1; l <= 6; ++l) nodes(e, l) = values[e - 1][l - 1];
  WriteElementNodes(dir.path(), nodes);
  solvers::RecordReader in(dir.path(), "EL_UZ.txt");
  EXPECT_TRUE(in.wide());
  for (int e = 0; e < 2; ++e) {
    const std::vector<long long> read = in.ReadIntegers(solvers::FortranFormat("(6(I5,1X))"), 6);
    for (int l = 0; l < 6; ++l) EXPECT_EQ(read[static_cast<size_t>(l)], values[e][l]);
  }
}

// The element of the one-element fixture with every code asked for.
FieldFixture Busy(DeformLayout layout) {
  FieldFixture f = OneElement(kAxi);
  for (size_t n = 0; n < f.nodes.size(); ++n) f.solution[n] = {f.nodes[n][0], f.nodes[n][1], 1};
  f.layout = layout;
  f.element_codes = {1, 2, 3, 4, 5};
  f.nodal_codes = {0, 1, 2, 3, 4, 5};
  return f;
}

// The seven-value layout carries the same solution as the four-column one.
TEST(DeformFile, TheTwoLayoutsGiveTheSameFields) {
  TempDir four, seven;
  Busy(DeformLayout::kFourColumn).Write(four.path());
  Busy(DeformLayout::kSevenValue).Write(seven.path());
  RunFieldProgram(four.path(), {kAxi, DeformLayout::kFourColumn});
  RunFieldProgram(seven.path(), {kAxi, DeformLayout::kSevenValue});
  const std::vector<std::string> files = FieldFiles(four.path());
  ASSERT_EQ(FieldFiles(seven.path()), files);
  for (const std::string& name : files) EXPECT_EQ(seven.Read(name), four.Read(name)) << name;
}

TEST(BadInput, RefusedWithFileAndLineBeforeAnythingIsWritten) {
  struct Case {
    const char* expected;
    std::function<void(FieldFixture&)> change;  // on the fixture
    const char* file = nullptr;                 // or a file replaced afterwards
    const char* text = nullptr;
    const char* appended = nullptr;             // or lines added to it
  } cases[] = {
      {"DEFORM.TXT, line 4: node 5 where node 4 was expected", nullptr, "DEFORM.TXT",
       "    1 0 0 0\r\n    2 0 0 0\r\n    3 0 0 0\r\n    5 0 0 0\r\n    6 0 0 0\r\n"},
      {"DEFORM.TXT: the file ends after line 5", nullptr, "DEFORM.TXT",
       "    1 0 0 0\r\n    2 0 0 0\r\n    3 0 0 0\r\n    4 0 0 0\r\n    5 0 0 0\r\n"},
      {"DEFORM.TXT, line 2: value 4 ('                  abc') is not a real number", nullptr, "DEFORM.TXT",
       "    1 0 0 0\r\n    2                     0                     0                   abc\r\n"},
      {"DEFORM.TXT, line 1: 5 numbers where the node number and 6 values were expected",
       [](FieldFixture& f) { f.layout = DeformLayout::kSevenValue; }, "DEFORM.TXT",
       "1 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n"},
      {"MASKAE.TXT, line 1: the number of mask codes (3) needs 3 more lines, the file has 1", nullptr, "MASKAE.TXT",
       "    3\r\n    1\r\n"},
      {"MASKAU.TXT, line 1: the number of mask codes is negative", nullptr, "MASKAU.TXT", "   -1\r\n"},
      {"DATA22.TXT, line 2: node 9 of edge 1 is not a node of DATA21.TXT (1..6)",
       [](FieldFixture& f) { f.edges[0][1] = 9; }},
      {"DATA22.TXT, line 3: mid-edge node 0 of edge 2", [](FieldFixture& f) { f.edges[1][2] = 0; }},
      {"DATA23.TXT, line 2: edge 4 of triangle 1 is not a mesh edge (1..3)",
       [](FieldFixture& f) { f.elements[0][2] = 4; }},
      {"DATA23.TXT, line 2: triangle 1 (nodes 1, 2, 3) has no area",
       [](FieldFixture& f) {
         f.nodes[2] = {3, 0};
       }},
      {"DATA23.TXT, line 2: element 1 reaches the axis",
       [](FieldFixture& f) {
         f.nodes[0] = {-3, 0};
       }},
      {"DATA25.TXT, line 1: region 2 of triangle 1 is not a region (1..1)",
       [](FieldFixture& f) { f.element_regions = {2}; }},
      {"CONST2.TXT: the file ends after line 5", nullptr, "CONST2.txt",
       " 1.0\r\n 1 0 0 0\r\n 0 1 0 0\r\n 0 0 1 0\r\n 0 0 0 1\r\n"},
      {"CONST2.TXT, line 1: region 1: the stiffness matrix is not positive definite",
       [](FieldFixture& f) { f.regions[0].C(2, 2) = -1; }},
      {"CONST2.TXT, line 1: region 1: the permittivity matrix is not positive definite",
       [](FieldFixture& f) { f.regions[0].eps(1, 2) = f.regions[0].eps(2, 1) = 2; }},
      {"CONST2.TXT, line 1: region 1: piezoelectric constants without a permittivity",
       [](FieldFixture& f) {
         f.regions[0].eps(1, 1) = f.regions[0].eps(2, 2) = 0;
         f.regions[0].e(2, 3) = 1;
       }},
      // Records past the last: a count damaged downwards (the fields after it
      // were left out) or the constants of another mesh; blank lines are none.
      {"MASKAE.TXT: 1 more line after the last of its mask codes (line 6)", nullptr, "MASKAE.TXT", nullptr,
       "  \r\n    4\r\n\r\n"},
      {"MASKAU.TXT: 2 more lines after the last of its mask codes (line 7)", nullptr, "MASKAU.TXT", nullptr,
       "    6\r\n    7\r\n"},
      {"CONST2.TXT: 1 more line after the last of its region constants", nullptr, "CONST2.TXT", nullptr,
       " 0.75000000000000E+04\r\n"},
      // A line repeated or a value inserted: refused where it was passed over.
      {"DEFORM.TXT, line 7: the last mode ends after 1 of its 6 node lines", nullptr, "DEFORM.TXT", nullptr,
       "    1 0 0 0\r\n"},
      {"DEFORM.TXT: 1 more line after the last of its nodes (line 6)",
       [](FieldFixture& f) { f.layout = DeformLayout::kSevenValue; }, "DEFORM.TXT", nullptr, "6 0 0 0 0 0 0 0 0\r\n"},
      {"DEFORM.TXT, line 1: the line holds more than the 4 values of its record ('9' follows them)", nullptr,
       "DEFORM.TXT", "    1 0 0 0 9\r\n"},
      {"DEFORM.TXT, line 1: value 7 ('x') is not a real number",
       [](FieldFixture& f) { f.layout = DeformLayout::kSevenValue; }, "DEFORM.TXT", "1 0 0 0 0 0 0 x 0\r\n"},
      {"DEFORM.TXT, line 1: the line holds more than the 9 values of its record ('9' follows them)",
       [](FieldFixture& f) { f.layout = DeformLayout::kSevenValue; }, "DEFORM.TXT", "1 0 0 0 0 0 0 0 0 9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir dir;
    FieldFixture f = Busy(DeformLayout::kFourColumn);
    if (c.change) c.change(f);
    f.Write(dir.path());
    if (c.text) dir.Write(c.file, c.text);
    if (c.appended)
      std::ofstream(solvers::testing::FileNoCase(dir.path(), c.file), std::ios::binary | std::ios::app) << c.appended;
    try {
      RunFieldProgram(dir.path(), {kAxi, f.layout});
      ADD_FAILURE() << "accepted";
    } catch (const solvers::SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(FieldFiles(dir.path()), std::vector<std::string>{});
  }
}

TEST(BadInput, EveryRecordCutShortIsRefused) {
  // A file that ends inside one of its records (a full disc, an interrupted
  // copy): one cut per record type of every file the field programs read,
  // inside the record and just before its line end.
  struct Cut {
    const char* file;
    int line;  // -1: the last one
    DeformLayout layout = DeformLayout::kFourColumn;
  };
  const Cut cuts[] = {
      {"MASKAE.TXT", 1},  {"MASKAE.TXT", -1}, {"MASKAU.TXT", 1}, {"MASKAU.TXT", -1},
      {"DATA21.TXT", 1},  {"DATA21.TXT", 2},  {"DATA21.TXT", -1},
      {"DATA22.TXT", 1},  {"DATA22.TXT", 2},  {"DATA23.TXT", 1},  {"DATA23.TXT", 2},
      {"DATA24.TXT", 1},  {"DATA24.TXT", 2},  {"DATA25.TXT", 1},
      {"CONST2.TXT", 1},  {"CONST2.TXT", 2},  {"CONST2.TXT", 6},  {"CONST2.TXT", 8},
      {"DEFORM.TXT", 1},  {"DEFORM.TXT", -1}, {"DEFORM.TXT", -1, DeformLayout::kSevenValue},
  };
  for (const Cut& cut : cuts) {
    for (const double keep : {0.5, 1.0}) {
      SCOPED_TRACE(std::string(cut.file) + " line " + std::to_string(cut.line) + (keep < 1 ? " inside" : " at its end"));
      TempDir dir;
      const FieldFixture f = Busy(cut.layout);
      f.Write(dir.path());
      const int line = solvers::testing::CutInsideLine(solvers::testing::FileNoCase(dir.path(), cut.file), cut.line,
                                                       keep);
      try {
        RunFieldProgram(dir.path(), {kAxi, f.layout});
        ADD_FAILURE() << "accepted";
      } catch (const solvers::SolverInputError& e) {
        EXPECT_TRUE(solvers::testing::RefusesCutFile(e.what(), cut.file, line)) << e.what();
      }
      EXPECT_EQ(FieldFiles(dir.path()), std::vector<std::string>{});
    }
  }
}

// A solution whose strains have no "E21.14" form stops the run before the
// first field file, naming the element and the quantity.
TEST(BadInput, StrainsBeyondTheFileFormStopTheRun) {
  TempDir dir;
  FieldFixture f = OneElement(kAxi);
  f.solution[1] = {9e98, 0, 0};  // node 2: du/dr = 1.5e99 at Gauss point 2
  f.Write(dir.path());
  try {
    RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});
    ADD_FAILURE() << "accepted";
  } catch (const solvers::SolverNumericError& e) {
    EXPECT_NE(std::string(e.what()).find("element 1, Gauss point 2: Srr = 1.5E99 is beyond"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FieldFiles(dir.path()), std::vector<std::string>{});
}

// The four programs: each reads its own layout and writes its geometry's
// files, ends with the run time's stop line; bad input ends it with one line
// and a non-zero exit.
TEST(Programs, FourBuildsOfOneProgram) {
  struct Case {
    const char* program;
    ModelGeometry geometry;
    DeformLayout layout;
    const char* coordinates;
  } cases[] = {
      {FIELDAXI_PROGRAM, kAxi, DeformLayout::kSevenValue, "EL_rz.txt"},
      {FIELDAXI4_PROGRAM, kAxi, DeformLayout::kFourColumn, "EL_rz.txt"},
      {FIELDPLANE_PROGRAM, ModelGeometry::kPlane, DeformLayout::kSevenValue, "EL_xy.txt"},
      {FIELDPLANE4_PROGRAM, ModelGeometry::kPlane, DeformLayout::kFourColumn, "EL_xy.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    FieldFixture f = OneElement(c.geometry);
    f.layout = c.layout;
    f.element_codes = {1, 2, 3, 4, 5};
    f.nodal_codes = {0, 1, 2, 3, 4, 5};
    f.Write(dir.path());
    const auto good = solvers::testing::RunProgram(c.program, dir.path());
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(good.output, "Stop - Program terminated.\n");
    EXPECT_TRUE(std::filesystem::exists(dir / c.coordinates));
    EXPECT_TRUE(std::filesystem::exists(dir / "UZ_kmixv.txt"));

    TempDir bad;
    f.solution.pop_back();
    f.Write(bad.path());
    const auto refused = solvers::testing::RunProgram(c.program, bad.path());
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.output,
              "Error in the input files: DEFORM.TXT: the file ends after line 5, more records were "
              "expected\n");
    EXPECT_EQ(FieldFiles(bad.path()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace morvis::field
