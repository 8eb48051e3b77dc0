// Geometry the mesher cannot resolve is refused before it runs: coordinates
// whose fourth power leaves the double range, and points closer together
// than the model's size lets double precision tell apart. tri_main crashed
// inside Triangle on such files; now it refuses them with the points named.
#include "preprocessing/triangle/mesher_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "preprocessing/triangle/tests/triangle_test_support.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Points = std::vector<std::array<double, 2>>;

// A 10 x 10 square with one more point at p.
Points SquareWith(std::array<double, 2> p) { return {{0, 0}, {10, 0}, {10, 10}, {0, 10}, p}; }

TEST(MesherGeometry, WhatTheMesherCannotResolveIsRefused) {
  struct Case {
    const char* what;
    Points points;
    const char* message_part;  // nullptr: accepted
  };
  const Case cases[] = {
      {"square", SquareWith({5, 5}), nullptr},
      {"a point on a corner again (the mesher's duplicate)", SquareWith({10, 10}), nullptr},
      {"a thin strip, 1e-11 of the size", SquareWith({0, 1e-10}), nullptr},
      {"a sliver below 1e-12 of the size", SquareWith({0, 1e-12}), "отстоят друг от друга"},
      {"points 1e-308 apart", {{0, 0}, {1e-308, 0}, {0, 1e-308}}, "отстоят друг от друга"},
      {"a model 1e-70 across", {{0, 0}, {1e-70, 0}, {0, 1e-70}}, "отстоят друг от друга"},
      {"a point at 1e308", SquareWith({1e308, 5}), "дальше"},
      {"a model 1e50 across", {{0, 0}, {1e50, 0}, {0, 1e50}}, nullptr},
      {"two points 2e60 apart", {{-1e60, 0}, {1e60, 0}, {0, 1}}, "Размер модели"},
      {"not a number", SquareWith({NAN, 5}), "дальше"},
      {"infinity", SquareWith({5, -INFINITY}), "дальше"},
  };
  for (const Case& c : cases) {
    const std::string why = CheckMesherGeometry(c.points);
    if (c.message_part == nullptr)
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.message_part), std::string::npos) << c.what << ": " << why;
  }
  // The close pair is named by its coordinates.
  EXPECT_NE(CheckMesherGeometry(SquareWith({0, 1e-12})).find("(0; 1E-12)"), std::string::npos)
      << CheckMesherGeometry(SquareWith({0, 1e-12}));
}

TEST(MesherGeometry, TheClosestPairIsFoundAmongManyPoints) {
  // 20 000 random points in a 1000 x 1000 square and one pair planted 1e-10
  // apart somewhere inside: found by the sweep, as a comparison of every pair
  // would find it.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(0, 1000);
  Points points;
  for (int k = 0; k < 20000; ++k) points.push_back({coordinate(random), coordinate(random)});
  EXPECT_EQ(CheckMesherGeometry(points), "");
  points.push_back({points[12345][0] + 1e-10, points[12345][1]});
  EXPECT_NE(CheckMesherGeometry(points).find("отстоят"), std::string::npos);
}

TEST(MesherGeometry, TriMainRefusesSuchAFileInsteadOfCrashing) {
  struct Case {
    const char* what;
    PlanarGraph graph;
  };
  PlanarGraph far = testing::Square10(1);
  far.points[2] = {1e308L, 1e308L};
  PlanarGraph close = testing::Square10(1);
  close.points[1] = {1e-308L, 0};
  close.points[2] = {1e-308L, 1e-308L};
  close.points[3] = {0, 1e-308L};
  close.regions[0].x = 5e-309L;
  close.regions[0].y = 5e-309L;
  for (const Case& c : {Case{"at 1e308", far}, Case{"1e-308 apart", close}}) {
    testing::TempDir dir;
    testing::WriteExchange(dir.path(), "-p-q-A-e", c.graph);
    const testing::Meshed meshed = testing::RunAndRead(dir.path());
    EXPECT_FALSE(meshed.run.ok) << c.what;
    EXPECT_NE(meshed.run.message.find("(код 1)"), std::string::npos) << c.what << ": " << meshed.run.message;
    EXPECT_NE(meshed.run.message.find("триангулятор"), std::string::npos) << c.what << ": " << meshed.run.message;
    EXPECT_FALSE(fs::exists(dir / "a_poly.ele")) << c.what;
  }
}

}  // namespace
}  // namespace morvis
