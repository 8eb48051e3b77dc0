#pragma once
// The dense linear algebra the field programs do on a material's small
// matrices (at most 4 x 4), over LAPACK: the positive-definiteness test that
// the energies and coupling coefficients need, and the compliance c^-1.
#include "solvers/common/exchange/one_based.h"

namespace morvis::field {

/// True when the n x n leading block of `a` is positive definite (its
/// Cholesky factorisation exists; the lower triangle is read).
bool IsPositiveDefinite(const solvers::Table2<double>& a, int n);

/// The inverse of the n x n leading block of `a` (LU with partial pivoting);
/// false, with `inverse` unchanged, when the block is singular.
bool Invert(const solvers::Table2<double>& a, int n, solvers::Table2<double>& inverse);

}  // namespace morvis::field
