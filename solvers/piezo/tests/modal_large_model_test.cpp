// modalaxi on a model beyond the fixed capacities of old: more than 5000
// free mechanical equations (the leading dimension of the Lanczos basis) and
// an envelope whose row pointers pass 99 999 (the five columns of "(I5)").
// The pointers must reach DATA107.TXT whole, one to a line, and come back
// unchanged; the frequencies must still be those of the closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/piezo/tests/modal_fixture.h"
#include "solvers/common/testing/program_run.h"

namespace morvis::solvers::piezo::testing {
namespace {

using morvis::testing::TempDir;
using std::numbers::pi;
using morvis::solvers::testing::FileLines;

class ModalaxiLargeModel : public OnBothEngines {};
INSTANTIATE_TEST_SUITE_P(BothEngines, ModalaxiLargeModel, ::testing::ValuesIn(kBothEngines), EngineParameterName);

TEST_P(ModalaxiLargeModel, FreeFreeRodBeyondTheOldCapacities) {
  // Three cells across the radius, 220 along the length: 13 free mechanical
  // equations per row of nodes (u = 0 on the axis), 441 rows. With nu = 0
  // the longitudinal modes are exactly one-dimensional, omega_n = n pi c / L,
  // and the lateral ones lie far above them in so slender a rod.
  TempDir dir;
  Rod(kRadius, kLength, 3, 220, ElasticRodRegion(kYoung, kDensity)).Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 4});

  RunModalaxi(dir.path());

  // DATA100.TXT: the number of equations, then NMECH in the first five columns.
  const std::vector<std::string> counts = FileLines(dir.path() / "DATA100.TXT");
  ASSERT_GE(counts.size(), 2u);
  const int equations = std::stoi(counts[0]);
  EXPECT_GT(std::stoi(counts[1].substr(0, 5)), 5000) << counts[1];

  // DATA107.TXT: NEQNS + 1 pointers, one to a line, right-aligned in five
  // columns while they fit and written whole beyond. (The program's eigen
  // stage reads them back: a pointer cut or misread would break the envelope
  // and the frequencies below.)
  const std::vector<std::string> lines = FileLines(dir.path() / "DATA107.TXT");
  ASSERT_EQ(lines.size(), static_cast<size_t>(equations) + 1);
  long long previous = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const long long x = std::stoll(lines[i]);
    std::string whole = std::to_string(x);
    if (whole.size() < 5) whole.insert(0, 5 - whole.size(), ' ');
    ASSERT_EQ(lines[i], whole) << "pointer " << i + 1;
    if (i == 0) {
      ASSERT_EQ(x, 1);
    } else {
      ASSERT_GE(x, previous) << "pointer " << i + 1;
      ASSERT_LT(x - previous, static_cast<long long>(i)) << "row " << i << " reaches past column 1";
    }
    previous = x;
  }
  EXPECT_GT(previous, 99999) << "the last pointers need six columns";
  // The values, written from the matrices and not from the pointers: the
  // last pointer minus 1 entries and two closing ones, for K and for M.
  std::ifstream values(dir.path() / "DATA108.TXT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(values)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * (previous + 1));

  const std::vector<double> w = ReadFrequencies(dir.path());
  ASSERT_EQ(w.size(), 4u);
  const double c = std::sqrt(kYoung / kDensity);
  EXPECT_LT(w[0], 1e-4 * pi * c / kLength) << "rigid-body mode";
  for (int n = 1; n <= 3; ++n) {
    const double exact = n * pi * c / kLength;
    EXPECT_NEAR(w[static_cast<size_t>(n)], exact, 1e-6 * exact) << "mode " << n;
  }
  // Mode 1 at every one of the nodes: u_z = a cos(pi z / L), u_r = 0.
  const auto nodes = ReadNodes(dir.path());
  const std::vector<Mode> modes = ReadModes(dir.path());
  ASSERT_EQ(modes.size(), 4u);
  const Mode& first = modes[1];
  ASSERT_EQ(first.size(), nodes.size());
  const double a = first[0][1] / std::cos(pi * nodes[0][1] / kLength);
  for (size_t n = 0; n < nodes.size(); ++n) {
    EXPECT_NEAR(first[n][1], a * std::cos(pi * nodes[n][1] / kLength), 1e-6 * std::fabs(a)) << "node " << n + 1;
    EXPECT_NEAR(first[n][0], 0.0, 1e-4 * std::fabs(a)) << "node " << n + 1;
  }
}

}  // namespace
}  // namespace morvis::solvers::piezo::testing
