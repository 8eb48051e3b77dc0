#pragma once
// The linear fit that turns Gauss-point values into nodal values: the plane
// q = alpha r + beta z + gamma through the values q at the three Gauss points
// of an element, evaluated at the element's six nodes where they lie.
//
// Solved by Cramer's rule (DET) in coordinates taken from the first Gauss
// point: the plane is the same, but the determinants no longer lose digits to
// an element that lies far from the origin compared with its size. Templates
// over the scalar of the values (real, or complex for a harmonic solution);
// coordinates are real.
namespace morvis::field {

/// Determinant of the 3 x 3 matrix whose columns are a, b and c (0-based).
template <class T>
T DET(const T a[3], const T b[3], const T c[3]) {
  return a[0] * b[1] * c[2] + c[0] * a[1] * b[2] + b[0] * c[1] * a[2] - a[2] * b[1] * c[0] - b[2] * a[0] * c[1] -
         a[1] * c[2] * b[0];
}

/// rg, zg: the Gauss points (0-based); q: the values there; r, z: the nodes
/// (1..6); out(1..6): the fitted plane at the nodes. The Gauss points of a
/// triangle of non-zero area are never collinear.
template <class T>
void SISTEM(const double rg[3], const double zg[3], const T q[3], const double r[7], const double z[7], T out[7]) {
  const T one[3] = {T(1), T(1), T(1)};
  T dr[3], dz[3];
  for (int i = 0; i < 3; ++i) {
    dr[i] = T(rg[i] - rg[0]);
    dz[i] = T(zg[i] - zg[0]);
  }
  const T D = DET(dr, dz, one);
  const T alpha = DET(q, dz, one) / D;
  const T beta = DET(dr, q, one) / D;
  const T gamma = DET(dr, dz, q) / D;
  for (int l = 1; l <= 6; ++l) out[l] = T(r[l] - rg[0]) * alpha + T(z[l] - zg[0]) * beta + gamma;
}

}  // namespace morvis::field
