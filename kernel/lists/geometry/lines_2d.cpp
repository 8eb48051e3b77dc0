/*
 * Computes intersections, distances, angles and containment for lines, segments, polygons and
 * triangles. Most line routines first build A, B, C with a unit normal, which makes A·x + B·y + C
 * a signed distance and lets it be compared with a length tolerance. Degenerate input either
 * throws GeometryError or comes back as false, depending on the routine. The functions keep no
 * state of their own; the last one leaves the plane and tests a point against a triangle in space.
 */
#include "kernel/lists/geometry/lines_2d.h"

#include <algorithm>
#include <cmath>

#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/geometry/vector3.h"

namespace morvis {
namespace {

// Whether a point on a segment's line lies within the segment: judged on y,
// or on x when the segment is horizontal; ends included.
bool WithinRange(const Point3& point, const Point3& a, const Point3& b) {
  // The point must already be on the line, as the other coordinate is not checked: (99, 5) passes
  // for the segment (0, 0)-(0, 10).
  if (a.y != b.y) return std::min(a.y, b.y) <= point.y && point.y <= std::max(a.y, b.y);
  return std::min(a.x, b.x) <= point.x && point.x <= std::max(a.x, b.x);
}

}  // namespace

LineCoefficients LineCoefficients2D(const Point3& p1, const Point3& p2) {
  const long double dx = p2.x - p1.x;
  const long double dy = p2.y - p1.y;
  if (dx == 0 && dy == 0) throw GeometryError("Invalid floating point operation: a line through one point");
  LineCoefficients line;
  // Dividing by the larger difference keeps the ratio within ±1 and never divides by zero. For (0,
  // 5) and (4, 8), A = -0.75 and B = 1 scale by 1.25 to -0.6 and 0.8, and C is -4. Swapping the
  // points gives the same A and B, so the normal does not tell the line's direction.
  if (std::fabs(dx) >= std::fabs(dy)) {
    line.A = -dy / dx;
    line.B = 1;
  } else {
    line.A = 1;
    line.B = -dx / dy;
  }
  const long double length = std::sqrt(line.A * line.A + line.B * line.B);
  line.A /= length;
  line.B /= length;
  line.C = -(line.A * p1.x + line.B * p1.y);
  return line;
}

LineCoefficients LineThroughPoint2D(const Point3& p, long double u, long double v) {
  LineCoefficients line;
  // A·x + B·y + C is here the distance times the length of (u, v). A zero direction gives three
  // zeros, which SolveLines2D rejects as parallel.
  line.A = -v;
  line.B = u;
  line.C = -(line.A * p.x + line.B * p.y);
  return line;
}

Point3 SolveLines2D(const LineCoefficients& l1, const LineCoefficients& l2) {
  const long double det = l1.A * l2.B - l2.A * l1.B;
  // Only an exact zero is refused, so nearly parallel lines give a very distant point.
  if (det == 0) throw GeometryError("Division by zero: parallel lines have no intersection");
  return {(l1.B * l2.C - l2.B * l1.C) / det, (l1.C * l2.A - l2.C * l1.A) / det, 0};
}

LineParamIntersection IntersectLinesParam2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  LineParamIntersection r;
  // The cross product of the two directions grows with both lengths, so the tolerance weighs
  // length as well as angle. For (0, 0)-(4, 0) and (1, -1)-(1, 1), den is 8, t is 0.25, u is 0.5
  // and the point is (1, 0). Parameters outside 0..1 mean the point is off that segment; found
  // does not tell.
  const long double den = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  if (std::fabs(den) < GeometryTolerance()) return r;
  r.t = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / den;
  r.u = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / den;
  r.point = {p1.x + r.t * (p2.x - p1.x), p1.y + r.t * (p2.y - p1.y), 0};
  r.found = true;
  return r;
}

SegmentIntersection IntersectSegments2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  SegmentIntersection r;
  const LineCoefficients l1 = LineCoefficients2D(p1, p2);
  const LineCoefficients l2 = LineCoefficients2D(p3, p4);
  // With unit normals this is the sine of the angle between the lines, so the parallel test does
  // not depend on segment length.
  const long double det = l1.A * l2.B - l1.B * l2.A;
  if (std::fabs(det) < GeometryTolerance()) return r;
  r.point.x = (l1.B * l2.C - l2.B * l1.C) / det;
  r.point.y = (l1.C * l2.A - l1.A * l2.C) / det;
  r.found = true;
  r.onSecond = WithinRange(r.point, p3, p4);
  if (r.onSecond) r.onFirst = WithinRange(r.point, p1, p2);
  return r;
}

bool LinesCoincide2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  const LineCoefficients l1 = LineCoefficients2D(p1, p2);
  const LineCoefficients l2 = LineCoefficients2D(p3, p4);
  const long double t = GeometryTolerance();
  // Signed distance of P1 from the second line. One point is enough, since the lines are also
  // required to be parallel.
  const long double side = l2.A * p1.x + l2.B * p1.y + l2.C;
  return std::fabs(l1.A * l2.B - l1.B * l2.A) < t && -t <= side && side <= t;
}

long double Orientation2D(const Point3& a, const Point3& b, const Point3& c) {
  // Twice the signed area of the triangle: A = (1, 0), B = (0, 0), C = (0, 1) gives 1, swapping A
  // and C gives -1, and collinear points give 0.
  return (a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x);
}

void Normalize2D(long double& a, long double& b) {
  const long double length = std::sqrt(a * a + b * b);
  if (length == 0) throw GeometryError("Division by zero: a zero vector has no direction");
  a /= length;
  b /= length;
}

long double SignedAngle2D(const Point3& a, const Point3& b) {
  long double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  Normalize2D(ax, ay);
  Normalize2D(bx, by);
  // Rounding can push the cosine of nearly parallel vectors past ±1.
  const long double cosine = std::clamp(ax * bx + ay * by, -1.0L, 1.0L);
  const long double angle = std::acos(cosine);
  // acos yields only 0..π, so the sign comes from the cross product: (1, 0) to (0, -1) gives -1
  // and hence -π/2. Exactly opposite vectors have a cross product of 0 and give +π.
  return a.x * b.y - a.y * b.x < 0 ? -angle : angle;
}

long double PointLineDistanceExt(const Point3& p, const Point3& a, const Point3& b) {
  if (a.y == b.y) return std::fabs(p.y - b.y);
  if (a.x == b.x) return std::fabs(p.x - b.x);
  const long double x_at_p = b.x + (p.y - b.y) / (a.y - b.y) * (a.x - b.x);  // the line's x at P's height
  const long double y_at_p = b.y + (p.x - b.x) / (a.x - b.x) * (a.y - b.y);  // the line's y at P's x
  const long double dx = std::fabs(p.x - x_at_p);
  const long double dy = std::fabs(p.y - y_at_p);
  const long double hypotenuse = std::sqrt((x_at_p - p.x) * (x_at_p - p.x) + (p.y - y_at_p) * (p.y - y_at_p));
  // Legs times each other over the hypotenuse is the altitude. For the line (0, 0)-(3, 4) and P =
  // (3, 0), the legs are 3 and 4, so the result is 12 / 5 = 2.4. On the line all three are 0, and
  // the test avoids 0 / 0.
  return hypotenuse == 0 ? 0 : dx * dy / hypotenuse;
}

long double PointSegmentDistance2D(const Point3& p, const Point3& a, const Point3& b) {
  const long double dx = b.x - a.x;
  const long double dy = b.y - a.y;
  const long double length2 = dx * dx + dy * dy;
  // Parameter of the foot of the perpendicular, kept on the segment.
  const long double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L);
  // For A = (0, 0), B = (10, 0) and P = (13, 4), the parameter 1.3 is clamped to 1, the foot is B
  // and the distance is 5.
  const long double fx = a.x + t * dx - p.x;
  const long double fy = a.y + t * dy - p.y;
  return std::sqrt(fx * fx + fy * fy);
}

bool IsPointNearSegment(const Point3& a, const Point3& b, int mode, long double x, long double y, long double z,
                        long double tolerance) {
  if (mode == 1 && a.z != z) return false;
  const long double d = PointLineDistanceExt({x, y, 0}, a, b);
  long double x1 = a.x, x2 = b.x, y1 = a.y, y2 = b.y;
  // A vertical or horizontal segment has a box of zero width: widen it.
  if (x1 == x2) {
    x1 -= tolerance;
    x2 += tolerance;
  }
  if (y1 == y2) {
    y1 -= tolerance;
    y2 += tolerance;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The distance is to the endless line, so the box cuts it off at the ends. A slanted segment's
  // box is not widened: for (0, 0)-(10, 10), the point (10.1, 10) is refused even with tolerance
  // 1.
  return d <= tolerance && x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool PointInPolygon(const std::vector<long double>& xs, const std::vector<long double>& ys, long double x,
                    long double y) {
  if (xs.empty() || xs.size() != ys.size()) return false;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is included.
  for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
    // The half-open test also excludes horizontal edges, so the division never meets ys[i] =
    // ys[j]. Only crossings to the right of x count: in the square (0, 0)-(4, 4), the point (1, 1)
    // crosses the edge at x = 4 alone and is inside.
    if (((ys[i] <= y && y < ys[j]) || (ys[j] <= y && y < ys[i])) &&
        x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
      inside = !inside;
  }
  return inside;
}

bool PointInTriangle3D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& q) {
  const Point3 d2 = ExtVectorSub(p2, p1);
  const Point3 d3 = ExtVectorSub(p3, p1);
  Point3 e1 = d2;
  Point3 e2 = d3;
  Point3 n;
  try {
    ExtVectorNormalize(e1);
    ExtVectorNormalize(e2);
    n = ExtVectorCross(e1, e2);
    // n must have unit length for r.z to be a true distance that can be compared with 1e-8.
    ExtVectorNormalize(n);
  } catch (const GeometryError&) {
    return false;  // two corners coincide or all three are collinear
  }
  // Coordinates in the basis (e1, e2, n): V = (|d2|, 0, 0), W = (0, |d3|, 0),
  // and R.z is the signed distance of Q from the plane.
  Matrix3 m{{{e1.x, e1.y, e1.z}, {e2.x, e2.y, e2.z}, {n.x, n.y, n.z}}};
  if (!Invert3x3(m)) return false;
  const Point3 v = ExtVectorTimesMatrix(d2, m);
  const Point3 w = ExtVectorTimesMatrix(d3, m);
  const Point3 r = ExtVectorTimesMatrix(ExtVectorSub(q, p1), m);
  if (std::fabs(r.z) > 1e-8L) return false;
  // Barycentric coordinates of (R.x, R.y) in the triangle (0,0), V, W; the
  // sides count as on the triangle, within the tolerance taken as a length.
  const long double det = v.x * w.y - v.y * w.x;
  if (det == 0) return false;
  const long double s = (r.x * w.y - r.y * w.x) / det;
  const long double t = (v.x * r.y - v.y * r.x) / det;
  // s and t are fractions of the sides, so the tolerance is divided by the longer one. With sides
  // 10 and 2 and tolerance 0.001, eps is 0.0001.
  const long double eps = GeometryTolerance() / std::max(ExtVectorLength(d2), ExtVectorLength(d3));
  // For sides (4, 0) and (0, 2) from the origin, (1, 1) gives 0.25 + 0.5 and is inside, while (3,
  // 1) gives 0.75 + 0.5 and is beyond the third side.
  return s >= -eps && t >= -eps && s + t <= 1 + eps;
}

}  // namespace morvis
