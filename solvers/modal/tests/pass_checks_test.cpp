// The two guards of a Lanczos pass that no well-behaved run reaches: the
// range check on the 1-based work positions dsaupd hands back (IPNTR), and
// the refusal of eigenvalues or eigenvectors that are not finite numbers.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "solvers/common/exchange/one_based.h"
#include "solvers/modal/lanczos_pass.h"

namespace morvis::solvers::modal::testing {
namespace {

constexpr int kN = 7;  // unknowns; WORKD holds 3 N values

// A vector of N = 7 values must end within the 21 entries, so starts 1 to 15 are valid: 15 ends on
// entry 21, while 16 would need entry 22. A start need not fall on a multiple of N, as position 5
// shows. With the largest int, a check that added N to the position would overflow.
TEST(LanczosPassChecks, WorkPositionsAreOneBasedAndInsideWorkd) {
  struct Case {
    const char* what;
    int position;  // IPNTR(k)
    bool inside;
  };
  const Case cases[] = {
      {"first vector", 1, true},
      {"second vector", kN + 1, true},
      {"last vector, ending on the last entry", 2 * kN + 1, true},
      {"a vector starting between two", 5, true},
      {"0: a 0-based first position", 0, false},
      {"negative", -3, false},
      {"one past the last vector", 2 * kN + 2, false},
      {"just past the end", 3 * kN + 1, false},
      {"far outside", std::numeric_limits<int>::max(), false},
  };
  std::vector<double> workd(3 * kN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k : {1, 2, 3}) {
      std::array<int, 11> ipntr{};
      // The other entries get the valid position 1, so a refusal can come from entry k alone.
      ipntr.fill(1);
      OneBased(ipntr, k) = c.position;
      if (c.inside) {
        // The 1-based position becomes a 0-based offset: position 8 is workd.data() + 7.
        EXPECT_EQ(ArpackWorkVector(workd, ipntr, k, kN), workd.data() + (c.position - 1)) << "IPNTR(" << k << ")";
      } else {
        // Caught by hand so that the message can be examined. It must give the bad position and
        // its entry, such as "position 16 (IPNTR(3))", and the size of WORKD, which is 21 as long
        // as kN is 7.
        try {
          ArpackWorkVector(workd, ipntr, k, kN);
          ADD_FAILURE() << "IPNTR(" << k << ") = " << c.position << " was accepted";
        } catch (const std::runtime_error& e) {
          const std::string message = e.what();
          EXPECT_NE(message.find("position " + std::to_string(c.position) + " (IPNTR(" + std::to_string(k) + "))"),
                    std::string::npos) << message;
          EXPECT_NE(message.find("its 21 entries"), std::string::npos) << message;
        }
      }
    }
  }
}

TEST(LanczosPassChecks, ReadsThePositionOfTheVectorAsked) {
  // IPNTR(1..3) point at three different vectors; each k reads its own.
  std::vector<double> workd(3 * kN);
  // Each entry holds its own 1-based position, so the value read through the returned pointer
  // tells where it points.
  for (size_t i = 0; i < workd.size(); ++i) workd[i] = static_cast<double>(i + 1);
  // The starts are 15, 1 and 8, deliberately out of order, so reading the wrong entry gives a
  // wrong value.
  const std::array<int, 11> ipntr{2 * kN + 1, 1, kN + 1};
  EXPECT_EQ(*ArpackWorkVector(workd, ipntr, 1, kN), 2 * kN + 1.0);
  EXPECT_EQ(*ArpackWorkVector(workd, ipntr, 2, kN), 1.0);
  EXPECT_EQ(*ArpackWorkVector(workd, ipntr, 3, kN), kN + 1.0);
}

TEST(LanczosPassChecks, NonFiniteEigenpairsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double big = std::numeric_limits<double>::max();
  // The smallest subnormal and the largest double are still finite, so the check may refuse
  // neither for its size.
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* what;
    std::vector<double> eigenvalues, vectors;
    bool finite;
  };
  // Empty lists count as finite, so a pass without vectors or without converged values is not
  // refused. Bad entries stand at the start, middle and end, and in either list, so a check that
  // stops early or skips the vectors fails.
  const Case cases[] = {
      {"ordinary pairs", {-2.5, 0.0, 3e12}, {1, -1, 0.5, 0, 2, 4}, true},
      {"extremes that are still numbers", {-big, tiny, big}, {big, -tiny}, true},
      {"no vectors wanted", {1, 2}, {}, true},
      {"nothing converged", {}, {}, true},
      {"NaN eigenvalue", {1, nan, 3}, {1, 1, 1}, false},
      {"infinite eigenvalue", {1, 2, inf}, {1, 1, 1}, false},
      {"minus infinity, values only", {-inf}, {}, false},
      {"NaN in the last vector entry", {1, 2}, {1, 2, 3, nan}, false},
      {"infinite vector entry", {1}, {-inf, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PairsAreFinite(c.eigenvalues, c.vectors), c.finite);
  }
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
