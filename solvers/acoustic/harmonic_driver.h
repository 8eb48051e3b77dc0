#pragma once
// The coupled piezo-acoustic harmonic solver (the run of acouplane and
// acouaxi): the complex response of a piezoelectric or elastic body, alone
// or in an acoustic medium, over the frequency intervals of DATA18.TXT.
//
// Sequence: read and check the input (harmonic_input.h); echo the damping
// records (DATA27.TXT); the model stage every solver shares (PrepareModel,
// solvers/common/model/model_preparation.h: MTRINC and the refined mesh, GENRCM,
// the unknowns u, v, fi, psi numbered node by node, the envelope, CONST2);
// assemble K, M, C once (coupled_assembly.h); then the frequency sweep
// (frequency_sweep.h). The listing REZULT1.TXT has the family's lines: node
// graph, numbering, envelope once; per frequency the envelope after the
// conditions and four status lines; per written frequency the solution.
//
// Failures raise SolverInputError (bad input, nothing written),
// SolverNumericError (a system that cannot be factorised: the equation, node,
// unknown and frequency are named; a worker process that died: the
// frequency it was solving and how it ended; step files of the frequencies
// before it stay, none is written for it or after it) or SolverOutputError;
// the listing then ends with the reason.
#include <filesystem>

#include "solvers/common/conditions/edge_loads.h"
#include "solvers/common/model/coupled_assembly.h"

namespace morvis::solvers::acoustic {

struct HarmonicBuild {
  CoupledBuild coupled;
  EdgeLoadRoutine edge_load;
};

inline const HarmonicBuild kPlaneBuild{{ModelGeometry::kPlane, plane_build::MATSTR}, plane_build::PRAV};
inline const HarmonicBuild kAxisymmetricBuild{{ModelGeometry::kAxisymmetric, axisymmetric_build::MATSTR},
                                              axisymmetric_build::PRAV};

/// Runs the whole sweep in `folder`.
void RunHarmonic(const std::filesystem::path& folder, const HarmonicBuild& build);

}  // namespace morvis::solvers::acoustic
