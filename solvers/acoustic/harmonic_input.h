#pragma once
// Everything acouplane and acouaxi read of morvis's solver input files, read
// and checked before anything is written: run parameters (DATA1.TXT), mesh
// (DATA11.TXT-DATA15.TXT), complex condition tables (GR.TXT, ReGRUSF.TXT,
// ImGRUSF.TXT, GRF.TXT, ReGRVF.TXT, ImGRVF.TXT), region materials
// (DATA16.TXT, CC.TXT), damping (DATA17.TXT) and frequency intervals
// (DATA18.TXT).
#include <filesystem>
#include <vector>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/exchange/run_parameters.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/coupled_assembly.h"
#include "solvers/common/model/coupled_input.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::solvers::acoustic {

/// One frequency interval of DATA18.TXT.
struct FrequencyInterval {
  int NSTEP = 0;    ///< steps: NSTEP + 1 frequencies from fs to fe (none when negative)
  int KOUT = 1;     ///< every KOUT-th frequency is written (its magnitude when negative)
  double fs = 0;    ///< first and last frequency, Hz
  double fe = 0;
};

struct HarmonicInput {
  RunParameters run;
  SolverMesh mesh;
  ComplexBoundaryTables tables;
  std::vector<RegionMaterial> materials;
  std::vector<RegionDamping> damping;        ///< index 0 is region 1
  std::vector<FrequencyInterval> intervals;
};

/// Reads and checks every input file in `folder`. Refuses (SolverInputError,
/// naming file and line) a mesh without triangles; a region in use whose
/// degrees of freedom are not u, v (elastic), u, v, fi (piezoelectric) or psi
/// alone (acoustic medium); a negative radius of a body of revolution; an
/// interval with zero steps or a zero output step.
HarmonicInput ReadHarmonicInput(const std::filesystem::path& folder, ModelGeometry geometry);

}  // namespace morvis::solvers::acoustic
