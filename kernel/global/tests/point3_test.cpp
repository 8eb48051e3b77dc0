/*
 * Runs a table of line pairs through IntersectLines2D, covering its sloped, mixed and
 * axis-parallel branches and the inputs that have no single intersection.
 */
#include "kernel/global/point3.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

struct Case {
  const char* what;
  Point3 a, b, c, d;
  std::optional<Point3> expected;
};

TEST(IntersectLines2D, MeetingAndParallelLines) {
  // In the first case k1 = 1 and k2 = -1, so x = (2 + 2 - 2 + 0) / 2 = 1; z is 5 because A alone
  // has that height.
  const Case cases[] = {
      {"y=x and y=-x+2", {0, 0, 5}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, Point3{1, 1, 5}},
      {"x=3 and y=2x (second form)", {3, 0, 0}, {3, 1, 0}, {0, 0, 0}, {1, 2, 0}, Point3{3, 6, 0}},
      {"horizontal AB, vertical CD", {0, 4, 0}, {1, 4, 0}, {7, 0, 0}, {7, 1, 0}, Point3{7, 4, 0}},
      {"vertical AB, horizontal CD", {-2, 0, 0}, {-2, 1, 0}, {0, 3, 0}, {5, 3, 0}, Point3{-2, 3, 0}},
      {"parallel slopes", {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, std::nullopt},
      {"coinciding", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, std::nullopt},
      {"two verticals", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, std::nullopt},
      {"two horizontals", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, std::nullopt},
      {"AB is a point", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 5, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto p = IntersectLines2D(c.a, c.b, c.c, c.d);
    ASSERT_EQ(p.has_value(), c.expected.has_value()) << c.what;
    if (p) {
      // Exact comparison holds here because these small inputs produce slopes and quotients
      // without rounding.
      EXPECT_EQ(*p, *c.expected) << c.what;
    }
  }
}

}  // namespace
}  // namespace morvis
