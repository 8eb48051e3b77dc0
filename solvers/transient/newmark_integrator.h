#pragma once
// The time loop's numerical core: K, M and C of a model, the levels of the
// three-level scheme (newmark_kernels.h) and one factorisation of the
// effective matrix per step size.
//
//   NewmarkIntegrator run(K, M, C, potential, settings);
//   run.StartInterval(Gamma, BetaNew, c, DT);   // EFFMAT, conditions, one factorisation
//   for each step: run.Step(F_new);             // NEWRHS, conditions, one solve
//
// The effective matrix is factorised through the factorisation interface of
// the routine family (envelope L S L^T or MUMPS, chosen once for the run by
// its size, its envelope and the work the run expects: EngineByExpectedWork) and
// only when the step size or the conditions' matrix changes: intervals of
// equal DT share the factor. A change of DT moves the previous levels along
// the stored line (RescaleLevels) instead of restarting the scheme.
//
// From some 20 000 unknowns on, the next step's products with M, C and K
// are formed on a second thread while the solve finishes the values they
// read (the envelope engine says which positions are final as its backward
// pass goes): the step's memory traffic on two cores, the same digits.
//
// Boundary conditions enter through three hooks: `constrain` changes the
// effective matrix once per factorisation, `prescribe` the right-hand side of
// every step at its time, `release` turns the solution of the constrained
// system into the unknowns the levels keep. Without hooks the system is
// solved as assembled.
//
// Failures: a singular effective matrix (SingularSystemMessage) or a solve
// that meets a zero pivot raises SolverNumericError naming the solver
// position.
#include <functional>
#include <memory>

#include "solvers/common/factorisation/engine_choice.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/transient/newmark_kernels.h"

namespace morvis::solvers::transient {

class NewmarkIntegrator {
 public:
  using Constrain = std::function<void(SparseSymmetricMatrix<double>& E, const NewmarkCoefficients&)>;
  using Prescribe = std::function<void(double T, const NewmarkCoefficients&, Array1<double>& RHS)>;
  using Release = std::function<void(Array1<double>& x)>;

  NewmarkIntegrator(SparseSymmetricMatrix<double> K, SparseSymmetricMatrix<double> M, SparseSymmetricMatrix<double> C,
                    Array1<char> potential, const FactorSettings& settings = FactorSettings());

  void SetConstrain(Constrain constrain) { constrain_ = std::move(constrain); }
  void SetPrescribe(Prescribe prescribe) { prescribe_ = std::move(prescribe); }
  void SetRelease(Release release) { release_ = std::move(release); }
  /// The model's DOF layout, which names the node and unknown of a singular
  /// system (singular_system.h); without it the equation's number alone.
  void SetLayout(const DofLayout* dofs) { dofs_ = dofs; }
  /// The factorisations (step sizes) and solves (steps) the run will ask
  /// for, which the automatic engine choice weighs (EngineByExpectedWork); without
  /// it one of each.
  void SetExpectedWork(const ExpectedWork& work) { expected_ = work; }

  /// Starts an interval of step DT at time T0 (the time of U_cur).
  void StartInterval(double Gamma, double BetaNew, double c, double DT, double T0);

  /// One step: the load at the new level is F_new; returns u(n+1), which is
  /// also the new U_cur.
  const Array1<double>& Step(const Array1<double>& F_new);

  /// The levels for a change (the initial ones): a change between steps
  /// drops the next step's products formed ahead.
  NewmarkLevels& levels() {
    ahead_ = false;
    return levels_;
  }
  const NewmarkLevels& levels() const { return levels_; }
  double time() const { return T_; }
  int factorisations() const { return factorisations_; }
  /// The factorisation figures of the whole run: every factor's times and
  /// counts summed (AddFactorStatistics); null before the first.
  const FactorStatistics* statistics() const;
  /// The engine of the run's factorisations and why it was taken (set by
  /// the first interval).
  const EngineChoice& engine_choice() const { return choice_; }
  const SparseSymmetricMatrix<double>& K() const { return K_; }
  const SparseSymmetricMatrix<double>& M() const { return M_; }

 private:
  SparseSymmetricMatrix<double> K_, M_, C_;
  Array1<char> potential_;
  FactorSettings settings_;
  Constrain constrain_;
  Prescribe prescribe_;
  Release release_;
  const DofLayout* dofs_ = nullptr;
  ExpectedWork expected_;
  EngineChoice choice_;
  NewmarkLevels levels_;
  NewmarkWork work_;
  NewmarkCoefficients coefficients_;
  std::unique_ptr<SymmetricFactorisation<double>> factor_;
  FactorStatistics replaced_;            // summed figures of the factors of earlier step sizes
  mutable FactorStatistics run_totals_;  // what statistics() hands out
  double T_ = 0;
  int factorisations_ = 0;
  Array1<double> RHS_;

  // The next step's products with M, C and K (RowProducts) formed on a
  // second thread while this step's solve finishes the values they read
  // (SolveProgress): valid while `ahead_`, i.e. until the levels or the step
  // size change.
  bool FormsAhead() const;
  void FormProductsAhead(const SolveProgress& progress);
  Array1<double> products_;
  Array1<int> lowest_;  // the lowest position row i reads (its first column, or i)
  bool ahead_ = false;
};

}  // namespace morvis::solvers::transient
