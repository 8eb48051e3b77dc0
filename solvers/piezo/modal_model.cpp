#include "solvers/piezo/modal_model.h"

#include "solvers/common/assembly.h"
#include "solvers/common/electrode_order.h"
#include "solvers/common/element_matrices.h"
#include "solvers/common/material_constants.h"
#include "solvers/common/rcm_ordering.h"
#include "solvers/common/solver_error.h"
#include "solvers/common/solver_output.h"

namespace morvis::solvers::piezo {

ModalModel BuildModalModel(const std::filesystem::path& folder, PiezoInput input) {
  ModalModel model;
  model.mesh = std::move(input.mesh);
  SolverMesh& mesh = model.mesh;

  NodeGraph graph;
  MTRINC(mesh, graph);
  WriteRefinedMesh(folder, mesh);

  Array1<int> PERM;
  GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
  DofLayout& dofs = model.dofs;
  SIMCOM(mesh, graph, PERM, dofs);
  OrderGroupRepresentativesLast(mesh, input.tables, dofs);
  if (dofs.NEQNS == 0) throw SolverInputError("The mesh carries no degrees of freedom");
  Array1<EnvIndex> XENV;
  EnvIndex ENVSZE = 0;
  int BANDW = 0;
  FNENV(dofs.NEQNS, dofs.UADJ, dofs.DOFADJ, dofs.DOFPRM, dofs.DOFINV, XENV, ENVSZE, BANDW);

  const std::vector<RegionConstants> constants = CONST2(input.materials, ModelGeometry::kAxisymmetric, input.TaskType);
  WriteConst2Files(folder, input.materials, constants);
  model.K.Reset(XENV);
  model.M.Reset(XENV);
  NUTCOM(mesh, dofs, constants, axisymmetric_build::MATSTR, 1.0, 0.0, model.K);
  NUTCOM(mesh, dofs, constants, axisymmetric_build::MATSTR, 0.0, 1.0, model.M);

  model.conditions = BAUND(mesh, dofs, input.tables, model.K, model.M);
  model.roles = EquationRoles(dofs.NEQNS, model.conditions);
  return model;
}

}  // namespace morvis::solvers::piezo
