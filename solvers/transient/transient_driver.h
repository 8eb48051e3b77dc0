#pragma once
// The transient coupled solver (the run of tranplane and tranaxi): the
// response in time of a piezoelectric or elastic body, alone or in an
// acoustic medium, over the time intervals of DATA18.TXT.
//
// Sequence: read and check the input (transient_input.h); echo the damping
// (DATA27.TXT); the model stage every solver shares (PrepareModel,
// solvers/common/model/model_preparation.h: MTRINC and DATA21.TXT to DATA25.TXT,
// GENRCM, the unknowns numbered, the envelope, CONST2); assemble K, M, C
// once (coupled_assembly.h, the harmonic solvers' assembly); read the initial
// levels (AIM10.TXT, AI0.TXT); then per interval the effective matrix with
// the conditions, factorised once per step size, and per step the
// right-hand side, one solve, and at every KOUT-th step of the interval the
// step file, the listing block and the final state (step_output.h).
//
// Conditions and loads are those of the static solvers' BAUND, each scaled
// by its time function at the step's absolute time (transient_conditions.h);
// floating electrodes' shared potentials are ordered last, as in the static
// solvers. The levels are kept in global axes (turned node frames are turned
// back after every solve).
//
// Failures raise SolverInputError (bad input, nothing written),
// SolverNumericError (an effective matrix that cannot be factorised) or
// SolverOutputError; the listing then ends with the reason.
#include <filesystem>

#include "solvers/common/conditions/edge_loads.h"
#include "solvers/common/model/coupled_assembly.h"

namespace morvis::solvers::transient {

struct TransientBuild {
  CoupledBuild coupled;
  EdgeLoadRoutine edge_load;
};

inline const TransientBuild kPlaneBuild{{ModelGeometry::kPlane, plane_build::MATSTR}, plane_build::PRAV};
inline const TransientBuild kAxisymmetricBuild{{ModelGeometry::kAxisymmetric, axisymmetric_build::MATSTR},
                                               axisymmetric_build::PRAV};

/// Runs the whole time integration in `folder`.
void RunTransient(const std::filesystem::path& folder, const TransientBuild& build);

}  // namespace morvis::solvers::transient
