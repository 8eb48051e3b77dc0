/*
 * Sorts out how two collinear segments overlap by comparing one coordinate of their ends, with
 * range_side set before each group of conditions is tried, so that it names the group that held.
 */
#include "kernel/polygons/segment_ranges.h"

namespace morvis {
namespace {

// The coordinate the tests compare: x, or y for a vertical AB.
struct Ranges {
  long double a, b, c, d;
};

Ranges Coordinates(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  if (a.x == b.x) return {a.y, b.y, c.y, d.y};
  return {a.x, b.x, c.x, d.x};
}

}  // namespace

bool SegmentContainsSegment(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side) {
  const Ranges r = Coordinates(a, b, c, d);
  range_side = 1;
  // Both comparisons are strict: with A=0, B=10, C=2, D=5 this holds, while C=0 fails and is left
  // to SegmentsOverlapAtEnd.
  if (r.a < r.c && r.d < r.b) return true;
  range_side = 2;
  return r.c < r.a && r.b < r.d;
}

bool SegmentsOverlapPartly(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side) {
  const Ranges r = Coordinates(a, b, c, d);
  range_side = 1;
  if (r.a < r.c && r.c < r.b && r.b < r.d) return true;
  range_side = 2;
  return r.c < r.a && r.a < r.d && r.d < r.b;
}

bool SegmentsOverlapAtEnd(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side) {
  const Ranges r = Coordinates(a, b, c, d);
  range_side = 1;
  if (r.c == r.a && r.a < r.b && r.b < r.d) return true;
  range_side = 2;
  if (r.c == r.a && r.c < r.d && r.d < r.b) return true;
  // The mirrored cases count for the same two sides.
  range_side = 1;
  // Here CD runs against AB: A=0, B=10, C=4, D=0 gives side 1.
  if (r.d == r.a && r.d < r.c && r.c < r.b) return true;
  range_side = 2;
  return r.c == r.b && r.b < r.a && r.a < r.d;
}

}  // namespace morvis
