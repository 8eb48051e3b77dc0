#include "solvers/piezo/modal_model.h"

#include "solvers/common/factorisation/memory_room.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/model/element_matrices.h"
#include "solvers/common/model/model_preparation.h"
#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers::piezo {

ModalModel BuildModalModel(const std::filesystem::path& folder, PiezoInput input) {
  ModalModel model;
  model.mesh = std::move(input.mesh);
  // The model stage of every solver. Its listing lines are not in this
  // program's listing, which has lines of its own: they go to one in memory.
  SolverListing unlisted;
  ModelPreparation how;
  how.groups = &input.tables;
  PreparedModel prepared =
      PrepareModel(folder, model.mesh, input.materials, ModelGeometry::kAxisymmetric, input.TaskType, unlisted, how);
  model.dofs = std::move(prepared.dofs);
  const DofLayout& dofs = model.dofs;
  const Array1<EnvIndex> XENV = prepared.pattern.EnvelopeXENV();  // FNENV's envelope
  prepared.pattern = SparseSymmetricMatrix<double>();
  // K and M, their blocks and the shifted pencil take the envelope of the
  // ordering several times over: a model the run does not fit stops before
  // they are allocated.
  CheckRoomFor(kModalBytesPerEnvelopeEntry * static_cast<std::uint64_t>(XENV(dofs.NEQNS + 1) - 1) +
               kModalBytesPerUnknown * static_cast<std::uint64_t>(dofs.NEQNS));

  model.K.Reset(XENV);
  model.M.Reset(XENV);
  NUTCOM(model.mesh, dofs, prepared.constants, axisymmetric_build::MATSTR, 1.0, 0.0, model.K);
  NUTCOM(model.mesh, dofs, prepared.constants, axisymmetric_build::MATSTR, 0.0, 1.0, model.M);

  model.conditions = BAUND(model.mesh, dofs, input.tables, model.K, model.M);
  model.roles = EquationRoles(dofs.NEQNS, model.conditions);
  return model;
}

}  // namespace morvis::solvers::piezo
