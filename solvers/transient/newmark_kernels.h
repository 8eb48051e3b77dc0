#pragma once
// The kernels of the three-level Newmark scheme in displacement form that
// the transient solvers integrate M u'' + C u' + K u = F(t) with:
//
//   E u(n+1) = M (2u(n) - u(n-1)) / (b dt^2)
//            + C ((2g - 1) u(n) + (1 - g) u(n-1)) / (b dt)
//            - K (C1 u(n) + C2 u(n-1))
//            + F(n+1) + C1 F(n) + C2 F(n-1),
//   E = M / (b dt^2) + g C / (b dt) + K~,
//   C1 = (g + 1/2 - 2b) / b,  C2 = (1/2 - g + b) / b     (g = Gamma, b = BetaNew).
//
// Potential equations (the electric potential fi) carry no mass and no
// damping of their own; the damping scalar c of DATA17.TXT acts on them
// through their coupling to the other unknowns: their rows discretise
// sum_j K_ij u_j + c sum_(j not fi) K_ij u'_j = F_i. To keep E symmetric the
// potential-potential block of K~ and the potential rows of the right-hand
// side are multiplied by CF = 1 / (c g / (b dt) + 1) instead of the other
// entries of those rows by 1 / CF.
//
// Matrices are SparseSymmetricMatrix<double> in solver order; K, M and C
// share one pattern (that of the DOF graph: the assembly builds them so).
// Vectors are Array1<double> over the solver positions 1..n.
#include <vector>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"

namespace morvis::solvers::transient {

/// The scheme's coefficients for one step size.
struct NewmarkCoefficients {
  double Gamma = 0.5;
  double BetaNew = 0.25;
  double c = 0;   ///< damping scalar of the potential rows
  double DT = 0;
  double BD = 0;  ///< BetaNew * DT
  double C1 = 0;
  double C2 = 0;
  double CF = 1;  ///< potential scale factor
};

/// The coefficients for Gamma, BetaNew, c and DT. Refuses (SolverInputError)
/// BetaNew <= 0, DT <= 0 or a value that is not finite: the scheme divides by
/// BetaNew * DT.
NewmarkCoefficients MakeNewmarkCoefficients(double Gamma, double BetaNew, double c, double DT);

/// y = A x for the symmetric matrix A (ENVMV on the sparse form).
void MultiplySymmetric(const SparseSymmetricMatrix<double>& A, const Array1<double>& x, Array1<double>& y);

/// EFFMAT: the effective matrix E of the step size of `k`. `potential`(i)
/// (1..n) is true for a potential equation. K, M and C must share one
/// pattern (std::invalid_argument otherwise).
SparseSymmetricMatrix<double> EFFMAT(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                                     const SparseSymmetricMatrix<double>& C, const Array1<char>& potential,
                                     const NewmarkCoefficients& k);

/// The levels of the scheme, solver order.
struct NewmarkLevels {
  Array1<double> U_prev, U_cur;          ///< u(n-1), u(n)
  Array1<double> F_prev, F_cur;          ///< F(n-1), F(n)
  explicit NewmarkLevels(int n = 0) : U_prev(n), U_cur(n), F_prev(n), F_cur(n) {}
};

/// What NEWRHS works with besides the levels: the vectors the matrices
/// multiply, kept from step to step, and whether C has any entry that is not
/// zero (an undamped model skips its product, which adds nothing).
struct NewmarkWork {
  NewmarkWork() = default;
  /// For K, M and C of one pattern (std::invalid_argument otherwise).
  NewmarkWork(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
              const SparseSymmetricMatrix<double>& C);
  bool damping = true;
  Array1<double> xM, xC, xK, xP;
};

/// NEWRHS: the right-hand side of the step to u(n+1) for the load F_new at
/// the new level. RHS is overwritten (size n). The products with M, C and K
/// go in one pass over their common pattern, each sum in the order of a
/// product by itself (MultiplySymmetric), so the digits are those of three
/// products one after another.
void NEWRHS(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
            const SparseSymmetricMatrix<double>& C, const Array1<char>& potential, const NewmarkCoefficients& k,
            const NewmarkLevels& levels, const Array1<double>& F_new, Array1<double>& RHS, NewmarkWork& work);

/// NEWRHS in parts, for a caller that forms a right-hand side a range of
/// rows at a time (the time loop forms the next step's rows as this step's
/// solve finishes the values they need), with NEWRHS's digits:
///  - SizeProductVectors: the vectors of `work` for n unknowns;
///  - FormProductVectors: their positions first..last from u(n) = uc and
///    u(n-1) = up;
///  - RowProducts: products(i), i = first..last, the sum of row i's products
///    with M, C and K (reading the vectors at row i's columns);
///  - FinishRow, FinishRows: the right-hand side from the products, the
///    loads of the levels and F_new added, a potential row scaled.
void SizeProductVectors(int n, const NewmarkCoefficients& k, NewmarkWork& work);
void FormProductVectors(const NewmarkCoefficients& k, const Array1<char>& potential, const Array1<double>& uc,
                        const Array1<double>& up, int first, int last, NewmarkWork& work);
void RowProducts(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                 const SparseSymmetricMatrix<double>& C, const Array1<char>& potential, const NewmarkCoefficients& k,
                 const NewmarkWork& work, int first, int last, Array1<double>& products);
inline double FinishRow(const Array1<char>& potential, const NewmarkCoefficients& k, const NewmarkLevels& levels,
                        const Array1<double>& F_new, int i, double products) {
  double r = products;
  r += k.C1 * levels.F_cur(i) + F_new(i) + k.C2 * levels.F_prev(i);
  if (potential(i)) r *= k.CF;
  return r;
}
void FinishRows(const Array1<char>& potential, const NewmarkCoefficients& k, const NewmarkLevels& levels,
                const Array1<double>& F_new, const Array1<double>& products, Array1<double>& RHS);

/// A change of step size from `old_DT` to `k.DT` between intervals: the
/// previous levels u(n-1), F(n-1) are moved to t(n) - new DT along the line
/// through the two stored levels, so that the velocity and the load rate the
/// scheme sees go on unchanged (otherwise the first step of the new interval
/// sees a velocity jump of old DT / new DT).
void RescaleLevels(double old_DT, const NewmarkCoefficients& k, NewmarkLevels& levels);

}  // namespace morvis::solvers::transient
