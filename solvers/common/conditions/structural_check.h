#pragma once
// What leaves a constrained system singular whatever its numbers, found from
// the mesh and the conditions before any factorisation, so that such a model
// stops with the same message on every engine and in every solver, instead
// of stopping or passing as the rounding of a vanishing pivot falls.
//
//   - the electric potential: every body carrying it (the elements of the
//     regions with fi, joined through shared nodes and through floating
//     electrodes, which tie potentials of one or several bodies together)
//     needs a prescribed potential somewhere. A floating electrode fixes its
//     charge, not its level: a body whose only electrodes float keeps a
//     free constant. Every run checks this;
//   - rigid motion, where the system has no inertia (a static run at
//     OMEGA = 0, a harmonic frequency of 0 Hz): every solid body (the
//     elements of the regions with u and v, joined through shared nodes)
//     must be held. A condition holds a node along one direction: a
//     prescribed u along x, v along y, a node turned into a condition's
//     frame along that frame's first axis. In a plane model the lines through
//     the held nodes along their held directions must be neither all parallel
//     (the body slides across them) nor all through one point (it turns about
//     it); in an axisymmetric one some condition must hold along the axis
//     (a radial shift strains the rings). With inertia (natural frequencies,
//     transient runs, harmonic frequencies above 0) a free body is a model
//     users run, a free resonator, and is left to them;
//   - at 0 Hz, every acoustic medium (the elements of the regions with psi)
//     needs a free surface (psi = 0) somewhere: at 0 Hz the medium's mass,
//     its rho c sides and its coupling with a solid (all of them times w or
//     w^2) vanish, so the medium and the solids part, and the medium's psi
//     keeps a free constant.
//
// A direction counts as turned away from another (not parallel), and a line
// as missing a point, beyond the tolerance the conditions themselves use to
// tell two directions apart (1e-9, of the body's size for a distance): a
// motion held by less has a stiffness below 1e-18 of the body's own, which
// double precision cannot tell from none. The pivot check of
// singular_system.h stays for what the structure cannot show.
//
// The message has the words of singular_system.h: the equation, node and
// unknown the fault leaves free (at the body's highest-numbered node, so that
// solvers whose orders differ name the same node), the cause, and in
// brackets the regions and the motion.
#include <optional>
#include <string>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/model/material_constants.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// Which structures a run checks (see the top).
struct StructureChecks {
  bool potential = true;      ///< every body carrying fi has a prescribed potential
  bool rigid_motion = false;  ///< no inertia: every solid body is held against rigid motion
  bool media = false;         ///< 0 Hz: every acoustic medium has a free surface
};

/// A structure that leaves the system singular.
struct StructuralFault {
  int equation = 0;   ///< the solver position named (an unknown the fault leaves free)
  std::string cause;  ///< "the body is not held against rigid motion (region 1 can slide along x)"
};

/// The first fault of `checks` (potential, then rigid motion, then media;
/// bodies in the order of their first triangle) of the model whose
/// conditions BAUND applied with `conditions`; nothing when there is none.
std::optional<StructuralFault> FindStructuralFault(const SolverMesh& mesh, const DofLayout& dofs,
                                                   const BoundaryResult& conditions, ModelGeometry geometry,
                                                   const StructureChecks& checks);

/// "The system is singular at equation 12 (node 5, fi): <cause>".
std::string StructuralFaultMessage(const DofLayout& dofs, const StructuralFault& fault);

/// FindStructuralFault, raising SolverNumericError with its message.
void StopIfStructurallySingular(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryResult& conditions,
                                ModelGeometry geometry, const StructureChecks& checks);


}  // namespace morvis::solvers
