#pragma once
// The envelope methods of the routine family, as the envelope engine of
// symmetric_factorisation.h runs them.
//
//   ScaledSignedEnvelope<Z>     real symmetric, possibly indefinite (the static
//                               and transient solvers): keep sqrt|d| of the
//                               diagonal d, NORMA, ESFCD (A = L S L^T, S the
//                               pivot signs); a solve divides b by sqrt|d|,
//                               runs ELSLV, EDSLV, EUSLV and divides by
//                               sqrt|d| again.
//   ScaledComplexCholesky<Z>    complex symmetric (the harmonic solvers'
//                               CMPLNORMA, CMPLESFCT, CMPLELSLV, CMPLEUSLV):
//                               save d, NORMA (entry (i, j) over
//                               sqrt|d_i| sqrt|d_j|: every diagonal entry gets
//                               modulus 1 and keeps its argument), ESFCT
//                               without conjugation (A = L L^T, principal
//                               square roots); a solve is ELSLV, EUSLV between
//                               the two scalings.
//
// Z is the program's zero test (zero_test.h). The negative pivots of the
// signed factorisation are the inertia of A: the scaling is a congruence with
// a positive diagonal and keeps it.
#include <cmath>
#include <complex>
#include <string>

#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers {

template <ZeroTest Z>
class ScaledSignedEnvelope : public EnvelopeMethod<double> {
 public:
  std::string name() const override { return "envelope L S L^T"; }

  FactorOutcome Factorise(EnvelopeMatrix<double>& A) override {
    FactorOutcome outcome;
    root_.assign(A.size(), 0.0);
    for (int i = 1; i <= A.size(); ++i) root_(i) = std::sqrt(std::fabs(A.DIAG(i)));
    if (const int row = NORMA(A, static_cast<Array1<double>*>(nullptr)); row != 0) {
      outcome.status = std::isfinite(A.DIAG(row)) ? FactorOutcome::Status::kSingular : FactorOutcome::Status::kNotFinite;
      outcome.equation = row;
      outcome.detail = "zero diagonal";
      return outcome;
    }
    const FactorStatus status = ESFCD<Z>(A, DSIGN_);
    if (!status.ok()) {
      outcome.status = FactorOutcome::Status::kSingular;
      outcome.equation = status.failed_row;
      outcome.detail = "pivot vanishes";
      return outcome;
    }
    outcome.negative_pivots = 0;
    for (int i = 1; i <= A.size(); ++i) outcome.negative_pivots += DSIGN_(i) < 0 ? 1 : 0;
    outcome.smallest_pivot_ratio = status.smallest_pivot_ratio;
    outcome.smallest_pivot_equation = status.smallest_pivot_row;
    return outcome;
  }

  bool Solve(const EnvelopeMatrix<double>& factor, Array1<double>& x) const override {
    return SolveUnscaling(factor, x, [](int) {});
  }

  bool PublishesProgress() const override { return true; }

  // Every kPublishEvery rows of the backward pass the positions done so far
  // are said final.
  bool SolvePublishing(const EnvelopeMatrix<double>& factor, Array1<double>& x,
                       SolveProgress& progress) const override {
    return SolveUnscaling(factor, x, [&](int i) {
      if ((i - 1) % kPublishEvery == 0) progress.FinalFrom(i);
    });
  }

 private:
  // b / sqrt|d|, ELSLV, EDSLV, EUSLV; the backward pass finishes x from the
  // last position down, and each value is unscaled as soon as the pass is
  // done with it, then handed to done(i).
  template <class Done>
  bool SolveUnscaling(const EnvelopeMatrix<double>& factor, Array1<double>& x, Done done) const {
    for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
    ELSLV<Z>(factor, x);
    const bool ok = EDSLV<Z>(DSIGN_, x) == 0;
    EUSLV<Z>(factor, x, [&](int i) {
      x(i) /= root_(i);
      done(i);
    });
    return ok;
  }

  static constexpr int kPublishEvery = 64;
  Array1<double> root_;   ///< sqrt(|a_ii|) before scaling
  Array1<double> DSIGN_;  ///< pivot signs
};

template <ZeroTest Z>
class ScaledComplexCholesky : public EnvelopeMethod<std::complex<double>> {
 public:
  using Complex = std::complex<double>;

  std::string name() const override { return "envelope complex L L^T"; }

  FactorOutcome Factorise(EnvelopeMatrix<Complex>& A) override {
    FactorOutcome outcome;
    root_.assign(A.size(), 0.0);
    for (int i = 1; i <= A.size(); ++i) root_(i) = std::sqrt(std::abs(A.DIAG(i)));
    if (const int row = NORMA(A, static_cast<Array1<Complex>*>(nullptr)); row != 0) {
      outcome.status = std::isfinite(root_(row)) ? FactorOutcome::Status::kSingular : FactorOutcome::Status::kNotFinite;
      outcome.equation = row;
      outcome.detail = "zero diagonal";
      return outcome;
    }
    const FactorStatus status = ESFCT<Z>(A);
    if (!status.ok()) {
      outcome.status = FactorOutcome::Status::kSingular;
      outcome.equation = status.failed_row;
      outcome.detail = "pivot vanishes";
      return outcome;
    }
    outcome.smallest_pivot_ratio = status.smallest_pivot_ratio;
    outcome.smallest_pivot_equation = status.smallest_pivot_row;
    return outcome;
  }

  bool Solve(const EnvelopeMatrix<Complex>& factor, Array1<Complex>& x) const override {
    for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
    ELSLV<Z>(factor, x);
    EUSLV<Z>(factor, x);
    for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
    return true;
  }

 private:
  Array1<double> root_;  ///< sqrt(|a_ii|) before scaling
};

}  // namespace morvis::solvers
