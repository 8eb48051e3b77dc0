#pragma once
// Principal values of a strain or stress at a point.
//
// The in-plane pair of the symmetric tensor [[a, d], [d, b]] (d the tensor
// shear) are its eigenvalues
//   P+- = ((a + b) +- sqrt((a - b)^2 + 4 d^2)) / 2,
// a template over the scalar. The axisymmetric tensor has the hoop value as
// its third principal value; the three are sorted in descending order
// (MAXZN), and the intensities are
//   X_i = X1 - X3,  X_e = sqrt(((X1 - X2)^2 + (X2 - X3)^2 + (X1 - X3)^2) / 2)
// (von Mises form of the principal values). The plane programs have two
// values: X_i = X1 - X2, X_e = sqrt((X1 - X2)^2 / 2).
#include <cmath>
#include <type_traits>

namespace morvis::field {

template <class T>
void PrincipalPair(T a, T b, T d, T& plus, T& minus) {
  T root;
  if constexpr (std::is_floating_point_v<T>) {
    root = std::hypot(a - b, 2 * d);  // no overflow of the squares
  } else {
    using std::sqrt;
    root = sqrt((a - b) * (a - b) + T(4) * d * d);
  }
  plus = (a + b + root) / T(2);
  minus = (a + b - root) / T(2);
}

/// Sorts x[0..2] into descending order, swapping neighbours only when the
/// later one is strictly greater.
void MAXZN(double x[3]);

/// Axisymmetric: out = X1, X2, X3, X_i, X_e from the in-plane a, b, d and the
/// hoop value.
void AxisymmetricPrincipalValues(double a, double b, double d, double hoop, double out[5]);
/// Plane: out = X1, X2, X_i, X_e.
void PlanePrincipalValues(double a, double b, double d, double out[4]);

}  // namespace morvis::field
