#pragma once
// One pass of the shift-invert Lanczos iteration for K x = lambda M x, over
// ARPACK's dsaupd / dseupd in reverse communication (generalised symmetric
// problem, mode 3).
//
// Data: the operators (eigen_operators.h), already factorised at the shift
// sigma; OP = (K - sigma M)^-1 M, whose largest values 1/(lambda - sigma)
// belong to the eigenvalues nearest the shift. Workspace is sized from N and
// NCV: basis V (N x NCV, leading dimension N), WORKD (3 N), WORKL
// (NCV (NCV + 8)), RESID (N), the eigenvectors Z (N x NEV).
//
// Method: dsaupd is called until it asks for nothing more; it asks
//   IDO = -1  y = OP x:  y = M x, then the shifted solve on y;
//   IDO =  1  y = OP x with M x already at IPNTR(3): copy it to y (dcopy),
//             then the shifted solve on y;
//   IDO =  2  y = M x;
// x at WORKD(IPNTR(1)), y at WORKD(IPNTR(2)), 1-based. Any other IDO ends the
// loop. Each pass starts from a random vector (INFO = 0 on entry). Then
// dseupd turns the Ritz values of OP back into eigenvalues lambda and, when
// wanted, computes the eigenvectors.
//
// Modes found before (LanczosPassSettings::locked, locked_modes.h) are kept
// out of OP: the pass then works with P OP P, P the M-orthogonal projector
// onto their complement, and finds the other pairs of OP unchanged.
//
// ARPACK's own vector work (on N x NCV blocks) and the solves of single
// vectors gain nothing from BLAS threads, whose idle waiting only takes the
// processor from the rest: OpenBLAS runs on one thread during the pass, and
// its setting is restored afterwards.
//
// Failures are returned, not raised: a zero pivot in the shifted solve, a
// negative INFO from dsaupd or from dseupd, eigenvalues that are not numbers.
// A work position outside WORKD (a broken protocol, never seen) raises
// std::runtime_error.
#include <array>
#include <vector>

#include "solvers/modal/eigen_operators.h"
#include "solvers/modal/locked_modes.h"

namespace morvis::solvers::modal {

struct LanczosPassSettings {
  int nev = 1;                        ///< eigenvalues wanted (EigenNum)
  int ncv = 10;                       ///< Lanczos vectors
  int max_iterations = 300;           ///< restart limit, IPARAM(3) (MaxIterNum)
  double tolerance = 0.0;             ///< convergence tolerance TOL (Nev); 0: machine precision
  std::array<char, 2> which{'L', 'A'};  ///< part of the spectrum of OP: LA, SA, LM, SM, BE
  double sigma = 0.0;                 ///< the shift the operators are factorised at
  bool want_vectors = true;           ///< RVEC
  LockedModes::View locked;           ///< modes kept out of OP (none: count 0)
};

struct LanczosPassResult {
  enum class Outcome {
    kDone,         ///< dseupd returned the converged pairs
    kZeroPivot,    ///< SHSOLV met a zero pivot (zero_pivot_ido says when)
    kSaupdError,   ///< dsaupd ended with INFO < 0 (info)
    kSeupdError,   ///< dseupd ended with INFO != 0 (ierr)
    kNotFinite,    ///< an eigenvalue or eigenvector entry is not a finite number
  };
  Outcome outcome = Outcome::kDone;
  int zero_pivot_ido = 0;
  int info = 0;         ///< INFO of dsaupd: 0, 1 (iteration limit), 3 (no shifts), or < 0
  int ierr = 0;         ///< INFO of dseupd
  int iterations = 0;   ///< IPARAM(3) on exit: restarts taken
  int converged = 0;    ///< NCONV = IPARAM(5) after dseupd
  int op_products = 0;  ///< IPARAM(9): products with OP

  /// The converged eigenvalues, ascending (kDone only).
  std::vector<double> eigenvalues;
  /// Their eigenvectors, column j for eigenvalue j, N entries each,
  /// M-orthonormal; empty when vectors were not wanted.
  std::vector<double> vectors;
};

LanczosPassResult RunLanczosPass(const LanczosPassSettings& settings, ShiftInvertOperators& operators);

/// The N values at WORKD(IPNTR(k)), where IPNTR(k) is a 1-based position as
/// dsaupd hands it back (k = 1..11). Raises std::runtime_error when those
/// values do not lie wholly inside WORKD.
double* ArpackWorkVector(std::vector<double>& workd, const std::array<int, 11>& ipntr, int k, int n);

/// True when every eigenvalue and every eigenvector entry is a finite number
/// (a pass with any other is kNotFinite).
bool PairsAreFinite(const std::vector<double>& eigenvalues, const std::vector<double>& vectors);

}  // namespace morvis::solvers::modal
