#pragma once
// Modes a band walk has already found, kept out of the passes that follow
// (locking).
//
// A band pass at shift sigma works with OP = (K - sigma M)^-1 M, whose
// eigenvalues are theta = 1 / (lambda - sigma). Every pass after the first
// is shifted into the middle of the spectrum, just above the modes the
// earlier passes found: those give large negative theta, as large as the
// largest wanted ones (the mode just below the shift is as near to it as the
// one just above). With WHICH = LA they are unwanted, yet they are extreme
// values of OP, so the Lanczos basis keeps finding them again, and with
// NCV = 10 vectors for up to 9 wanted values there is no room left to
// converge the wanted ones: such a pass needs many times the products of
// the first.
//
// The cure is to take the found modes out of the operator: a pass works with
//   OP' = P OP P,   P = I - Y Y^T M,
// Y the found eigenvectors, M-orthonormal. P is the M-orthogonal projector
// onto their complement, so OP' is M-self-adjoint like OP, gives 0 for every
// found mode and keeps every other eigenpair of OP as it is. With the M
// products MY kept beside Y, P costs no further mass product:
//   M P x = M x - MY (Y^T M x),   P y = y - Y (MY^T y).
//
// The found vectors are only as good as their pass's tolerance: each
// carries small parts of the modes near it, among them the ones the next
// pass wants. The wanted vectors of a locked pass, being M-orthogonal to the
// locked ones, then carry those parts of the locked modes instead, and as a
// locked mode just below the shift has a theta as large as the wanted ones,
// the wanted eigenvalues would be off by the first power of the tolerance.
// So each pair (theta, x) a locked pass finds above its shift is completed
// with the true OP: with z = OP x (one solve), c_L = y_L^T M z couples x to
// each locked y_L of theta_L = 1 / (lambda_L - sigma), and the Rayleigh-Ritz
// of OP over x and the y_L, to second order in those parts, gives
//   theta' = theta + sum_L c_L^2 / (theta - theta_L),
//   x'     = x + sum_L c_L / (theta - theta_L) y_L   (then M-normalised).
//
// Data: N-vectors, column after column; Y and MY hold the same number of
// columns, with the eigenvalue of each. At most kMostLockedModes are kept,
// the latest (those nearest the walk's current shift, whose theta would be
// largest); older ones lie far below the shift, among OP's small values,
// where they do no harm.
#include <span>
#include <vector>

#include "solvers/modal/eigen_operators.h"

namespace morvis::solvers::modal {

/// The most found modes a band pass keeps out of its operator.
inline constexpr int kMostLockedModes = 64;

class LockedModes {
 public:
  explicit LockedModes(int n = 0) : n_(n) {}

  int size() const { return static_cast<int>(y_.size() / static_cast<size_t>(n_ > 0 ? n_ : 1)); }

  /// Adds the eigenvector x (N entries) of eigenvalue lambda, made
  /// M-orthonormal to the kept ones with the operators' mass product. A
  /// vector that is (nearly) a combination of kept ones adds nothing. The
  /// oldest goes when more than kMostLockedModes would be kept.
  void Add(std::span<const double> x, double lambda, ShiftInvertOperators& operators);

  /// The latest `most` locked vectors, their M products and eigenvalues (all
  /// when fewer are kept).
  struct View {
    int count = 0;
    const double* Y = nullptr;
    const double* MY = nullptr;
    const double* lambda = nullptr;
  };
  View Latest(int most) const;

 private:
  int n_;
  std::vector<double> y_, my_, lambda_;
};

/// The projections of the locked operator (see the top), on N-vectors.
/// mx <- M P x, given mx = M x; `c` is workspace.
void ProjectMassProduct(const LockedModes::View& view, int n, double* mx, std::vector<double>& c);
/// y <- P y.
void ProjectSolution(const LockedModes::View& view, int n, double* y, std::vector<double>& c);

/// Completes a pair (lambda > sigma, M-normalised x) that a pass found with
/// `view` locked, at the shift sigma the operators are factorised at (see
/// the top). False when the solve meets a zero pivot (nothing changed then).
bool RestoreLockedParts(const LockedModes::View& view, double sigma, ShiftInvertOperators& operators,
                        double& lambda, std::span<double> x);

}  // namespace morvis::solvers::modal
