#pragma once
// What a solver does not do of the conditions it is given, said in its
// listing (REZULT1.TXT) instead of dropped in silence; morvis's SOLVE says
// the same in its hint (solving/input/unapplied_conditions.h).
//
//   UnappliedStampNotes  stamp loads (punches): the static and harmonic
//                        solvers apply none, the transient ones no
//                        tangential punch and no punch on an edge whose
//                        normal displacement is prescribed
//   ImpedanceNotes       an impedance side of an acoustic medium absorbs as
//                        its medium's rho c (scaled by the medium's first
//                        damping value), whatever impedance the edge carries
#include <string>
#include <vector>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/coupled_assembly.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::solvers {

/// One line per stamp load not applied: every one when `ties_punches` is
/// false (the solver the listing belongs to named by `solver`, "the static
/// solver"), else the tangential ones and the normal ones on an edge whose
/// normal displacement is prescribed.
template <class T>
std::vector<std::string> UnappliedStampNotes(const ConditionTables<T>& tables, bool ties_punches,
                                             const std::string& solver);

/// One line per model edge of acoustic kind 2 and medium it borders: the
/// impedance the side absorbs with, rho c rho^2 / RDAMP1 of the medium
/// (rho c itself with the first damping value morvis's material base gives a
/// medium, rho^2), and that the edge's own impedance value is not used.
std::vector<std::string> ImpedanceNotes(const SolverMesh& mesh, const Table2<int>& GR,
                                        const std::vector<RegionMaterial>& materials,
                                        const std::vector<RegionDamping>& damping);

}  // namespace morvis::solvers
