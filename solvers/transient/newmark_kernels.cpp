/*
 * Turns one step of the three-level scheme into numbers: the coefficients of a step size, the
 * effective matrix built from them, and the right-hand side that goes with it. The right-hand side
 * has three stages: scaled combinations of the two stored levels, their products with M, C and K
 * row by row, then the loads and the potential scaling. NEWRHS runs them in one call;
 * SizeProductVectors, FormProductVectors, RowProducts and FinishRows run the same arithmetic in
 * ranges, in that order. Matrix and right-hand side must use the same coefficients, since both
 * carry CF and the divisions by BD.
 */
#include "solvers/transient/newmark_kernels.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::transient {

NewmarkCoefficients MakeNewmarkCoefficients(double Gamma, double BetaNew, double c, double DT) {
  // Tested before the signs because a NaN compares false with everything and would pass both
  // checks below.
  if (!std::isfinite(Gamma) || !std::isfinite(BetaNew) || !std::isfinite(c) || !std::isfinite(DT))
    throw SolverInputError("DATA18.TXT: Gamma, BetaNew, the step and the damping scalar must be finite numbers");
  if (BetaNew <= 0) throw SolverInputError("DATA18.TXT: BetaNew must be positive, not " + std::to_string(BetaNew));
  if (DT <= 0) throw SolverInputError("DATA18.TXT: the time step must be positive, not " + std::to_string(DT));
  NewmarkCoefficients k;
  k.Gamma = Gamma;
  k.BetaNew = BetaNew;
  k.c = c;
  k.DT = DT;
  // With Gamma 0.5, BetaNew 0.25, DT 0.1 and c 0.1: BD = 0.025, C1 = 2, C2 = 1 and CF = 1 / (2 +
  // 1) = 1/3. The load weights 1 + C1 + C2 add up to 1 / BetaNew, here 4.
  k.BD = BetaNew * DT;
  k.C1 = (Gamma + 0.5 - 2 * BetaNew) / BetaNew;
  k.C2 = (0.5 - Gamma + BetaNew) / BetaNew;
  k.CF = 1 / (c * Gamma / k.BD + 1);
  return k;
}

void MultiplySymmetric(const SparseSymmetricMatrix<double>& A, const Array1<double>& x, Array1<double>& y) {
  const int n = A.size();
  // y is cleared before x is read, so the two must be different arrays.
  y.assign(n, 0.0);
  for (int i = 1; i <= n; ++i) {
    double s = A.DIAG(i) * x(i);
    const int* col = A.RowColumns(i);
    const double* val = A.RowValues(i);
    for (int k = 0; k < A.RowLength(i); ++k) s += val[k] * x(col[k]);
    y(i) = s;
  }
}

namespace {

// The loops below walk K's column list and use the same index into the values of M and C, so the
// columns must agree in order as well as in number. Testing `same` in the loop conditions stops
// before a shorter matrix or row is read past its end.
void RequireSamePattern(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& A) {
  bool same = A.size() == K.size();
  for (int i = 1; same && i <= K.size(); ++i) {
    same = A.RowLength(i) == K.RowLength(i);
    for (int k = 0; same && k < K.RowLength(i); ++k) same = A.RowColumns(i)[k] == K.RowColumns(i)[k];
  }
  if (!same) throw std::invalid_argument("EFFMAT: K, M and C must share one pattern");
}

}  // namespace

SparseSymmetricMatrix<double> EFFMAT(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                                     const SparseSymmetricMatrix<double>& C, const Array1<char>& potential,
                                     const NewmarkCoefficients& k) {
  RequireSamePattern(K, M);
  RequireSamePattern(K, C);
  const double m = 1 / (k.BD * k.DT);
  const double d = k.Gamma / k.BD;
  // The copy supplies the pattern; every value in it is then overwritten.
  SparseSymmetricMatrix<double> E = K;
  for (int i = 1; i <= E.size(); ++i) {
    const bool pi = potential(i) != 0;
    // A diagonal entry couples an equation to itself, so the row's own flag decides. Off the
    // diagonal both row and column must be potential, which gives E_ij and E_ji the same factor.
    E.DIAG(i) = (pi ? k.CF : 1.0) * K.DIAG(i) + m * M.DIAG(i) + d * C.DIAG(i);
    const int* col = K.RowColumns(i);
    double* e = E.RowValues(i);
    const double* kv = K.RowValues(i);
    const double* mv = M.RowValues(i);
    const double* cv = C.RowValues(i);
    for (int j = 0; j < K.RowLength(i); ++j)
      e[j] = (pi && potential(col[j]) ? k.CF : 1.0) * kv[j] + m * mv[j] + d * cv[j];
  }
  return E;
}

NewmarkWork::NewmarkWork(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                         const SparseSymmetricMatrix<double>& C) {
  RequireSamePattern(K, M);
  RequireSamePattern(K, C);
  // The flag describes C as it is now: if C gains entries later, the work must be built again or
  // their product is left out.
  damping = false;
  for (int i = 1; i <= C.size() && !damping; ++i) {
    damping = C.DIAG(i) != 0;
    for (int j = 0; j < C.RowLength(i) && !damping; ++j) damping = C.RowValues(i)[j] != 0;
  }
}

namespace {

// The products of rows first..last with the vectors of `work`, handed to
// emit(i, products) in ascending order.
template <class Emit>
void ForEachRowProducts(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                        const SparseSymmetricMatrix<double>& C, const Array1<char>& potential,
                        const NewmarkCoefficients& k, const NewmarkWork& work, int first, int last, Emit emit) {
  // The damping of the potential rows: the rate of the other unknowns, seen
  // by the potential rows only.
  const bool rate = k.c != 0;
  // One-based pointers take the column numbers as they are. xP is empty when c is 0, so it may be
  // read only under `rate`.
  const double* xM = work.xM.one_based();
  const double* xC = work.xC.one_based();
  const double* xK = work.xK.one_based();
  const double* xP = work.xP.one_based();
  for (int i = first; i <= last; ++i) {
    const int* col = K.RowColumns(i);
    const double* kv = K.RowValues(i);
    const double* mv = M.RowValues(i);
    const int length = K.RowLength(i);
    double sM = M.DIAG(i) * xM[i];
    double sK = K.DIAG(i) * xK[i];
    for (int j = 0; j < length; ++j) {
      sM += mv[j] * xM[col[j]];
      sK += kv[j] * xK[col[j]];
    }
    // The sums join in a fixed order, M, C, K, then the rate term; floating-point addition depends
    // on order, so another one could change the last digits.
    double r = 0.0;
    r += sM;
    if (work.damping) {
      const double* cv = C.RowValues(i);
      double sC = C.DIAG(i) * xC[i];
      for (int j = 0; j < length; ++j) sC += cv[j] * xC[col[j]];
      r += sC;
    }
    r += sK;
    if (rate && potential(i)) {
      double sP = K.DIAG(i) * xP[i];
      for (int j = 0; j < length; ++j) sP += kv[j] * xP[col[j]];
      r += sP;
    }
    emit(i, r);
  }
}

}  // namespace

void SizeProductVectors(int n, const NewmarkCoefficients& k, NewmarkWork& work) {
  work.xM.resize(n);
  work.xC.resize(n);
  work.xK.resize(n);
  work.xP.resize(k.c != 0 ? n : 0);
}

// Each position depends on uc and up at that position alone, so a range can be formed as soon as
// its own values are final. Check with the coefficients 0.5, 0.25, 0.1 and a state at rest, uc =
// up = 1: xM = 400, xC = 20, xK = -3. With F = K u the loads add 4 K, leaving 400 M + 20 C + K,
// which is E, so u stays 1.
void FormProductVectors(const NewmarkCoefficients& k, const Array1<char>& potential, const Array1<double>& uc,
                        const Array1<double>& up, int first, int last, NewmarkWork& work) {
  const bool rate = k.c != 0;
  for (int i = first; i <= last; ++i) {
    work.xM(i) = (2 * uc(i) - up(i)) / (k.BD * k.DT);
    work.xC(i) = ((2 * k.Gamma - 1) * uc(i) + (1 - k.Gamma) * up(i)) / k.BD;
    work.xK(i) = -(k.C1 * uc(i) + k.C2 * up(i));
    // Zero at potential positions, so a potential row picks up the rate of its coupled unknowns
    // only.
    if (rate) work.xP(i) = potential(i) ? 0.0 : k.c * ((2 * k.Gamma - 1) * uc(i) + (1 - k.Gamma) * up(i)) / k.BD;
  }
}

void RowProducts(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
                 const SparseSymmetricMatrix<double>& C, const Array1<char>& potential, const NewmarkCoefficients& k,
                 const NewmarkWork& work, int first, int last, Array1<double>& products) {
  // Writes only rows first..last; `products` must already have its size, and the vectors must be
  // formed at every column these rows read.
  ForEachRowProducts(K, M, C, potential, k, work, first, last, [&](int i, double r) { products(i) = r; });
}

void FinishRows(const Array1<char>& potential, const NewmarkCoefficients& k, const NewmarkLevels& levels,
                const Array1<double>& F_new, const Array1<double>& products, Array1<double>& RHS) {
  RHS.resize(products.size());
  for (int i = 1; i <= products.size(); ++i) RHS(i) = FinishRow(potential, k, levels, F_new, i, products(i));
}

void NEWRHS(const SparseSymmetricMatrix<double>& K, const SparseSymmetricMatrix<double>& M,
            const SparseSymmetricMatrix<double>& C, const Array1<char>& potential, const NewmarkCoefficients& k,
            const NewmarkLevels& levels, const Array1<double>& F_new, Array1<double>& RHS, NewmarkWork& work) {
  const int n = K.size();
  SizeProductVectors(n, k, work);
  FormProductVectors(k, potential, levels.U_cur, levels.U_prev, 1, n, work);
  RHS.resize(n);
  ForEachRowProducts(K, M, C, potential, k, work, 1, n,
                     [&](int i, double r) { RHS(i) = FinishRow(potential, k, levels, F_new, i, r); });
}

void RescaleLevels(double old_DT, const NewmarkCoefficients& k, NewmarkLevels& levels) {
  // No earlier step size, or the same one, leaves the levels exactly as they are.
  if (old_DT <= 0 || old_DT == k.DT) return;
  const double r = k.DT / old_DT;
  for (int i = 1; i <= levels.U_cur.size(); ++i) {
    // For U_cur 3, U_prev 1 and a step going from 0.2 to 0.1, r = 0.5 and U_prev becomes 2: the
    // slope is 10 before and after. A second call for the same change would move the levels again.
    levels.U_prev(i) = levels.U_cur(i) - r * (levels.U_cur(i) - levels.U_prev(i));
    levels.F_prev(i) = levels.F_cur(i) - r * (levels.F_cur(i) - levels.F_prev(i));
  }
}

}  // namespace morvis::solvers::transient
