/*
 * Gives the eigen iteration its shift-and-invert products. The constructor fixes one sparse
 * pattern for every shift and has it analysed; ShiftAndFactor fills in the values, factorises them
 * and probes the quality; SHSOLV then solves with that factor and reports failure if there is
 * none. The probe and the solves share the scratch vectors work_, rhs_ and residual_, so calls on
 * one object must not overlap.
 */
#include "solvers/piezo/modal_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "solvers/common/factorisation/memory_room.h"
#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/piezo/envelope_ldl.h"

namespace morvis::solvers::piezo {
namespace {

// Above this backward error (about 100 rounding units; a sound factorisation
// stays near one) the shifted solves are refined.
constexpr double kRefineAbove = 1e-14;
// Bounds one shifted solve at six passes through the factor: the first and five corrections. The
// error is not measured again after the fifth.
constexpr int kMaxRefinements = 5;

double LargestMagnitude(const Array1<double>& x) {
  double m = 0;
  for (double v : x.values()) m = std::max(m, std::fabs(v));
  return m;
}

// The pattern of K - sigma M at every shift: the envelope entries where K or
// M is not zero, with the envelope's profile.
SparseSymmetricMatrix<double> ShiftedPattern(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M) {
  // Marks replace the off-diagonal values, so an entry with K = 0 and M = 3 becomes 1 and stays in
  // the pattern. M's rows are read with K's band lengths, so both need the same profile.
  EnvelopeMatrix<double> either = K;
  for (int i = 1; i <= K.size(); ++i) {
    double* e = either.Row(i);
    const double* m = M.Row(i);
    for (int k = 0; k < K.Band(i); ++k) e[k] = e[k] != 0 || m[k] != 0 ? 1.0 : 0.0;
  }
  return SparseSymmetricMatrix<double>::FromEnvelope(either);
}

/// The same pattern as `pattern`, stored alike, with the values of E.
SparseSymmetricMatrix<double> OnPattern(const SparseSymmetricMatrix<double>& pattern, const EnvelopeMatrix<double>& E) {
  // Copying the pattern keeps explicit zeros where only the other matrix has an entry. The k-th
  // value of a row then belongs to the same column in K_, M_ and shifted_, which ShiftAndFactor
  // relies on.
  SparseSymmetricMatrix<double> A = pattern;
  for (int i = 1; i <= A.size(); ++i) {
    A.DIAG(i) = E.DIAG(i);
    const int* c = A.RowColumns(i);
    double* v = A.RowValues(i);
    for (int k = 0; k < A.RowLength(i); ++k) v[k] = E.Value(i, c[k]);
  }
  return A;
}

/// y = A x over rows 1..n (x, y 0-based).
void Multiply(const SparseSymmetricMatrix<double>& A, const double* x, double* y) {
  // Rows must hold both triangles, since nothing is mirrored here. x and y must not overlap: y is
  // written while later rows still read x.
  for (int i = 1; i <= A.size(); ++i) {
    const int* c = A.RowColumns(i);
    const double* v = A.RowValues(i);
    double s = A.DIAG(i) * x[i - 1];
    for (int k = 0; k < A.RowLength(i); ++k) s += v[k] * x[c[k] - 1];
    y[i - 1] = s;
  }
}

}  // namespace

// Members are initialised in the order the class declares them, and that order matters: shifted_
// needs system_, K_ and M_ need shifted_, and factor_ needs choice_.
EnvelopePencil::EnvelopePencil(EigenSystem system, const FactorSettings& settings, const ExpectedWork& work)
    : system_(std::move(system)), shifted_(ShiftedPattern(system_.K, system_.M)),
      K_(OnPattern(shifted_, system_.K)), M_(OnPattern(shifted_, system_.M)),
      mass_(SparseSymmetricMatrix<double>::FromEnvelope(system_.Muu)),
      choice_(EngineByExpectedWork(ProfileOf(shifted_), work, settings, RoomNow())),
      factor_(MakeFactorisation<double>(system_.NEQNS, WithEngine(settings, choice_),
                                        std::make_unique<UnitLdlEnvelope>())),
      work_(system_.NEQNS, 0.0), rhs_(system_.NEQNS, 0.0), residual_(system_.NEQNS, 0.0) {
  factor_->Analyse(shifted_);
}

double EnvelopePencil::EigenvalueScale() const {
  double scale = 0;
  for (int k = 1; k <= system_.NMECH; ++k) {
    const int p = system_.mech_map(k);
    // Rows without positive mass are skipped, which avoids a division by zero. Ratios 8/2 and 6/3
    // give a scale of 4.
    if (system_.M.DIAG(p) > 0) scale = std::max(scale, system_.K.DIAG(p) / system_.M.DIAG(p));
  }
  return scale;
}

modal::ShiftFactorStatus EnvelopePencil::ShiftAndFactor(double sigma) {
  norm_ = 0;
  for (int i = 1; i <= shifted_.size(); ++i) {
    shifted_.DIAG(i) = K_.DIAG(i) - sigma * M_.DIAG(i);
    const double* k = K_.RowValues(i);
    const double* m = M_.RowValues(i);
    double* v = shifted_.RowValues(i);
    double row = std::fabs(shifted_.DIAG(i));
    for (int j = 0; j < shifted_.RowLength(i); ++j) {
      v[j] = k[j] - sigma * m[j];
      row += std::fabs(v[j]);
    }
    norm_ = std::max(norm_, row);
  }
  const FactorOutcome status = factor_->Factorise(shifted_);
  factored_ = status.ok();
  refine_ = false;
  if (!factored_) {
    const std::string where = status.equation > 0 ? "at equation " + std::to_string(status.equation) : "";
    return {false, "the shifted system K - sigma M is singular " + where + " (" + status.detail + ")"};
  }
  // Set on success only, so after a failed shift the pivot count still describes the last good
  // factor, while factored_ blocks solves.
  sigma_ = sigma;
  negative_pivots_ = status.negative_pivots;
  refine_ = ProbeBackwardError() > kRefineAbove;
  modal::ShiftFactorStatus result;
  // With 12 negative pivots and 10 potentials, 2 eigenvalues lie below the shift. Fewer pivots
  // than potentials cannot be read this way, so the count is then left unset.
  if (negative_pivots_ >= system_.potentials) result.eigenvalues_below = negative_pivots_ - system_.potentials;
  return result;
}

bool EnvelopePencil::Solve(Array1<double>& x) { return factor_->Solve(x); }

double EnvelopePencil::Residual(const Array1<double>& b, const Array1<double>& y) {
  Multiply(shifted_, y.values().data(), residual_.values().data());
  double largest = 0;
  for (int i = 1; i <= b.size(); ++i) {
    residual_(i) = b(i) - residual_(i);
    largest = std::max(largest, std::fabs(residual_(i)));
  }
  return largest;
}

double EnvelopePencil::BackwardError(double r, const Array1<double>& b, const Array1<double>& y) const {
  // For r = 1e-12, norm 100, largest y 2 and largest b 50, the result is 1e-12 / 250 = 4e-15,
  // which needs no refinement.
  const double scale = norm_ * LargestMagnitude(y) + LargestMagnitude(b);
  return scale > 0 ? r / scale : 0.0;
}

double EnvelopePencil::ProbeBackwardError() {
  // A fixed pseudo-random vector z in [-1, 1]: b = (K - sigma M) z, solved back.
  const int n = system_.NEQNS;
  Array1<double> z(n);
  // A fixed non-zero start makes the probe repeatable and keeps the generator from sticking at
  // zero. Dividing by 2^31 and subtracting 1 maps 3221225472 to 0.5.
  std::uint32_t state = 2463534242u;  // xorshift
  for (int i = 1; i <= n; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    z(i) = static_cast<double>(state) / 2147483648.0 - 1.0;
  }
  Multiply(shifted_, z.values().data(), rhs_.values().data());
  work_ = rhs_;
  // A failed solve counts as error 1, far above the limit, so refinement is switched on.
  if (!Solve(work_)) return 1.0;
  return BackwardError(Residual(rhs_, work_), rhs_, work_);
}

void EnvelopePencil::MASSMV(const double* x, double* y) { Multiply(mass_, x, y); }

bool EnvelopePencil::SHSOLV(double* x) {
  if (!factored_) return false;
  const int n = system_.NMECH;
  // Clears what the probe or an earlier solve left: the condensation holds only with zero load
  // outside the mechanical equations.
  std::fill(rhs_.values().begin(), rhs_.values().end(), 0.0);
  for (int k = 1; k <= n; ++k) rhs_(system_.mech_map(k)) = x[k - 1];
  work_ = rhs_;
  if (!Solve(work_)) return false;
  // Refinement: a correction solve while the solution's backward error is
  // above that of a sound factorisation.
  for (int step = 0; refine_ && step < kMaxRefinements; ++step) {
    if (BackwardError(Residual(rhs_, work_), rhs_, work_) <= kRefineAbove) break;
    // The check above has just refilled residual_; this solve turns it into the correction, so the
    // two must stay in this order.
    if (!Solve(residual_)) return false;
    for (int i = 1; i <= work_.size(); ++i) work_(i) += residual_(i);
  }
  // x is written only here, so a failed solve leaves the caller's vector unchanged.
  for (int k = 1; k <= n; ++k) x[k - 1] = work_(system_.mech_map(k));
  return true;
}

}  // namespace morvis::solvers::piezo
