#pragma once
// Everything the static solvers read of morvis's solver input files: run
// parameters, mesh, region materials and condition tables, checked against
// what these solvers can compute.
#include <filesystem>
#include <vector>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::solvers::piezo {

struct PiezoInput {
  int TaskType = 1;  ///< 2: plane stress (condensed constants), else plane strain
  int Scheme = 1;    ///< sized the envelope arrays once; the envelope here grows as it needs
  double OMEGA = 0;  ///< circular frequency; 0 for a static solve
  SolverMesh mesh;
  BoundaryTables tables;
  std::vector<RegionMaterial> materials;
};

/// Reads DATA1.TXT, DATA11.TXT-DATA16.TXT, CC.TXT, GR.TXT, GRUSF.TXT,
/// GRF.TXT and GRVF.TXT from `folder`. Refuses (SolverInputError) a mesh
/// without triangles, a region in use whose flags are neither u, v nor
/// u, v, fi, and, for a body of revolution, a negative radius.
PiezoInput ReadPiezoInput(const std::filesystem::path& folder, ModelGeometry geometry);

}  // namespace morvis::solvers::piezo
