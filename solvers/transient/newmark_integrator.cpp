#include "solvers/transient/newmark_integrator.h"

#include <cmath>
#include <string>
#include <utility>

#include "solvers/common/envelope_methods.h"
#include "solvers/common/singular_system.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers::transient {

NewmarkIntegrator::NewmarkIntegrator(SparseSymmetricMatrix<double> K, SparseSymmetricMatrix<double> M,
                                     SparseSymmetricMatrix<double> C, Array1<char> potential,
                                     const FactorSettings& settings)
    : K_(std::move(K)), M_(std::move(M)), C_(std::move(C)), potential_(std::move(potential)), settings_(settings),
      levels_(K_.size()), work_(K_, M_, C_) {}

void NewmarkIntegrator::StartInterval(double Gamma, double BetaNew, double c, double DT, double T0) {
  const NewmarkCoefficients next = MakeNewmarkCoefficients(Gamma, BetaNew, c, DT);
  // Steps that agree to 1e-10 are one step size: an interval's step (T1 -
  // T0) / NSTEP comes from ends given to 15 digits, and late in a run their
  // rounding grows by T1 / (T1 - T0). Such an interval keeps the factor and
  // the coefficients it was made with.
  const bool same = factor_ && std::fabs(next.DT - coefficients_.DT) <= 1e-10 * coefficients_.DT &&
                    next.Gamma == coefficients_.Gamma && next.BetaNew == coefficients_.BetaNew &&
                    next.c == coefficients_.c;
  T_ = T0;
  if (same) return;
  if (factor_) RescaleLevels(coefficients_.DT, next, levels_);
  coefficients_ = next;
  SparseSymmetricMatrix<double> E = EFFMAT(K_, M_, C_, potential_, coefficients_);
  if (constrain_) constrain_(E, coefficients_);
  // A new step size keeps the factorisation object, and MUMPS its analysis,
  // while the conditions leave the pattern as it was.
  if (!factor_ || !factor_->HasPattern(E)) {
    if (factor_) AddFactorStatistics(replaced_, factor_->statistics());
    if (!factor_) choice_ = ChooseEngine(ProfileOf(E), expected_, settings_);
    factor_ = MakeFactorisation<double>(E.size(), WithEngine(settings_, choice_),
                                        std::make_unique<ScaledSignedEnvelope<ZeroTest::kOnePlusX>>());
  }
  ++factorisations_;
  FactoriseOrStop(*factor_, E, dofs_);
}

const Array1<double>& NewmarkIntegrator::Step(const Array1<double>& F_new) {
  if (!factor_) throw SolverNumericError("a time step before its interval was started");
  T_ += coefficients_.DT;
  NEWRHS(K_, M_, C_, potential_, coefficients_, levels_, F_new, RHS_, work_);
  if (prescribe_) prescribe_(T_, coefficients_, RHS_);
  if (!factor_->Solve(RHS_)) throw SolverNumericError("a solve of the effective matrix met a zero pivot");
  if (release_) release_(RHS_);
  std::swap(levels_.U_prev, levels_.U_cur);
  std::swap(levels_.U_cur, RHS_);  // RHS_ keeps the storage of u(n-1) for the next step
  std::swap(levels_.F_prev, levels_.F_cur);
  levels_.F_cur = F_new;
  return levels_.U_cur;
}

const FactorStatistics* NewmarkIntegrator::statistics() const {
  if (!factor_) return nullptr;
  run_totals_ = replaced_;
  AddFactorStatistics(run_totals_, factor_->statistics());
  return &run_totals_;
}

}  // namespace morvis::solvers::transient
