#pragma once
// The complex symmetric system of one circular frequency w, from the
// frequency-independent matrices of the assembly (coupled_assembly.h):
//
//   A = K - w^2 M + i w C,  then every potential block of time constant TAU
//       taken times Z = 1 / (1 + i w TAU) (entries between a potential and
//       any other unknown are not changed).
//
// A starts afresh from the assembly's pattern (the boundary conditions of
// the previous frequency may have added entries); its storage is reused,
// and the pattern is copied only when A no longer has it.
#include <complex>

#include "solvers/common/model/coupled_assembly.h"

namespace morvis::solvers::acoustic {

using Complex = std::complex<double>;

void FormSystem(const CoupledMatrices& matrices, double omega, SparseSymmetricMatrix<Complex>& A);

}  // namespace morvis::solvers::acoustic
