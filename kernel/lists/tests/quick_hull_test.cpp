// QuickHull against the hand-worked cases and a brute-force hull.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "kernel/lists/geometry/quick_hull.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::int32_t> Hull(const std::vector<std::pair<long double, long double>>& points) {
  std::vector<long double> x, y;
  for (const auto& [px, py] : points) {
    x.push_back(px);
    y.push_back(py);
  }
  std::vector<std::int32_t> hull{99};
  QuickHull2D(x, y, static_cast<int>(points.size()), hull);
  return hull;
}

TEST(QuickHullTest, HandWorkedCases) {
  EXPECT_THAT(Hull({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5L, 0.5L}}), ElementsAre(0, 3, 2, 1));
  EXPECT_THAT(Hull({{0, 0}, {1, 1}, {2, 2}}), ElementsAre(0, 2));          // collinear
  EXPECT_THAT(Hull({{0, 0}, {5, 5}}), IsEmpty());                          // too few
  EXPECT_THAT(Hull({{0, 0}, {2, 0}, {1, 0}, {1, 2}}), ElementsAre(0, 3, 1));  // (1, 0) on an edge
  EXPECT_THAT(Hull({{0, 3}, {0, 1}, {2, 2}}), ElementsAre(1, 0, 2));       // equal least x: lower y starts
  EXPECT_THAT(Hull({{1, 1}, {1, 1}, {1, 1}}), ElementsAre(0));             // one place
}

TEST(QuickHullTest, TooManyPointsAskedForIsRefused) {
  std::vector<std::int32_t> hull;
  EXPECT_THROW(QuickHull2D({0, 1, 2}, {0, 1}, 3, hull), std::invalid_argument);
}

// A point set's hull corners by brute force: i and j are corners when every
// other point lies to the right of i -> j or on the segment between them
// (a collinear point beyond them would be the corner instead). Compared as a
// set; the clockwise order is checked separately.
std::set<std::int32_t> BruteHull(const std::vector<long double>& x, const std::vector<long double>& y) {
  const int n = static_cast<int>(x.size());
  std::set<std::int32_t> corners;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j || (x[i] == x[j] && y[i] == y[j])) continue;
      bool all_right = true;
      for (int k = 0; k < n && all_right; ++k) {
        const long double o = (x[j] - x[i]) * (y[k] - y[i]) - (y[j] - y[i]) * (x[k] - x[i]);
        const bool between = std::min(x[i], x[j]) <= x[k] && x[k] <= std::max(x[i], x[j]) &&
                             std::min(y[i], y[j]) <= y[k] && y[k] <= std::max(y[i], y[j]);
        if (o > 0 || (o == 0 && !between)) all_right = false;
      }
      if (all_right) {
        corners.insert(i);
        corners.insert(j);
      }
    }
  return corners;
}

TEST(QuickHullTest, AgreesWithBruteForceOnRandomSets) {
  std::mt19937 random(3);
  for (int round = 0; round < 60; ++round) {
    const int n = 3 + round % 40;
    std::uniform_int_distribution<int> coordinate(0, round % 2 ? 8 : 1000);  // small grids force collinear points
    std::vector<long double> x(n), y(n);
    std::set<std::pair<long double, long double>> seen;
    for (int i = 0; i < n; ++i) {
      do {
        x[i] = coordinate(random);
        y[i] = coordinate(random);
      } while (!seen.insert({x[i], y[i]}).second);
    }
    std::vector<std::int32_t> hull;
    QuickHull2D(x, y, n, hull);
    const std::set<std::int32_t> brute = BruteHull(x, y);
    EXPECT_EQ(std::set<std::int32_t>(hull.begin(), hull.end()), brute) << round;
    EXPECT_EQ(hull.size(), brute.size()) << round;
    // Clockwise: every consecutive triple turns right.
    for (size_t k = 0; hull.size() >= 3 && k < hull.size(); ++k) {
      const auto a = hull[k], b = hull[(k + 1) % hull.size()], c = hull[(k + 2) % hull.size()];
      EXPECT_LT((x[b] - x[a]) * (y[c] - y[a]) - (y[b] - y[a]) * (x[c] - x[a]), 0) << round;
    }
  }
}

}  // namespace
}  // namespace morvis
