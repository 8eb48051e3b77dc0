#include "solvers/transient/newmark_integrator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/processor_count.h"
#include "solvers/common/factorisation/memory_room.h"
#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/envelope_methods.h"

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
  ahead_ = false;
  if (factor_) RescaleLevels(coefficients_.DT, next, levels_);
  coefficients_ = next;
  SparseSymmetricMatrix<double> E = EFFMAT(K_, M_, C_, potential_, coefficients_);
  if (constrain_) constrain_(E, coefficients_);
  // A new step size keeps the factorisation object, and MUMPS its analysis,
  // while the conditions leave the pattern as it was.
  if (!factor_ || !factor_->HasPattern(E)) {
    if (factor_) AddFactorStatistics(replaced_, factor_->statistics());
    if (!factor_) choice_ = EngineByExpectedWork(ProfileOf(E), expected_, settings_, RoomNow());
    factor_ = MakeFactorisation<double>(E.size(), WithEngine(settings_, choice_),
                                        std::make_unique<ScaledSignedEnvelope<ZeroTest::kOnePlusX>>());
  }
  ++factorisations_;
  FactoriseOrStop(*factor_, E, dofs_);
}

const Array1<double>& NewmarkIntegrator::Step(const Array1<double>& F_new) {
  if (!factor_) throw SolverNumericError("a time step before its interval was started");
  T_ += coefficients_.DT;
  if (ahead_)
    FinishRows(potential_, coefficients_, levels_, F_new, products_, RHS_);
  else
    NEWRHS(K_, M_, C_, potential_, coefficients_, levels_, F_new, RHS_, work_);
  if (prescribe_) prescribe_(T_, coefficients_, RHS_);
  ahead_ = false;
  bool solved = false;
  if (FormsAhead()) {
    SolveProgress progress;
    progress.Start(RHS_.size());
    std::thread ahead;
    try {
      ahead = std::thread([&] { FormProductsAhead(progress); });
    } catch (const std::system_error&) {
      // no second thread now: the next step forms its products itself
    }
    try {
      solved = factor_->Solve(RHS_, progress);
    } catch (...) {
      progress.FinalFrom(1);  // lets the second thread run out before the failure goes on
      if (ahead.joinable()) ahead.join();
      throw;
    }
    if (ahead.joinable()) {
      ahead.join();
      ahead_ = true;
    }
  } else {
    solved = factor_->Solve(RHS_);
  }
  if (!solved) throw SolverNumericError("a solve of the effective matrix met a zero pivot");
  if (release_) release_(RHS_);
  std::swap(levels_.U_prev, levels_.U_cur);
  std::swap(levels_.U_cur, RHS_);  // RHS_ keeps the storage of u(n-1) for the next step
  std::swap(levels_.F_prev, levels_.F_cur);
  levels_.F_cur = F_new;
  return levels_.U_cur;
}

// Worth a second thread from some 20 000 unknowns on (its start costs some
// tens of microseconds, a step there some milliseconds), when the engine says
// the final positions as its solve goes, the solution is the levels'
// unknowns as it stands (no turn back to global axes after the solve), and
// the process may run on a second processor: on one alone the two would take
// turns on it, the second spinning for positions the solve has not reached.
bool NewmarkIntegrator::FormsAhead() const {
  constexpr int kAheadFrom = 20000;
  static const bool second_processor = AllowedProcessors() > 1;
  return K_.size() >= kAheadFrom && !release_ && factor_->PublishesSolveProgress() && second_processor;
}

// The products of the next step, rows from the last down, each row once the
// solve has finished every position it reads: u(n+1) is the solution
// arriving in RHS_, u(n) is still U_cur.
void NewmarkIntegrator::FormProductsAhead(const SolveProgress& progress) {
  const int n = K_.size();
  if (lowest_.size() != n) {
    lowest_.resize(n);
    for (int i = 1; i <= n; ++i) {
      int lowest = i;
      for (int j = 0; j < K_.RowLength(i); ++j) lowest = std::min(lowest, K_.RowColumns(i)[j]);
      lowest_(i) = lowest;
    }
  }
  SizeProductVectors(n, coefficients_, work_);
  products_.resize(n);
  constexpr int kRows = 256;  // rows formed at a time
  int formed = n + 1;         // the vectors are formed at formed..n
  progress.WaitForTheFirst();
  for (int last = n; last >= 1; last -= kRows) {
    const int first = std::max(1, last - kRows + 1);
    int needed = first;
    for (int i = first; i <= last; ++i) needed = std::min(needed, lowest_(i));
    while (formed > needed) {
      const int final_from = progress.final_from();
      if (final_from >= formed) {
        std::this_thread::yield();
        continue;
      }
      FormProductVectors(coefficients_, potential_, RHS_, levels_.U_cur, final_from, formed - 1, work_);
      formed = final_from;
    }
    RowProducts(K_, M_, C_, potential_, coefficients_, work_, first, last, products_);
  }
}

const FactorStatistics* NewmarkIntegrator::statistics() const {
  if (!factor_) return nullptr;
  run_totals_ = replaced_;
  AddFactorStatistics(run_totals_, factor_->statistics());
  return &run_totals_;
}

}  // namespace morvis::solvers::transient
