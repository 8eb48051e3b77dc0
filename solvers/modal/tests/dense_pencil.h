#pragma once
// Dense stand-ins for the model's operators, and LAPACK references, for the
// tests of the eigen stage.
//
// DensePencil holds a full symmetric system K, M (column-major) and the list
// of its positions that are unknowns of the eigenproblem (the "map"). Like
// the modal solver's operators it applies the mass on the mapped positions
// only and solves with the whole shifted system: unknowns outside the map
// (electric potentials, ...) are condensed out implicitly. With the identity
// map it is the plain pencil K, M.
//
// The shifted system is factorised as L D L^T without pivoting; a pivot below
// 16 eps times the terms it came from counts as vanished, as in the envelope
// factorisation. The number of negative pivots is kept: by Sylvester's law it
// is the number of negative eigenvalues of K - sigma M.
#include <vector>

#include "solvers/modal/eigen_operators.h"

namespace morvis::solvers::modal::testing {

/// Column-major n x n matrix.
struct Dense {
  int n = 0;
  std::vector<double> a;
  explicit Dense(int size = 0) : n(size), a(static_cast<size_t>(size) * static_cast<size_t>(size), 0.0) {}
  double& operator()(int i, int j) { return a[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)]; }
  double operator()(int i, int j) const { return a[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)]; }
};

class DensePencil : public ShiftInvertOperators {
 public:
  /// Plain pencil: every position is an unknown.
  DensePencil(Dense K, Dense M);
  /// Condensed pencil: the unknowns are the positions in `map` (0-based).
  DensePencil(Dense K, Dense M, std::vector<int> map);

  int size() const override { return static_cast<int>(map_.size()); }
  double EigenvalueScale() const override;
  ShiftFactorStatus ShiftAndFactor(double sigma) override;
  void MASSMV(const double* x, double* y) override;
  bool SHSOLV(double* x) override;

  /// Negative pivots of the last successful factorisation.
  int negative_pivots() const { return negative_pivots_; }
  /// Shifts asked for, in order (failed ones included).
  const std::vector<double>& shifts_tried() const { return shifts_tried_; }

  /// Makes ShiftAndFactor report the eigenvalues below the shift (the
  /// negative pivots; only for the plain pencil, where every position has mass).
  void ReportCounts() { report_counts_ = true; }
  /// Makes the `count`-th shifted solve from now report a zero pivot.
  void FailSolveAfter(int count) { fail_countdown_ = count; }
  /// Makes every factorisation from the `count`-th on (counting from 1) fail.
  void FailFactorFrom(int count) { fail_factor_from_ = count; }

 private:
  Dense K_, M_;
  std::vector<int> map_;
  Dense L_;
  std::vector<double> D_;
  int negative_pivots_ = 0;
  std::vector<double> shifts_tried_;
  int fail_countdown_ = -1;
  int fail_factor_from_ = 0;
  bool report_counts_ = false;
};

/// Eigenvalues (ascending) of K x = lambda M x by LAPACK dsygv; K, M symmetric,
/// M positive definite. Eigenvectors too when `vectors` is given (column j,
/// M-orthonormal).
std::vector<double> DenseGeneralizedEigenvalues(const Dense& K, const Dense& M, Dense* vectors = nullptr);

/// A^-1 b for symmetric positive definite A (LAPACK dposv).
std::vector<double> DenseSolveSpd(Dense A, std::vector<double> b);

/// Stiffness and consistent mass of a rod of `elements` two-node elements of
/// length h, with EA = 1 and rho A = 1 (wave speed 1): element matrices
/// [1 -1; -1 1] / h and [2 1; 1 2] h / 6. `fixed_ends`: both end nodes
/// removed (fixed-fixed); else free-free.
void RodPencil(int elements, double h, bool fixed_ends, Dense& K, Dense& M);

/// The exact eigenvalues of RodPencil, ascending: 6/h^2 (1 - cos t)/(2 + cos t),
/// t = j pi / elements, j = 1..elements-1 (fixed) or j = 0..elements (free).
std::vector<double> RodEigenvalues(int elements, double h, bool fixed_ends);

/// A random symmetric positive definite n x n matrix with eigenvalues in
/// [low, high] (fixed seed).
Dense RandomSpd(int n, double low, double high, unsigned seed);

/// A symmetric matrix with the eigenvalues d and random (fixed seed) eigenvectors.
Dense SymmetricWithEigenvalues(const std::vector<double>& d, unsigned seed);

/// A pencil K, M (M positive definite, neither diagonal) whose eigenvalues
/// are exactly `lambda`.
void PencilWithEigenvalues(const std::vector<double>& lambda, unsigned seed, Dense& K, Dense& M);

}  // namespace morvis::solvers::modal::testing
