#pragma once
// Boundary conditions and loads of the working system (K - OMEGA^2 M) x = f
// (BAUND), in solver order on the envelope matrix, after assembly and before
// scaling. The harmonic solvers take the same pass on their complex system
// K - w^2 M + i w C, with complex values and loads (the directions of
// normals and local axes stay real).
//
// Conditions come from the model's edges (GR/GRUSF) and vertices (GRF/GRVF):
//  - distributed normal and tangential tractions and surface charge on the
//    mesh edges of a model edge (PRAV), each load once: over the first
//    triangle (mesh order) that holds the edge and whose region carries the
//    load's unknowns, along that triangle's outward normal (an inner edge is
//    loaded once; an interface of a solid and a fluid, from the solid);
//  - point forces at vertices, in global or local axes;
//  - prescribed potentials on edges;
//  - prescribed displacements: on an edge the normal (Un) and tangential (Ut)
//    components in the edge's own frame, at a vertex the global or local
//    components. All of a node's displacement conditions are taken together,
//    in the order met (edges first), each one kept when it is independent of
//    those kept before: two of them fix both components (prescribed in global
//    axes); one along a global axis fixes that component; one in any other
//    direction turns the node's pair into that direction's frame (u' along it
//    prescribed, v' across it free), to be turned back after the solve;
//  - floating electrodes: the potential DOFs of the edges of one group tied to
//    one unknown potential, with the group's total charge;
//  - punches, when the tables tie them (the transient solvers): the nodes of
//    the mesh edges of one model edge move along its outward normal n as one
//    rigid face, free across it; their normal components u.n are tied to one
//    unknown whose equation carries the punch's force along n
//    (MakesPunchGroup, boundary_tables.h; the faces and frames:
//    punch_faces.h). The psi DOFs of a model edge whose HardWall column is 2
//    are tied likewise (MakesPsiTieGroup), with GRUSF column 11 (the ties:
//    tie_groups.h);
//  - in an acoustic region, psi = 0 on the mesh edges of a model edge marked
//    as a free surface of the medium (acoustic kind 1).
// A prescribed value x_p = w becomes the row DIAG(p) x_p = DIAG(p) w, and w
// times column p moves to the right-hand side of every unknown; so the
// system stays symmetric. A load on a prescribed equation is dropped.
//
// The natural-frequency solver takes the same decisions on the pencil K, M
// (the second BAUND): every row operation on K is applied to M as well, so
// that a turned node's free component keeps its mass, and a prescribed
// equation loses its mass entirely (row, column and diagonal). Its row
// K_pp x_p = 0 then stays regular at every shift; with its mass kept it
// would add the eigenvalue K_pp / M_pp to the shifted system, a pivot that
// vanishes there and a negative pivot above it.
#include <filesystem>
#include <vector>

#include "solvers/common/conditions/edge_loads.h"
#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers {

/// Two unit directions are told apart (not parallel: their cross product;
/// not the same: their dot product short of 1) by more than this.
inline constexpr double kDirectionTolerance = 1e-9;

/// A node whose displacement pair is solved in a turned frame: the unknowns
/// at position_u and position_v are u' = c u + s v and v' = -s u + c v.
struct LocalAxes {
  int position_u = 0;
  int position_v = 0;
  double c = 1;
  double s = 0;
};

/// Unknowns tied to one (tie_groups.h): a floating electrode's potentials, a
/// punch's normal displacements or a psi tie's psi values, each member equal
/// to the representative's unknown (times its sign), whose equation carries
/// the group's charge (force, value).
struct TieGroup {
  int key = 0;             ///< ContactGroup value of its edges (a punch, a psi tie: its model edge)
  int representative = 0;  ///< solver position of the shared unknown
  std::vector<int> members;
  /// Per member, +1 or -1: the member's unknown is sign times the
  /// representative's. A punch member's unknown is its normal component,
  /// which a node held along one axis carries along +n or -n; electrodes and
  /// psi ties have +1 throughout.
  std::vector<int> signs{};
  double nx = 0, ny = 0;  ///< a punch: the outward normal its face moves and its force acts along
};

/// A punch whose nodes other conditions hold: `held` of its `nodes` nodes do
/// not move with it (all of them: it acts on nothing).
struct HeldPunch {
  int edge = 0;
  int held = 0;
  int nodes = 0;
};

struct BoundaryResult {
  std::vector<LocalAxes> local_axes;     ///< position_u prescribed (u' = w), position_v free (v')
  std::vector<LocalAxes> punch_frames;   ///< pairs turned into a punch's frame: u' = n.u tied, v' free
  std::vector<TieGroup> electrodes;
  std::vector<TieGroup> punches;   ///< when the tables tie segments
  std::vector<TieGroup> psi_ties;  ///< the same; key: the model edge
  std::vector<HeldPunch> held_punches;   ///< punches that lose nodes to other conditions
  std::vector<int> prescribed;           ///< positions prescribed outright, in the order applied
  bool has_floating_electrodes = false;  ///< some edge has PhiKind 2
};

/// Applies every condition to S (working matrix, solver order) and fills RHS
/// (NEQNS entries). Raises SolverInputError for a condition the mesh cannot
/// carry (a vertex without displacements, local axes without a direction).
/// Matrix: EnvelopeMatrix<T> or its sparse form SparseSymmetricMatrix<T>,
/// whose profile widens as the envelope's would (sparse_rows.h); T double
/// (static solvers) or std::complex<double> (harmonic solvers).
template <class Matrix>
BoundaryResult BAUND(const SolverMesh& mesh, const DofLayout& dofs,
                     const ConditionTables<typename Matrix::value_type>& tables, EdgeLoadRoutine edge_load, Matrix& S,
                     Array1<typename Matrix::value_type>& RHS);

/// The natural-frequency variant on the pencil K (stiffness) and M (mass),
/// which enter with one profile and leave with one (possibly wider) profile:
/// the same decisions and row operations as above on both matrices, loads and
/// prescribed values ignored (a prescribed value acts as zero), no
/// right-hand side. A prescribed equation keeps its K diagonal and has no
/// mass; a member of an electrode group has none anyway (potentials carry no
/// mass).
BoundaryResult BAUND(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                     EnvelopeMatrix<double>& K, EnvelopeMatrix<double>& M);

/// What BAUND decides for these tables (the unknowns it prescribes, the
/// nodes it turns, the groups it ties), without a system: its decisions
/// depend on the mesh and the conditions' kinds alone, so it runs on a matrix
/// that holds nothing but a diagonal. For a run that applies its conditions
/// only later, system by system (the harmonic sweep).
template <class T>
BoundaryResult ConditionDecisions(const SolverMesh& mesh, const DofLayout& dofs, const ConditionTables<T>& tables);

/// What the conditions of `tables` prescribe and load, in global axes, without
/// touching a matrix: `loads` the edge loads and vertex forces (floating
/// electrodes' charges excluded: they belong to a group's equation), `values`
/// at every position a condition holds its prescribed value (0 elsewhere); a
/// node that BAUND turns into a condition's frame (c, s) holds w along it:
/// c w at position_u, s w at position_v. Both are linear in the tables'
/// values, and BAUND takes the same decisions from the same kinds, so tables
/// that differ only in values give the parts of one system's conditions.
struct ConditionVectors {
  Array1<double> loads;
  Array1<double> values;
};
ConditionVectors BoundaryVectors(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                                 EdgeLoadRoutine edge_load);

/// Turns the solution of the local-axes pairs back to global components.
template <class T>
void TurnBackLocalAxes(const std::vector<LocalAxes>& local_axes, Array1<T>& solution) {
  for (const LocalAxes& a : local_axes) {
    const T U = solution(a.position_u), V = solution(a.position_v);
    solution(a.position_u) = a.c * U - a.s * V;
    solution(a.position_v) = a.s * U + a.c * V;
  }
}

/// The solution of the constrained system in global components: every pair
/// BAUND turned (a condition's frame, a punch's frame) turned back.
template <class T>
void TurnBackToGlobalAxes(const BoundaryResult& result, Array1<T>& solution) {
  TurnBackLocalAxes(result.local_axes, solution);
  TurnBackLocalAxes(result.punch_frames, solution);
}

/// NPASS.TXT (NEQNS, number of groups, their representatives), then
/// XENVS.TXT, DIAGS.TXT and ENVS.TXT of the compact working matrix: the dumps
/// written when the model has floating electrodes.
void WriteElectrodeDumps(const std::filesystem::path& folder, const BoundaryResult& result,
                         EnvelopeMatrix<double>& S);
/// The same dumps of the sparse form, in the layout of its profile.
void WriteElectrodeDumps(const std::filesystem::path& folder, const BoundaryResult& result,
                         const SparseSymmetricMatrix<double>& S);

}  // namespace morvis::solvers
