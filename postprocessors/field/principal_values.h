#pragma once
// Principal values of a strain or stress at a point, over a real or complex
// scalar (scalar_values.h).
//
// The in-plane pair of the symmetric tensor [[a, d], [d, b]] (d the tensor
// shear) are its eigenvalues
//   P+- = ((a + b) +- sqrt((a - b)^2 + 4 d^2)) / 2.
// The axisymmetric tensor has the hoop value as its third principal value;
// the three are sorted by descending real part (MAXZN), and the intensities
// are
//   X_i = X1 - X3,  X_e = sqrt(((X1 - X2)^2 + (X2 - X3)^2 + (X1 - X3)^2) / 2)
// (von Mises form of the principal values). The plane programs have two
// values: X_i = X1 - X2, X_e = sqrt((X1 - X2)^2 / 2).
#include <type_traits>
#include <utility>

#include "postprocessors/field/scalar_values.h"

namespace morvis::field {

template <class T>
void PrincipalPair(T a, T b, T d, T& plus, T& minus) {
  T root;
  if constexpr (std::is_floating_point_v<T>) {
    root = std::hypot(a - b, 2 * d);  // no overflow of the squares
  } else {
    root = PrincipalRoot((a - b) * (a - b) + T(4) * d * d);
  }
  plus = (a + b + root) / T(2);
  minus = (a + b - root) / T(2);
}

/// Sorts x[0..2] by descending real part, swapping neighbours only when the
/// later one's real part is strictly greater (equal real parts keep their
/// order; a real part that is not a number is never swapped, so the sort
/// ends).
template <class T>
void MAXZN(T x[3]) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i < 2 && !swapped; ++i)
      if (RealPart(x[i + 1]) > RealPart(x[i])) {
        std::swap(x[i], x[i + 1]);
        swapped = true;
      }
  }
}

/// Axisymmetric: out = X1, X2, X3, X_i, X_e from the in-plane a, b, d and the
/// hoop value.
template <class T>
void AxisymmetricPrincipalValues(std::type_identity_t<T> a, std::type_identity_t<T> b, std::type_identity_t<T> d,
                                 std::type_identity_t<T> hoop, T out[5]) {
  T x[3];
  PrincipalPair<T>(a, b, d, x[0], x[1]);
  x[2] = hoop;
  MAXZN<T>(x);
  const T d12 = x[0] - x[1], d23 = x[1] - x[2], d13 = x[0] - x[2];
  out[0] = x[0];
  out[1] = x[1];
  out[2] = x[2];
  out[3] = d13;
  out[4] = PrincipalRoot((d12 * d12 + d23 * d23 + d13 * d13) / T(2));
}

/// Plane: out = X1, X2, X_i, X_e.
template <class T>
void PlanePrincipalValues(std::type_identity_t<T> a, std::type_identity_t<T> b, std::type_identity_t<T> d, T out[4]) {
  PrincipalPair<T>(a, b, d, out[0], out[1]);
  const T d12 = out[0] - out[1];
  out[2] = d12;
  out[3] = PrincipalRoot(d12 * d12 / T(2));
}

}  // namespace morvis::field
