// The frequency and mode files, compared with lines written by hand from
// their record layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/modal/eigen_files.h"
#include "solvers/modal/mode_files.h"

namespace morvis::solvers::modal {
namespace {

using morvis::testing::TempDir;

/// Writes one mode into DEFORMf.TXT and DEFORM.TXT of `dir`; returns the
/// refusal text of WriteModeShape.
std::string WriteOneMode(const TempDir& dir, const std::vector<bool>& has_potential,
                         const std::vector<double>& mode) {
  RecordWriter deformf(dir.path(), "DEFORMf.TXT"), deform(dir.path(), "DEFORM.TXT");
  const std::string why = WriteModeShape(deformf, deform, has_potential, mode);
  deformf.Close();
  deform.Close();
  return why;
}

TEST(ModeFiles, NodeLinesOfOneModeWithAndWithoutPotential) {
  TempDir dir;
  const std::vector<bool> has_potential = {false, true, false};
  // u, v of node 1; u, v, fi of node 2; u, v of node 3.
  const std::vector<double> mode = {1.0, -2.0, 0.5, 0.25, 100.0, 0.0, -3e-5};

  EXPECT_EQ(WriteOneMode(dir, has_potential, mode), "");

  const std::string nodes =
      "    1  0.10000000000000E+01 -0.20000000000000E+01  0.00000000000000E+00\r\n"
      "    2  0.50000000000000E+00  0.25000000000000E+00  0.10000000000000E+03\r\n"
      "    3  0.00000000000000E+00 -0.30000000000000E-04  0.00000000000000E+00\r\n";
  EXPECT_EQ(dir.Read("DEFORMf.TXT"), "    3\r\n" + nodes);
  EXPECT_EQ(dir.Read("DEFORM.TXT"), nodes);
}

TEST(ModeFiles, LargeNodeNumbersKeepAllTheirDigits) {
  // A node number past five columns: the wide layout, twelve columns, never
  // the number run into its neighbour.
  TempDir dir;
  {
    RecordWriter out(dir.path(), "lines.txt");
    out.UseWideIntegersFor(1, 123456);
    out.Write(ModeNodeRecord(), {1000, 1.0, 0.0, 0.0});
    out.Write(ModeNodeRecord(), {123456, 1.0, 0.0, 0.0});
    out.Close();
  }
  const std::string text = dir.Read("lines.txt");
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "#MORVIS WIDE INTEGERS I12\r\n");
  const std::string second = text.substr(text.find('\n') + 1);
  EXPECT_EQ(second.substr(0, 13), "        1000 ");
  EXPECT_EQ(second.substr(second.find('\n') + 1, 13), "      123456 ");
  // In the five-column layout the record is refused.
  RecordWriter narrow(dir.path(), "narrow.txt");
  EXPECT_THROW(narrow.Write(ModeNodeRecord(), {123456, 1.0, 0.0, 0.0}), SolverOutputError);
}

TEST(ModeFiles, ModeThatDoesNotFitTheNodesIsRefused) {
  TempDir dir;
  const std::string why = WriteOneMode(dir, {true, false}, std::vector<double>{1, 2, 3, 4});
  EXPECT_NE(why.find("does not fit 2 nodes with 5 unknowns"), std::string::npos) << why;
  EXPECT_EQ(dir.Read("DEFORMf.TXT"), "");
  EXPECT_EQ(dir.Read("DEFORM.TXT"), "");
}

// The 21-column exponent form has two exponent digits; what it cannot show
// is refused with the file's name, never written in another layout.
TEST(EigenFiles, ValuesBeyondTheExchangeFormAreRefusedNamingTheFile) {
  TempDir dir;
  struct Case {
    const char* file;
    std::vector<double> frequencies, vectors;
  };
  const Case cases[] = {
      {"DATA1000.TXT", {2.5e120}, {}},
      {"DATA116.TXT", {1.0}, {1e99}},
      {"DATA116.TXT", {1.0}, {std::numeric_limits<double>::quiet_NaN()}},
  };
  for (const Case& c : cases) {
    EigenStageOutcome outcome;
    outcome.passes_begun = 1;
    EigenPass pass;
    pass.frequencies = c.frequencies;
    pass.vectors = c.vectors;
    outcome.passes = {pass};
    try {
      WriteEigenStageFiles(outcome, 1, dir.path());
      ADD_FAILURE() << "accepted for " << c.file;
    } catch (const SolverOutputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
  // A mode shape likewise.
  try {
    WriteOneMode(dir, {false}, {1e100, 0.0});
    ADD_FAILURE() << "accepted a mode value of 1e100";
  } catch (const SolverOutputError& e) {
    EXPECT_NE(std::string(e.what()).find("DEFORM"), std::string::npos) << e.what();
  }
}

TEST(EigenFiles, PassesFollowEachOtherInAllThreeFiles) {
  TempDir dir;
  EigenStageOutcome outcome;
  outcome.passes_begun = 3;  // the third failed and left nothing
  EigenPass first;
  first.frequencies = {10.0, 20.0};
  first.vectors = {1.0, -1.0, 0.5, 0.25};  // two vectors of two values
  EigenPass second;
  second.frequencies = {30.5};
  second.vectors = {0.0, 2.0};
  outcome.passes = {first, second};

  WriteEigenStageFiles(outcome, 2, dir.path());

  EXPECT_EQ(dir.Read("DATA1000.TXT"),
            " 0.10000000000000D+02\r\n"
            " 0.20000000000000D+02\r\n"
            " 0.30500000000000D+02\r\n");
  EXPECT_EQ(dir.Read("DATA116.TXT"),
            "    2\r\n"
            " 0.10000000000000D+01\r\n"
            "-0.10000000000000D+01\r\n"
            " 0.50000000000000D+00\r\n"
            " 0.25000000000000D+00\r\n"
            "    1\r\n"
            " 0.00000000000000D+00\r\n"
            " 0.20000000000000D+01\r\n");
  EXPECT_EQ(dir.Read("DATA300.TXT"), "    3\r\n");
}

TEST(EigenFiles, PassWithoutVectorsListsFrequenciesButNoModes) {
  TempDir dir;
  EigenPass pass;
  pass.frequencies = {1.0, 2.0};
  {
    ValueColumnWriter data1000(dir.path(), "DATA1000.TXT"), data116(dir.path(), "DATA116.TXT");
    WriteFrequencies(data1000, pass);
    WritePassVectors(data116, pass, 4);
    data1000.Close();
    data116.Close();
  }
  EXPECT_EQ(dir.Read("DATA1000.TXT"), " 0.10000000000000D+01\r\n 0.20000000000000D+01\r\n");
  EXPECT_EQ(dir.Read("DATA116.TXT"), "    0\r\n");
}

}  // namespace
}  // namespace morvis::solvers::modal
