#pragma once
// The model stage every solver run begins with, one road for the static,
// harmonic and transient solvers:
//
//   MTRINC      refines the mesh to 6-node triangles; DATA21.TXT-DATA25.TXT
//               are written; listing "NFULL=  XADJ(NFULL+1)="
//   GENRCM      orders the nodes (reverse Cuthill-McKee)
//   NumberDofs  numbers the DOFs node by node and puts them in that order
//               (SIMCOM's numbering; the matrix takes its pattern from the
//               node graph, so the DOF graph's lists are not made); where the
//               run ties groups, one representative of each group then goes
//               last (electrode_order.h); listing "NFULL=  CHADJ(NFULL+1)="
//               and "NEQNS=  UADJ(NEQNS+1)="
//   pattern     the zero matrix over the DOF graph in solver order, whose
//               profile is FNENV's envelope; listing "NEQNS=  XENV(NEQNS+1)=
//               ENVSZE="
//   CONST2      the regions' reduced material constants; CONST2.txt and
//               DATA26.TXT are written
//
// The caller then sums its element matrices into the pattern: NUTCOM for the
// static solvers' K - OMEGA^2 M, AssembleCoupledSystem for the coupled
// solvers' K, M and C.
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/material_constants.h"
#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers {

/// Called with a stage name as each stage ends ("refine", "order", ...); a
/// benchmark times them. May be empty.
using StageReport = std::function<void(const char* stage)>;

/// Where the solvers' model stages differ.
struct ModelPreparation {
  /// The tables whose groups (floating electrodes; punches and psi ties where
  /// the tables tie segments) each put one representative last; null: the
  /// DOFs keep the node order's (the harmonic solvers).
  const BoundaryTables* groups = nullptr;
  /// The frequency the static and single-frequency solvers list after the
  /// node order (" OMEGA="); the other solvers list none there.
  std::optional<double> OMEGA;
  /// Told "refine" and "order" as those stages end.
  StageReport report;
};

/// What the model stage leaves for the rest of the run.
struct PreparedModel {
  DofLayout dofs;                          ///< DOF flags, numbering and solver order
  SparseSymmetricMatrix<double> pattern;   ///< zero matrix over the DOF graph, solver order
  std::vector<RegionConstants> constants;  ///< CONST2's, one per region
};

/// Runs the model stage on `mesh` (refined in place) and writes its files
/// and listing lines. Raises SolverInputError for a mesh without degrees of
/// freedom and for what CONST2 refuses, SolverOutputError for a file that
/// cannot be written.
PreparedModel PrepareModel(const std::filesystem::path& folder, SolverMesh& mesh,
                           const std::vector<RegionMaterial>& materials, ModelGeometry geometry, int TaskType,
                           SolverListing& listing, const ModelPreparation& how = {});

}  // namespace morvis::solvers
