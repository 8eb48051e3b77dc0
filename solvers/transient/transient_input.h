#pragma once
// Everything tranplane and tranaxi read of morvis's solver input files, read
// and checked before anything is written: run parameters (DATA1.TXT), mesh
// (DATA11.TXT-DATA15.TXT), condition tables (GR.TXT, GRUSF.TXT, GRF.TXT,
// GRVF.TXT), region materials (DATA16.TXT, CC.TXT), damping (DATA17.TXT) and
// the time intervals with the Newmark parameters (DATA18.TXT); and the
// initial state (AIM10.TXT, AI0.TXT) once the number of equations is known.
#include <filesystem>
#include <vector>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/run_parameters.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/coupled_input.h"

namespace morvis::solvers::transient {

/// One time interval of DATA18.TXT: NSTEP steps of (T1 - T0) / NSTEP from T0
/// to T1, every KOUT-th written (none when KOUT is 0).
struct TimeInterval {
  int NSTEP = 0;
  int KOUT = 0;
  double T0 = 0;
  double T1 = 0;
  double DT() const { return (T1 - T0) / NSTEP; }
};

struct TransientInput {
  RunParameters run;
  SolverMesh mesh;
  BoundaryTables tables;
  std::vector<RegionMaterial> materials;
  std::vector<RegionDamping> damping;  ///< index 0 is region 1
  /// Damping scalar of the potential rows: the last region's third DATA17
  /// value, which holds for the whole model (DATA27.TXT shows it on every
  /// region's second line).
  double c = 0;
  double Gamma = 0.5;
  double BetaNew = 0.25;
  std::vector<TimeInterval> intervals;
};

/// Reads and checks every input file in `folder`. Refuses (SolverInputError,
/// naming file and line) what ReadHarmonicInput refuses of the model, and an
/// interval with no steps or a negative count, an end time not after its
/// start, BetaNew not positive.
TransientInput ReadTransientInput(const std::filesystem::path& folder, ModelGeometry geometry);

/// DATA27.TXT as the run uses it: each region's two coefficients and the one
/// damping scalar c.
void WriteTransientDampingEcho(const std::filesystem::path& folder, const TransientInput& input);

/// One initial level, `name` (AIM10.TXT or AI0.TXT): NEQNS values, one per
/// line, in the solver's order. A missing or empty file is the state at rest
/// (zeros); a file with fewer values, or with non-zero values past NEQNS,
/// is refused (morvis pads its initial state with zeros).
Array1<double> ReadInitialLevel(const std::filesystem::path& folder, const char* name, int NEQNS);

}  // namespace morvis::solvers::transient
