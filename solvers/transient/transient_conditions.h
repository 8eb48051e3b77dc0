#pragma once
// The boundary conditions of a transient run, each following its time
// function (time_functions.h).
//
// The matrix side is the static solvers' BAUND (boundary_conditions.h), run
// on every effective matrix: prescribed rows, nodes turned into a
// condition's frame, floating-electrode groups. The right-hand side of a
// step is built from three parts that are linear in the conditions' values:
//  - the load F(t) = sum_K g_K(t) L_K, in global axes, which enters the
//    scheme's load history (NEWRHS) like any load; L_K holds the edge loads,
//    vertex forces and electrode charges of function K (BoundaryVectors on
//    tables holding only K's values; an electrode's charge, a punch's force
//    and a psi tie's value sit on its group's representative);
//  - the prescribed values w(t) = sum_K g_K(t) w_K, global axes: the step's
//    right-hand side r loses E w (E the effective matrix before the
//    conditions), then takes BAUND's row operations: a turned pair's rows
//    become (u' prescribed, -s r_u + c r_v), a group's (electrode's,
//    punch's or psi tie's) members' rows add up in its representative's
//    (inertia, damping and load alike) and leave a tie row with 0, and a
//    prescribed row reads DIAG(p) w_p (u' = c w_u +
//    s w_v for a turned pair) with the diagonal BAUND left;
//  - after the solve the turned pairs go back to global axes, so the levels
//    of the scheme (and AIM1.TXT, AI.TXT) are in global axes throughout.
// This is the system BAUND would give with the values of time t, without
// running it at every step.
#include <string>
#include <utility>
#include <vector>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/transient/time_functions.h"

namespace morvis::solvers::transient {

class TransientConditions {
 public:
  /// Splits the conditions of `tables` (electrode charges already turned
  /// into equation values, ElectrodeChargesToEquations) by time function; a
  /// psi tie's value (a whole ring's when `axisymmetric`) is turned here. A
  /// punch's value is its force along its outward normal as the assembled
  /// equations take it: per metre of depth in a plane model, per radian of
  /// the ring in an axisymmetric one. Raises SolverInputError for what BAUND
  /// refuses.
  TransientConditions(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                      EdgeLoadRoutine edge_load, const TimeFunctions& functions, bool axisymmetric);

  /// Applies the conditions to the effective matrix E (solver order).
  void Constrain(SparseSymmetricMatrix<double>& E);

  /// The step to come: interval J (1-based) and its absolute time T.
  void SetStep(int J, double T) {
    J_ = J;
    T_ = T;
  }
  /// F(T), global axes (n entries, overwritten).
  void Load(Array1<double>& F) const;
  /// The step's right-hand side from NEWRHS turned into that of the
  /// constrained system (see above).
  void Prescribe(Array1<double>& RHS) const;
  /// The constrained system's solution to global axes.
  void Release(Array1<double>& x) const { TurnBackToGlobalAxes(result_, x); }

  /// Conditions that act with g = 1 for want of a time function, and stamp
  /// loads that are not applied (tangential ones, on a held edge).
  const std::vector<std::string>& notes() const { return notes_; }
  const BoundaryResult& result() const { return result_; }

 private:
  using Sparse = std::vector<std::pair<int, double>>;
  struct Item {
    const TimeFunctionFamily* family = nullptr;  ///< null: g = 1
    int K = 0;
    Sparse loads, values;
    /// A group's value (electrode charge, punch force, psi tie), placed on its
    /// representative: the DOF kind tied (0: no group) and the group's key.
    std::pair<int, int> group{0, 0};
    double value = 0;
  };
  double G(const Item& item) const { return item.family ? item.family->Value(item.K, J_, T_) : 1.0; }

  /// One item per time function (g = 1 for the values without one): the
  /// loads and prescribed values of the tables' values it drives.
  void SplitByTimeFunction(const TimeFunctions& functions);
  /// Notes on the conditions these solvers do not apply.
  void NoteUnappliedConditions();
  /// One item per group (floating electrode, punch, psi tie) with its value
  /// and its group's function.
  void AddGroupItems(const TimeFunctions& functions, bool axisymmetric);

  const SolverMesh& mesh_;
  const DofLayout& dofs_;
  const BoundaryTables& tables_;
  EdgeLoadRoutine edge_load_;
  std::vector<Item> items_;
  std::vector<std::string> notes_;
  BoundaryResult result_;
  SparseSymmetricMatrix<double> unconstrained_;  ///< E before the conditions
  Array1<double> diagonal_;                      ///< E's diagonal after them
  /// Where a group's value acts: per group (kind, key), the positions and
  /// the share of the value each takes.
  struct GroupLoad {
    std::pair<int, int> group;
    std::vector<std::pair<int, double>> shares;
  };
  std::vector<GroupLoad> group_loads_;
  int J_ = 1;
  double T_ = 0;
  mutable Array1<double> w_, Ew_;
};

}  // namespace morvis::solvers::transient
