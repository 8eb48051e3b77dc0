// The frequency and mode files, compared with lines written by hand from
// their record layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "solvers/modal/eigen_files.h"
#include "solvers/modal/fortran_fields.h"
#include "solvers/modal/mode_files.h"

namespace morvis::solvers::modal {
namespace {

TEST(FortranFields, ExponentFormAsTheRunTimeWritesIt) {
  struct Case {
    double value;
    int width, decimals;
    char letter;
    const char* text;
  };
  const Case cases[] = {
      {1.5, 21, 14, 'E', " 0.15000000000000E+01"},
      {-0.25, 21, 14, 'E', "-0.25000000000000E+00"},
      {0.0, 21, 14, 'E', " 0.00000000000000E+00"},
      {-0.0, 21, 14, 'E', " 0.00000000000000E+00"},
      {1234.5, 21, 14, 'D', " 0.12345000000000D+04"},
      {0.999999999999999999, 21, 14, 'E', " 0.10000000000000E+01"},  // rounding carries into the exponent
      {0.123456789012345678, 21, 14, 'E', " 0.12345678901235E+00"},
      {6.02e-23, 17, 10, 'D', " 0.6020000000D-22"},
      {1e-100, 21, 14, 'E', " 0.10000000000000E-99"},
      {1e-101, 21, 14, 'E', " 0.00000000000000E+00"},  // below the two-digit exponent: zero
      {-2.5e120, 21, 14, 'E', "-0.25000000000000+121"},  // three digits take the letter's place
      {std::numeric_limits<double>::quiet_NaN(), 21, 14, 'E', "                  NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FortranExponent(c.value, c.width, c.decimals, c.letter), c.text) << c.value;
  EXPECT_EQ(FortranInteger(42, 5), "   42");
  EXPECT_EQ(FortranInteger(123456, 5), "123456");  // wider, never cut
}

TEST(ModeFiles, NodeLinesOfOneModeWithAndWithoutPotential) {
  std::ostringstream deformf, deform;
  const std::vector<bool> has_potential = {false, true, false};
  // u, v of node 1; u, v, fi of node 2; u, v of node 3.
  const std::vector<double> mode = {1.0, -2.0, 0.5, 0.25, 100.0, 0.0, -3e-5};

  EXPECT_EQ(WriteModeShape(deformf, deform, has_potential, mode), "");

  const std::string nodes =
      "    1  0.10000000000000E+01 -0.20000000000000E+01  0.00000000000000E+00\r\n"
      "    2  0.50000000000000E+00  0.25000000000000E+00  0.10000000000000E+03\r\n"
      "    3  0.00000000000000E+00 -0.30000000000000E-04  0.00000000000000E+00\r\n";
  EXPECT_EQ(deformf.str(), "    3\r\n" + nodes);
  EXPECT_EQ(deform.str(), nodes);
}

TEST(ModeFiles, LargeNodeNumbersKeepAllTheirDigits) {
  EXPECT_EQ(ModeNodeLine(1000, 1, 0, 0).substr(0, 6), " 1000 ");
  EXPECT_EQ(ModeNodeLine(123456, 1, 0, 0).substr(0, 7), "123456 ");
}

TEST(ModeFiles, ModeThatDoesNotFitTheNodesIsRefused) {
  std::ostringstream deformf, deform;
  const std::string why = WriteModeShape(deformf, deform, {true, false}, std::vector<double>{1, 2, 3, 4});
  EXPECT_NE(why.find("does not fit 2 nodes with 5 unknowns"), std::string::npos) << why;
  EXPECT_EQ(deformf.str(), "");
  EXPECT_EQ(deform.str(), "");
}

TEST(EigenFiles, PassesFollowEachOtherInAllThreeFiles) {
  EigenStageOutcome outcome;
  outcome.passes_begun = 3;  // the third failed and left nothing
  EigenPass first;
  first.frequencies = {10.0, 20.0};
  first.vectors = {1.0, -1.0, 0.5, 0.25};  // two vectors of two values
  EigenPass second;
  second.frequencies = {30.5};
  second.vectors = {0.0, 2.0};
  outcome.passes = {first, second};
  std::ostringstream data1000, data116, data300;

  WriteEigenStageFiles(outcome, 2, data1000, data116, data300);

  EXPECT_EQ(data1000.str(),
            " 0.10000000000000D+02\r\n"
            " 0.20000000000000D+02\r\n"
            " 0.30500000000000D+02\r\n");
  EXPECT_EQ(data116.str(),
            "    2\r\n"
            " 0.10000000000000D+01\r\n"
            "-0.10000000000000D+01\r\n"
            " 0.50000000000000D+00\r\n"
            " 0.25000000000000D+00\r\n"
            "    1\r\n"
            " 0.00000000000000D+00\r\n"
            " 0.20000000000000D+01\r\n");
  EXPECT_EQ(data300.str(), "    3\r\n");
}

TEST(EigenFiles, PassWithoutVectorsListsFrequenciesButNoModes) {
  EigenPass pass;
  pass.frequencies = {1.0, 2.0};
  std::ostringstream data1000, data116;
  WriteFrequencies(data1000, pass);
  WritePassVectors(data116, pass, 4);
  EXPECT_EQ(data1000.str(), " 0.10000000000000D+01\r\n 0.20000000000000D+01\r\n");
  EXPECT_EQ(data116.str(), "    0\r\n");
}

}  // namespace
}  // namespace morvis::solvers::modal
