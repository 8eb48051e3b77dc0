#pragma once
// What the field passes need of their scalar: a real value (a static or modal
// solution) or a complex amplitude (a harmonic one, real part first). Every
// formula of the passes is written once over T and reads the same in both.
//
// PrincipalRoot is the square root the formulas mean: for a real argument the
// ordinary root; for a complex one the principal root (real part not
// negative) with, on the negative real axis, the root of positive imaginary
// part whatever the sign of the argument's zero imaginary part. std::sqrt
// follows the sign of that zero and gives -2i for -4 - 0i, where an
// imaginary part that only lost its sign by rounding must not turn a root
// round.
#include <cmath>
#include <complex>

namespace morvis::field {

using Complex = std::complex<double>;

inline double RealPart(double x) { return x; }
inline double RealPart(const Complex& z) { return z.real(); }

/// Modulus: |x|, or sqrt(Re^2 + Im^2) without overflow of the squares.
inline double Modulus(double x) { return std::fabs(x); }
inline double Modulus(const Complex& z) { return std::hypot(z.real(), z.imag()); }

inline bool IsFiniteValue(double x) { return std::isfinite(x); }
inline bool IsFiniteValue(const Complex& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

inline double PrincipalRoot(double x) { return std::sqrt(x); }

/// With w = sqrt((|Re z| + |z|) / 2): (w, Im z / 2w) when Re z >= 0, else
/// (|Im z| / 2w, +-w), the sign that of Im z and + for a zero of either sign.
inline Complex PrincipalRoot(const Complex& z) {
  const double x = z.real(), y = z.imag();
  if (x == 0 && y == 0) return {0, 0};
  const double w = std::sqrt((std::fabs(x) + Modulus(z)) / 2);
  if (x >= 0) return {w, y / (2 * w)};
  return {std::fabs(y) / (2 * w), std::signbit(y) && y != 0 ? -w : w};
}

}  // namespace morvis::field
