#include "solvers/piezo/modal_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "solvers/common/envelope_factor.h"
#include "solvers/piezo/envelope_ldl.h"

namespace morvis::solvers::piezo {
namespace {

// Above this backward error (about 100 rounding units; a sound factorisation
// stays near one) the shifted solves are refined.
constexpr double kRefineAbove = 1e-14;
// Refinement stops when a correction is below this part of the solution.
constexpr double kCorrectionSmall = 1e-15;
constexpr int kMaxRefinements = 5;

double LargestMagnitude(const Array1<double>& x) {
  double m = 0;
  for (double v : x.values()) m = std::max(m, std::fabs(v));
  return m;
}

}  // namespace

namespace {

// The pattern of K - sigma M at every shift: the envelope entries where K or
// M is not zero, with the envelope's profile.
SparseSymmetricMatrix<double> ShiftedPattern(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M) {
  EnvelopeMatrix<double> either = K;
  for (int i = 1; i <= K.size(); ++i) {
    double* e = either.Row(i);
    const double* m = M.Row(i);
    for (int k = 0; k < K.Band(i); ++k) e[k] = e[k] != 0 || m[k] != 0 ? 1.0 : 0.0;
  }
  return SparseSymmetricMatrix<double>::FromEnvelope(either);
}

}  // namespace

EnvelopePencil::EnvelopePencil(EigenSystem system, const FactorSettings& settings)
    : system_(std::move(system)), shifted_(ShiftedPattern(system_.K, system_.M)),
      factor_(MakeFactorization<double>(system_.NEQNS, settings, std::make_unique<UnitLdlEnvelope>())),
      work_(system_.NEQNS, 0.0), rhs_(system_.NEQNS, 0.0), residual_(system_.NEQNS, 0.0) {
  factor_->Analyse(shifted_);
}

double EnvelopePencil::EigenvalueScale() const {
  double scale = 0;
  for (int k = 1; k <= system_.NMECH; ++k) {
    const int p = system_.mech_map(k);
    if (system_.M.DIAG(p) > 0) scale = std::max(scale, system_.K.DIAG(p) / system_.M.DIAG(p));
  }
  return scale;
}

modal::ShiftFactorStatus EnvelopePencil::ShiftAndFactor(double sigma) {
  const EnvelopeMatrix<double>& K = system_.K;
  const EnvelopeMatrix<double>& M = system_.M;
  for (int i = 1; i <= K.size(); ++i) {
    shifted_.DIAG(i) = K.DIAG(i) - sigma * M.DIAG(i);
    const int* c = shifted_.RowColumns(i);
    double* v = shifted_.RowValues(i);
    for (int k = 0; k < shifted_.RowLength(i); ++k) v[k] = K.Value(i, c[k]) - sigma * M.Value(i, c[k]);
  }
  const FactorOutcome status = factor_->Factorise(shifted_);
  factored_ = status.ok();
  refine_ = false;
  if (!factored_) {
    const std::string where = status.equation > 0 ? "at equation " + std::to_string(status.equation) : "";
    return {false, "the shifted system K - sigma M is singular " + where + " (" + status.detail + ")"};
  }
  sigma_ = sigma;
  negative_pivots_ = status.negative_pivots;
  refine_ = ProbeBackwardError() > kRefineAbove;
  modal::ShiftFactorStatus result;
  if (negative_pivots_ >= system_.potentials) result.eigenvalues_below = negative_pivots_ - system_.potentials;
  return result;
}

bool EnvelopePencil::Solve(Array1<double>& x) { return factor_->Solve(x); }

double EnvelopePencil::Residual(const Array1<double>& b, const Array1<double>& y) {
  ENVMV(system_.K, y, kx_);
  ENVMV(system_.M, y, mx_);
  double largest = 0;
  for (int i = 1; i <= b.size(); ++i) {
    residual_(i) = b(i) - (kx_(i) - sigma_ * mx_(i));
    largest = std::max(largest, std::fabs(residual_(i)));
  }
  return largest;
}

double EnvelopePencil::ProbeBackwardError() {
  // A fixed pseudo-random vector z in [-1, 1]: b = (K - sigma M) z, solved back.
  const int n = system_.NEQNS;
  Array1<double> z(n);
  std::uint32_t state = 2463534242u;  // xorshift
  for (int i = 1; i <= n; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    z(i) = static_cast<double>(state) / 2147483648.0 - 1.0;
  }
  Array1<double> zero(n, 0.0);
  Residual(zero, z);  // -(K - sigma M) z
  for (int i = 1; i <= n; ++i) rhs_(i) = -residual_(i);
  work_ = rhs_;
  if (!Solve(work_)) return 1.0;
  const double r = Residual(rhs_, work_);
  // |r| / (|A| |y| + |b|), |A| the largest absolute row sum.
  double row_sum = 0;
  {
    Array1<double> ones(n, 1.0), abs_k;
    EnvelopeMatrix<double> a = system_.K;
    for (int i = 1; i <= n; ++i) {
      a.DIAG(i) = std::fabs(system_.K.DIAG(i) - sigma_ * system_.M.DIAG(i));
      for (int k = 0; k < a.Band(i); ++k) a.Row(i)[k] = std::fabs(a.Row(i)[k] - sigma_ * system_.M.Row(i)[k]);
    }
    ENVMV(a, ones, abs_k);
    row_sum = LargestMagnitude(abs_k);
  }
  const double scale = row_sum * LargestMagnitude(work_) + LargestMagnitude(rhs_);
  return scale > 0 ? r / scale : 0.0;
}

void EnvelopePencil::MASSMV(const double* x, double* y) {
  const EnvelopeMatrix<double>& A = system_.Muu;
  const int n = A.size();
  for (int i = 0; i < n; ++i) y[i] = A.DIAG(i + 1) * x[i];
  for (int i = 1; i <= n; ++i) {
    const double* row = A.Row(i);
    const int first = A.FirstColumn(i);  // column of row[0]
    double s = 0;
    for (int k = 0; k < A.Band(i); ++k) {
      y[first + k - 1] += row[k] * x[i - 1];
      s += row[k] * x[first + k - 1];
    }
    y[i - 1] += s;
  }
}

bool EnvelopePencil::SHSOLV(double* x) {
  if (!factored_) return false;
  const int n = system_.NMECH;
  std::fill(rhs_.values().begin(), rhs_.values().end(), 0.0);
  for (int k = 1; k <= n; ++k) rhs_(system_.mech_map(k)) = x[k - 1];
  work_ = rhs_;
  if (!Solve(work_)) return false;
  for (int step = 0; refine_ && step < kMaxRefinements; ++step) {
    Residual(rhs_, work_);
    if (!Solve(residual_)) return false;
    for (int i = 1; i <= work_.size(); ++i) work_(i) += residual_(i);
    if (LargestMagnitude(residual_) <= kCorrectionSmall * LargestMagnitude(work_)) break;
  }
  for (int k = 1; k <= n; ++k) x[k - 1] = work_(system_.mech_map(k));
  return true;
}

}  // namespace morvis::solvers::piezo
