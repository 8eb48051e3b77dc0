/*
 * Takes a mesh from refinement to an empty system matrix and reduced material constants, writing
 * files and listing lines on the way. The node graph filled by the refinement feeds the node
 * ordering, the DOF numbering and the matrix pattern, so these steps must keep their order.
 */
#include "solvers/common/model/model_preparation.h"

#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/mesh/electrode_order.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/output/solver_output.h"

namespace morvis::solvers {

PreparedModel PrepareModel(const std::filesystem::path& folder, SolverMesh& mesh,
                           const std::vector<RegionMaterial>& materials, ModelGeometry geometry, int TaskType,
                           SolverListing& listing, const ModelPreparation& how) {
  // Calling an empty std::function throws, hence the test.
  const auto report = [&](const char* stage) {
    if (how.report) how.report(stage);
  };
  NodeGraph graph;
  MTRINC(mesh, graph);
  WriteRefinedMesh(folder, mesh);
  listing.NodeGraph(mesh.NFULL(), graph.XADJ(mesh.NFULL() + 1));
  report("refine");

  Array1<int> PERM;
  GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
  if (how.OMEGA) listing.Omega(*how.OMEGA);
  PreparedModel model;
  DofLayout& dofs = model.dofs;
  NumberDofs(mesh, graph, PERM, dofs);
  // Must come before the pattern is built, because the pattern takes its order from dofs.
  if (how.groups) OrderGroupRepresentativesLast(mesh, *how.groups, dofs);
  listing.DofNumbering(mesh.NFULL(), dofs.CHADJ(mesh.NFULL() + 1), dofs.NEQNS, dofs.UADJ(dofs.NEQNS + 1));
  // Thrown after the mesh files and the counts are written, so those remain on a failed run.
  if (dofs.NEQNS == 0) throw SolverInputError("The mesh carries no degrees of freedom");
  model.pattern = DofGraphMatrix<double>(graph, dofs);
  const EnvIndex ENVSZE = model.pattern.EnvelopeSize();
  listing.Envelope(dofs.NEQNS, ENVSZE + 1, ENVSZE);  // XENV(1) = 1
  report("order");

  model.constants = CONST2(materials, geometry, TaskType);
  WriteConst2Files(folder, materials, model.constants);
  return model;
}

}  // namespace morvis::solvers
