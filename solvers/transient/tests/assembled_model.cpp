/*
 * Reads a folder's input and carries it through mesh refinement, node ordering, DOF numbering and
 * region constants to the assembled matrices, each stage using the results of those before it.
 */
#include "solvers/transient/tests/assembled_model.h"

#include <stdexcept>

#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/assembly.h"
#include "solvers/transient/transient_driver.h"

namespace morvis::solvers::transient::testing {

AssembledModel AssembleModel(const std::filesystem::path& folder, const std::vector<int>& node_order) {
  AssembledModel model;
  model.input = ReadTransientInput(folder, ModelGeometry::kPlane);
  SolverMesh& mesh = model.input.mesh;
  NodeGraph graph;
  // Comes before the ordering because the node graph filled here feeds GENRCM, SIMCOM and the
  // matrix pattern.
  MTRINC(mesh, graph);
  Array1<int> PERM;
  if (node_order.empty()) {
    GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
  } else {
    if (static_cast<int>(node_order.size()) != mesh.NFULL()) throw std::invalid_argument("node order of the wrong size");
    PERM.assign(mesh.NFULL(), 0);
    for (int k = 1; k <= mesh.NFULL(); ++k) PERM(k) = OneBased(node_order, k);
  }
  SIMCOM(mesh, graph, PERM, model.dofs);
  model.constants = CONST2(model.input.materials, ModelGeometry::kPlane, model.input.run.TaskType);
  AssembleCoupledSystem(mesh, model.dofs, DofGraphMatrix<double>(graph, model.dofs), model.constants,
                        model.input.damping, model.input.tables.GR, kPlaneBuild.coupled, model.matrices);
  model.potential.assign(model.dofs.NEQNS, 0);
  // Flags follow solver positions, not DOF numbers, so DOFPRM translates first: if DOFPRM(3) is 7
  // and DOFKND(7) is kDofPhi, potential(3) becomes 1.
  for (int p = 1; p <= model.dofs.NEQNS; ++p)
    model.potential(p) = model.dofs.DOFKND(model.dofs.DOFPRM(p)) == kDofPhi ? 1 : 0;
  return model;
}

}  // namespace morvis::solvers::transient::testing
