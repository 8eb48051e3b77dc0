#pragma once
// Vector and 3×3 matrix arithmetic on extended reals, for the lists, the area
// polygons and the flat-face triangulation.
#include <array>

#include "kernel/global/point3.h"

namespace morvis {

/// Nine values row by row.
using Matrix3 = std::array<std::array<long double, 3>, 3>;
/// The vector type of the 3-D view: three single-precision values.
using AffineVector = std::array<float, 3>;

/// What lists and surfaces use when they have no triangle to take a normal from.
inline constexpr Point3 kDefaultNormal{0, 0, 0};

Point3 ExtVectorAdd(const Point3& a, const Point3& b);
Point3 ExtVectorSub(const Point3& a, const Point3& b);
long double ExtVectorDot(const Point3& a, const Point3& b);
Point3 ExtVectorCross(const Point3& a, const Point3& b);
long double ExtVectorSquaredLength(const Point3& a);
long double ExtVectorLength(const Point3& a);
/// a scaled to unit length in place; a zero vector throws GeometryError.
void ExtVectorNormalize(Point3& a);
Point3 ExtVectorScale(const Point3& a, long double s);
long double ExtPointDistance(const Point3& a, const Point3& b);
/// Unit normal (P2 − P1) × (P3 − P1); a degenerate triangle throws GeometryError.
Point3 TriangleNormal(const Point3& p1, const Point3& p2, const Point3& p3);
/// The row vector v times M.
Point3 ExtVectorTimesMatrix(const Point3& v, const Matrix3& m);
long double Determinant3x3(const Matrix3& m);
/// M replaced by its inverse when |det| >= 1e-40; otherwise M becomes the
/// identity and the result is false, so that callers can refuse a singular M.
bool Invert3x3(Matrix3& m);
inline constexpr Matrix3 kIdentity3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

AffineVector ExtVectorToAffine(const Point3& a);
Point3 AffineToExtVector(const AffineVector& v);

}  // namespace morvis
