#pragma once
// The condition tables that morvis writes per model edge (GR.TXT, GRUSF.TXT)
// and per model vertex (GRF.TXT, GRVF.TXT), read with every index checked.
#include <filesystem>

#include "solvers/common/one_based.h"
#include "solvers/common/solver_mesh.h"

namespace morvis::solvers {

/// Columns of the GR table (one row per model edge).
enum GrColumn {
  kGrV1 = 1,         ///< end vertices of the model edge (node numbers)
  kGrV2 = 2,
  kGrGroup = 3,      ///< ContactGroup: number of a floating-electrode group
  kGrUnOn = 4,       ///< 1: normal displacement prescribed
  kGrUtOn = 5,       ///< 1: tangential displacement prescribed
  kGrPhiKind = 6,    ///< 1: potential prescribed, 2: floating electrode
  kGrSigmaNKind = 7, ///< 1: normal traction
  kGrSigmaTKind = 8, ///< 1: tangential traction
  kGrDnOn = 9,       ///< 1: surface charge (normal induction)
};

struct BoundaryTables {
  int NGR = 0;
  Table2<int> GR;        ///< NGR x 9
  Table2<double> GRUSF;  ///< NGR x 12: Un, Ut, Phi (and charge), -, SigmaN, SigmaT, Dn at V1 and V2
  int NGRF = 0;
  Table2<int> GRF;       ///< NGRF x 5: vertex, UnxKind, UtyKind, FnxKind, FtyKind (0, 1 global, 2 local)
  Table2<double> GRVF;   ///< NGRF x 6: Unx, Uty, Fnx, Fty, NormalX, NormalY
};

/// GR.TXT, GRUSF.TXT, GRF.TXT and (when a vertex has conditions) GRVF.TXT.
/// End vertices of edges with conditions and condition vertices must be mesh
/// vertices; condition kinds must be 0, 1 or 2.
BoundaryTables ReadBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh);

}  // namespace morvis::solvers
