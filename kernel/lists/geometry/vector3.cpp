/*
 * Component-wise arithmetic on extended-precision points, with the larger operations built from
 * the smaller ones: length comes from the dot product, distance from subtraction and length, and a
 * triangle normal from two differences, a cross product and normalization. Except for
 * normalization and inversion, which rewrite their argument, the functions return new values.
 * Nothing is shared between calls.
 */
#include "kernel/lists/geometry/vector3.h"

#include <cmath>

#include "kernel/lists/geometry/geometry_error.h"

namespace morvis {

Point3 ExtVectorAdd(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Point3 ExtVectorSub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

long double ExtVectorDot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point3 ExtVectorCross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

long double ExtVectorSquaredLength(const Point3& a) { return ExtVectorDot(a, a); }

long double ExtVectorLength(const Point3& a) { return std::sqrt(ExtVectorSquaredLength(a)); }

void ExtVectorNormalize(Point3& a) {
  const long double length = ExtVectorLength(a);
  // An infinite or NaN length throws as well, and the vector keeps its old value because the
  // assignment comes after this test.
  if (length == 0 || !std::isfinite(length)) throw GeometryError("Division by zero: a zero vector has no direction");
  a = ExtVectorScale(a, 1 / length);
}

Point3 ExtVectorScale(const Point3& a, long double s) { return {a.x * s, a.y * s, a.z * s}; }

long double ExtPointDistance(const Point3& a, const Point3& b) { return ExtVectorLength(ExtVectorSub(a, b)); }

Point3 TriangleNormal(const Point3& p1, const Point3& p2, const Point3& p3) {
  // The order of the corners fixes the sign: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping
  // the last two gives (0,0,-1).
  Point3 n = ExtVectorCross(ExtVectorSub(p2, p1), ExtVectorSub(p3, p1));
  ExtVectorNormalize(n);
  return n;
}

Point3 ExtVectorTimesMatrix(const Point3& v, const Matrix3& m) {
  Point3 r;
  // Each result component runs down a column of m, so the rows of m are the images of the unit
  // vectors.
  r.x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0];
  r.y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1];
  r.z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2];
  return r;
}

long double Determinant3x3(const Matrix3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool Invert3x3(Matrix3& m) {
  // The threshold is held in single precision, as the routine always had it.
  constexpr long double kSingular = static_cast<long double>(1e-40f);
  const long double det = Determinant3x3(m);
  // Written as a negated >= so that a NaN determinant also counts as singular.
  if (!(std::fabs(det) >= kSingular)) {
    m = kIdentity3;
    return false;
  }
  const long double s = 1 / det;
  // Built apart from m, since each cofactor still needs the old elements. For the diagonal 2, 4, 5
  // the determinant is 40 and inv[0][0] = 20/40 = 0.5.
  Matrix3 inv;  // adjugate (transposed cofactors) times 1/det
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * s;
  inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * s;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * s;
  inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * s;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * s;
  inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * s;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * s;
  inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * s;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * s;
  m = inv;
  return true;
}

// Narrowing to float drops digits, so converting there and back need not return the same point.
AffineVector ExtVectorToAffine(const Point3& a) {
  return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)};
}

Point3 AffineToExtVector(const AffineVector& v) { return {v[0], v[1], v[2]}; }

}  // namespace morvis
