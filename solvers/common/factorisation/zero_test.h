#pragma once
// The two zero tests of the solver family. piezoplane and the transient
// solvers treat x as zero when 1 + x equals 1 (below about 1.1e-16);
// piezoaxi, modalaxi and the harmonic solvers only when x equals 0. Each program picks one, and the
// factorisation and solves take it as a template argument. They apply it to
// the scaled system only (unit diagonal), where 1 + x = 1 is a relative
// tolerance; values that still carry units (loads, unscaled matrix entries)
// are never dropped by it.
#include <complex>

namespace morvis::solvers {

enum class ZeroTest { kOnePlusX, kExact };

template <ZeroTest Z>
inline bool IsZero(double x) {
  if constexpr (Z == ZeroTest::kOnePlusX) {
    return 1.0 + x == 1.0;  // SSE arithmetic: the sum is rounded to double
  } else {
    return x == 0.0;
  }
}

/// A complex value is zero when both parts are.
template <ZeroTest Z>
inline bool IsZero(const std::complex<double>& x) {
  return IsZero<Z>(x.real()) && IsZero<Z>(x.imag());
}

}  // namespace morvis::solvers
