#pragma once
// The working system the condition passes change together (BAUND in
// boundary_conditions.cpp, the punches in punch_faces.cpp, the tie groups in
// tie_groups.cpp): the matrix in solver order with its right-hand side (and
// the mass of a natural-frequency run), what each unknown has become so far,
// the rows the row operations take out and put back, and what the passes
// report.
#include <algorithm>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/factorisation/envelope_rows.h"
#include "solvers/common/factorisation/sparse_rows.h"

namespace morvis::solvers {

/// What an unknown has become: still unknown, prescribed, one of a pair
/// turned into a condition's frame, or a member of a tie group.
enum class UnknownState : char { kUnknown, kPrescribed, kTurned, kMember };

/// A node turned into the frame of one constraint (u' prescribed, v' free).
template <class T>
struct TurnedNode {
  LocalAxes axes;
  T value;
};

/// Matrix: EnvelopeMatrix<T> or SparseSymmetricMatrix<T>, T double (static
/// and modal solvers) or std::complex<double> (harmonic solvers); the
/// decisions and the sums are the same for all.
template <class Matrix>
struct ConditionWork {
  using T = typename Matrix::value_type;

  ConditionWork(const SolverMesh& model_mesh, const DofLayout& layout, const ConditionTables<T>& condition_tables,
                Matrix& matrix, Array1<T>& rhs, Matrix* mass)
      : mesh(model_mesh), dofs(layout), tables(condition_tables), S(matrix), RHS(rhs), M(mass),
        state(layout.NEQNS, UnknownState::kUnknown), row(layout.NEQNS), row_u(layout.NEQNS), row_v(layout.NEQNS),
        turned_row(layout.NEQNS) {}

  const SolverMesh& mesh;
  const DofLayout& dofs;
  const ConditionTables<T>& tables;
  Matrix& S;
  Array1<T>& RHS;
  /// The mass matrix of a natural-frequency run, which takes every row
  /// operation that S takes (boundary_conditions.h); null for a static run.
  Matrix* M;
  Array1<UnknownState> state;
  RowVector<T> row, row_u, row_v, turned_row;
  BoundaryResult result;

  // Rows and columns pu, pv of A copied into row_u, row_v (A unchanged):
  // the rows they reach, lo..hi, and their 2 x 2 block turned as R A R^T,
  // R = [[c, s], [-s, c]].
  struct PairBlock {
    int lo, hi;
    T uu, uv, vv;
  };
  PairBlock TakePair(Matrix& A, int pu, int pv, double c, double s) {
    int ibu = 0, lastu = 0, ibv = 0, lastv = 0;
    DEFZERP(pu, A, row_u, ibu, lastu);
    DEFZERP(pv, A, row_v, ibv, lastv);
    const T auu = row_u(pu), auv = row_u(pv), avv = row_v(pv);
    return {std::min(pu - ibu, pv - ibv), std::max(pu + lastu, pv + lastv), c * c * auu + 2 * c * s * auv + s * s * avv,
            -s * c * auu + (c * c - s * s) * auv + s * c * avv, s * s * auu - 2 * c * s * auv + c * c * avv};
  }
};

}  // namespace morvis::solvers
