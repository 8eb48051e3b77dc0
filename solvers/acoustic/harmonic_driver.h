#pragma once
// The coupled piezo-acoustic harmonic solver (the run of acouplane and
// acouaxi): the complex response of a piezoelectric or elastic body, alone
// or in an acoustic medium, over the frequency intervals of DATA18.TXT.
//
// Sequence: read and check the input (harmonic_input.h); echo the damping
// records (DATA27.TXT); refine to 6-node triangles (MTRINC) and write the
// refined mesh (DATA21.TXT-DATA25.TXT); order the nodes (GENRCM), number the
// unknowns u, v, fi, psi node by node (SIMCOM) and find the envelope
// (FNENV); material constants (CONST2; DATA26.TXT, CONST2.txt); assemble K,
// M, C once (coupled_assembly.h); then the frequency sweep: for every
// frequency form A (harmonic_system.h), apply the boundary conditions and
// loads (BAUND), factorise and solve (harmonic_factor.h), turn local axes
// back, and write the step file of every written frequency (step_files.h).
// The listing REZULT1.TXT has the family's lines: node graph, numbering,
// envelope once; per frequency the envelope after the conditions and four
// status lines; per written frequency the solution.
//
// Frequencies are independent systems: the sweep solves several at once on
// the engine and as many workers as PlanSweep (sweep_plan.h) gives, one
// system and one factorisation per worker (threads on the envelope engine,
// processes on MUMPS: worker_processes.h), and writes the step files,
// listing lines and progress lines in the order of the frequencies, byte
// for byte what one worker writes.
//
// Failures raise SolverInputError (bad input, nothing written),
// SolverNumericError (a system that cannot be factorised: the equation, node,
// unknown and frequency are named; a worker process that died: the
// frequency it was solving and how it ended; step files of the frequencies
// before it stay, none is written for it or after it) or SolverOutputError;
// the listing then ends with the reason.
#include <filesystem>

#include "solvers/common/coupled_assembly.h"
#include "solvers/common/edge_loads.h"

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
