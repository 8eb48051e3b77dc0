#pragma once
// The static and single-frequency solver (STATDRV) of piezoplane and
// piezoaxi: (K - OMEGA^2 M) x = f for the displacements u, v and, in
// piezoelectric regions, the electric potential fi of every node of the
// 6-node mesh.
//
// Sequence: read and check the input; the model stage every solver shares
// (PrepareModel, solvers/common/model/model_preparation.h: refine to 6-node
// triangles (MTRINC), order the nodes (GENRCM), number the DOFs, the sparse
// matrix's pattern with FNENV's envelope sizes, material constants
// (CONST2)); assemble K - OMEGA^2 M (NUTCOM);
// boundary conditions and loads (BAUND); scale (NORMA) and factorise with the
// pivot signs as they come (ESFCD); solve (ELSLV, EDSLV, EUSLV); unscale and
// turn local axes back; write DATA21.TXT-DATA26.TXT, CONST2.txt, DEFORM.TXT
// and the listing REZULT1.TXT, and when the settings ask for them
// (WantsDumpFiles) the dumps RHS.TXT (and RHS_OLD.TXT) and, with floating
// electrodes, NPASS.TXT, XENVS.TXT, DIAGS.TXT and ENVS.TXT.
//
// A floating electrode's shared potential is ordered last
// (electrode_order.h), and its charge is the electrode's total charge in
// coulombs (ElectrodeChargesToEquations).
//
// The two programs differ only in their build: the element routine and edge
// loads (plane or axisymmetric), the material reduction and the zero test.
#include <filesystem>

#include "solvers/common/conditions/edge_loads.h"
#include "solvers/common/factorisation/zero_test.h"
#include "solvers/common/model/element_matrices.h"
#include "solvers/common/model/material_constants.h"
#include "solvers/common/model/model_preparation.h"

namespace morvis::solvers::piezo {

struct StaticBuild {
  ModelGeometry geometry;
  ElementRoutine element;
  EdgeLoadRoutine edge_load;
  bool writes_input_order_dump;  ///< RHS_OLD.TXT
};

inline const StaticBuild kPlaneBuild{ModelGeometry::kPlane, plane_build::MATSTR, plane_build::PRAV, true};
inline const StaticBuild kAxisymmetricBuild{ModelGeometry::kAxisymmetric, axisymmetric_build::MATSTR,
                                            axisymmetric_build::PRAV, false};

// The stages a StageReport (model_preparation.h) is told of: "read",
// "refine", "order", "assemble", "conditions", "factor", "solve", "write".

/// Runs the whole solve in `folder`. Raises SolverInputError,
/// SolverNumericError or SolverOutputError with the reason; the listing then
/// ends with that reason.
template <ZeroTest Z>
void STATDRV(const std::filesystem::path& folder, const StaticBuild& build, const StageReport& report = {});

inline void RunPiezoplane(const std::filesystem::path& folder, const StageReport& report = {}) {
  STATDRV<ZeroTest::kOnePlusX>(folder, kPlaneBuild, report);
}
inline void RunPiezoaxi(const std::filesystem::path& folder, const StageReport& report = {}) {
  STATDRV<ZeroTest::kExact>(folder, kAxisymmetricBuild, report);
}

}  // namespace morvis::solvers::piezo
