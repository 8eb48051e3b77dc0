#pragma once
// Two-dimensional line routines on extended reals (x and y of Point3; points
// they make get z = 0 unless said otherwise), the point-in-polygon and
// point-on-triangle tests. Tolerances are the program-wide one unless a
// routine takes its own.
#include <vector>

#include "kernel/global/point3.h"

namespace morvis {

/// A·x + B·y + C = 0 with (A, B) a unit normal.
struct LineCoefficients {
  long double A = 0;
  long double B = 0;
  long double C = 0;
};

/// The line through P1 and P2; P1 = P2 throws GeometryError.
LineCoefficients LineCoefficients2D(const Point3& p1, const Point3& p2);
/// The line through P with direction (U, V): A = −V, B = U (not normalised).
LineCoefficients LineThroughPoint2D(const Point3& p, long double u, long double v);
/// Intersection of two lines; parallel lines throw GeometryError.
Point3 SolveLines2D(const LineCoefficients& l1, const LineCoefficients& l2);

struct LineParamIntersection {
  bool found = false;
  long double t = 0;  // position along P1 -> P2
  long double u = 0;  // position along P3 -> P4
  Point3 point;
};
/// Intersection of lines P1P2 and P3P4 by parameters; lines closer to parallel
/// than the tolerance give found = false and the origin.
LineParamIntersection IntersectLinesParam2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4);

struct SegmentIntersection {
  bool found = false;     // the lines meet (not parallel within the tolerance)
  Point3 point;           // z untouched (0)
  bool onSecond = false;  // the point lies within the range of P3P4
  bool onFirst = false;   // ... and within that of P1P2 (tested only when onSecond)
};
/// Segments P1P2 and P3P4. "Within the range" is judged on y, or on x for a
/// horizontal segment, ends included. A degenerate segment throws GeometryError.
SegmentIntersection IntersectSegments2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4);

/// The lines are parallel and P1 lies on the second one, within the tolerance.
bool LinesCoincide2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4);

/// (A.x − B.x)(C.y − B.y) − (A.y − B.y)(C.x − B.x).
long double Orientation2D(const Point3& a, const Point3& b, const Point3& c);
/// Divides (a, b) by its length in place; a zero pair throws GeometryError.
void Normalize2D(long double& a, long double& b);
/// Angle between two 2-D vectors in radians, negative when b turns clockwise
/// from a. Nearly parallel vectors give 0 or ±π, never NaN; a zero vector
/// throws GeometryError.
long double SignedAngle2D(const Point3& a, const Point3& b);

/// Distance of P from the line through A and B. A horizontal line (A.y = B.y,
/// also A = B) gives |P.y − B.y|, a vertical one |P.x − B.x|; otherwise the
/// altitude of the right triangle that the line cuts off the axis lines
/// through P.
long double PointLineDistanceExt(const Point3& p, const Point3& a, const Point3& b);
/// Euclidean distance of P from the closed segment AB in the x-y plane (from
/// A when the segment is a point).
long double PointSegmentDistance2D(const Point3& p, const Point3& a, const Point3& b);
/// P = (x, y) within `tolerance` of the segment AB: near its line and inside
/// its box (widened by the tolerance for vertical and horizontal segments). In
/// mode 1 A.z must equal z.
bool IsPointNearSegment(const Point3& a, const Point3& b, int mode, long double x, long double y, long double z,
                        long double tolerance);

/// Even-odd crossing test of (x, y) against the polygon of vertices
/// (xs[i], ys[i]). Each edge counts half-open in y, so a ray through a vertex
/// counts it once when the polygon crosses there and not at all when it only
/// touches. Arrays of different or zero length give false.
bool PointInPolygon(const std::vector<long double>& xs, const std::vector<long double>& ys, long double x,
                    long double y);

/// Q lies on the triangle P1P2P3: within 1e-8 of its plane and inside it or on
/// its sides (within the tolerance, in the triangle's own coordinates). A
/// degenerate triangle has no inside: false.
bool PointInTriangle3D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& q);

}  // namespace morvis
