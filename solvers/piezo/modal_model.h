#pragma once
// The model stage of the natural-frequency solver up to the constrained
// pencil: the model stage of every solver (PrepareModel, model_preparation.h:
// refinement to 6-node triangles writing DATA21.TXT to DATA25.TXT, node
// order, DOF numbering with the electrode representatives last, the
// envelope FNENV gives, axisymmetric material constants writing CONST2.txt
// and DATA26.TXT; its listing lines are not this program's), assembly of the
// stiffness K and the mass M apart (NUTCOM), and the conditions on both (the
// pencil BAUND of boundary_conditions.h): loads and prescribed values play
// no part, a prescribed value acts as zero.
#include <cstdint>
#include <filesystem>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/piezo/block_partition.h"
#include "solvers/piezo/piezo_input.h"

namespace morvis::solvers::piezo {

/// What the run takes from its model stage on, at least, per entry of the
/// ordering's envelope (K and M, the blocks SPLITB cuts out of them, the
/// shifted pencil: envelopes of doubles) and per unknown (the element
/// loop, the vectors of the eigen stage). Measured by hand (/usr/bin/time,
/// the modes example at 2.4·10^4, 9.5·10^4 and 2.4·10^5 unknowns, envelopes
/// of 2.0·10^6, 1.6·10^7 and 5.7·10^7 entries): the whole run's peak was
/// 48 bytes per entry and 2 000 per unknown; rounded down.
inline constexpr std::uint64_t kModalBytesPerEnvelopeEntry = 44;
inline constexpr std::uint64_t kModalBytesPerUnknown = 1800;

struct ModalModel {
  SolverMesh mesh;              ///< refined
  DofLayout dofs;
  EnvelopeMatrix<double> K;     ///< constrained stiffness, solver order
  EnvelopeMatrix<double> M;     ///< constrained mass, the same profile
  BoundaryResult conditions;    ///< turned nodes, electrode groups, prescribed positions
  Array1<EquationRole> roles;   ///< per solver position
};

/// Builds the constrained pencil of the model read from `folder`; writes the
/// refined mesh and the constants files there. Raises SolverInputError for a
/// mesh without degrees of freedom or a condition the mesh cannot carry.
ModalModel BuildModalModel(const std::filesystem::path& folder, PiezoInput input);

}  // namespace morvis::solvers::piezo
