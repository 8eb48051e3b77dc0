#pragma once
// The MUMPS engine of symmetric_factorisation.h: Debian's sequential MUMPS
// (dmumps for real, zmumps for complex symmetric systems), symmetric general
// mode (L D L^T with threshold pivoting, 1 x 1 and 2 x 2 pivots), the
// ordering of the settings (SCOTCH nested dissection by default), null pivot
// detection on, its messages off.
//
// The matrix goes to MUMPS scaled to a unit diagonal (D^-1/2 A D^-1/2 with
// D = diag(|a_ii|), a congruence that keeps the inertia; the solves scale
// back), as its lower triangle with the diagonal, one (row, column, value)
// triple per entry; the triples' rows and columns are kept from Analyse for
// the factorisations that follow. A null pivot (its
// magnitude below kSingularPivot (pivot_bounds.h) times the norm of the scaled matrix,
// whose entries are of order 1) makes
// the system singular at the first such equation; INFOG(12) gives the
// negative pivots of a real system. A pivot below kNearlySingular of that
// norm (singular_system.h) is found by factorising at that threshold first,
// and again at the null pivot's where one is: the outcome then carries the
// bound and the equation, for the warning every solver gives. A factorisation that runs out of its
// estimated workspace is repeated with more (up to three times); an
// allocation that fails throws FactorisationError with the size MUMPS asked
// for. Every call into MUMPS holds one process-wide lock (see the top of
// symmetric_factorisation.h).
#include <memory>

#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers {


template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeMumpsFactorisation(int n, const FactorSettings& settings);

}  // namespace morvis::solvers
