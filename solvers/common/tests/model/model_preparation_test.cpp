#include "solvers/common/model/model_preparation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/mesh/electrode_order.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

// A piezoelectric strip beside an elastic one (3 and 2 DOFs per node), its
// top a floating electrode and its bottom held at 0 V.
testing::SolverInputModel StripWithElectrode() {
  const testing::TestRegion pzt{testing::PiezoFlags(), 0.3, testing::Pzt4Material()};
  const testing::TestRegion steel{testing::ElasticFlags(), 0, testing::IsotropicMaterial(2.1e11, 0.3, 7800)};
  testing::SolverInputModel m = testing::RectangleModel(0, 0, 4e-2, 1e-2, 12, 4, pzt);
  m.regions = {pzt, steel};
  testing::AssignRegions(m, [](double x, double) { return x < 2.5e-2 ? 1 : 2; });
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 2;
  m.model_edges[2].contact_group = 1;
  return m;
}

// The stage against the routines it stands for: the pattern is the DOF
// graph of SIMCOM's lists under the stage's own DOF order, row for row, and
// the listing's envelope line gives what FNENV finds for that order; the
// order is SIMCOM's, the electrode's representative last when the groups
// are asked for.
TEST(PrepareModel, ThePatternIsSimcomsDofGraphAndTheListingFnenvsEnvelope) {
  for (const bool groups : {false, true}) {
    SCOPED_TRACE(groups ? "representatives last" : "the node order's");
    morvis::testing::TempDir dir;
    StripWithElectrode().Write(dir.path());
    SolverMesh mesh = ReadSolverMesh(dir.path());
    const BoundaryTables tables = ReadBoundaryTables(dir.path(), mesh);
    const std::vector<RegionMaterial> materials = ReadRegionMaterials(dir.path(), mesh);
    SolverListing listing(dir.path());
    ModelPreparation how;
    if (groups) how.groups = &tables;
    const PreparedModel model = PrepareModel(dir.path(), mesh, materials, ModelGeometry::kPlane, 1, listing, how);
    listing.Close();
    const DofLayout& dofs = model.dofs;

    // The same numbering with SIMCOM's lists, in the stage's order.
    NodeGraph graph;
    SolverMesh again = ReadSolverMesh(dir.path());
    MTRINC(again, graph);
    Array1<int> perm;
    GENRCM(again.NFULL(), graph.XADJ, graph.ADJNCY, perm);
    DofLayout lists;
    SIMCOM(again, graph, perm, lists);
    if (groups) OrderGroupRepresentativesLast(again, tables, lists);
    ASSERT_EQ(lists.NEQNS, dofs.NEQNS);
    EXPECT_EQ(lists.DOFPRM.values(), dofs.DOFPRM.values());
    const auto rows =
        SparseSymmetricMatrix<double>::FromGraph(dofs.NEQNS, lists.UADJ, lists.DOFADJ, dofs.DOFPRM, dofs.DOFINV);
    for (int i = 1; i <= dofs.NEQNS; ++i) {
      ASSERT_EQ(model.pattern.RowLength(i), rows.RowLength(i)) << "row " << i;
      for (int k = 0; k < rows.RowLength(i); ++k)
        ASSERT_EQ(model.pattern.RowColumns(i)[k], rows.RowColumns(i)[k]) << "row " << i;
    }
    Array1<EnvIndex> XENV;
    EnvIndex ENVSZE = 0;
    int BANDW = 0;
    FNENV(dofs.NEQNS, lists.UADJ, lists.DOFADJ, dofs.DOFPRM, dofs.DOFINV, XENV, ENVSZE, BANDW);
    char envelope[96];
    std::snprintf(envelope, sizeof envelope, "NEQNS=%5d  XENV(NEQNS+1)=%10lld ENVSZE=%10lld", dofs.NEQNS,
                  static_cast<long long>(XENV(dofs.NEQNS + 1)), static_cast<long long>(ENVSZE));
    const std::vector<std::string> lines = testing::FileLines(dir.path() / "REZULT1.TXT");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], envelope);

    if (groups) {
      const int last = dofs.DOFPRM(dofs.NEQNS), node = dofs.DOFNOD(last);
      EXPECT_TRUE(dofs.DOFKND(last) == kDofPhi && mesh.COORD(node, 2) == 1e-2) << "node " << node;
    }
    EXPECT_EQ(model.constants.size(), 2u);
    for (const char* file : {"DATA21.TXT", "DATA25.TXT", "CONST2.txt", "DATA26.TXT"})
      EXPECT_TRUE(std::filesystem::exists(dir.path() / file)) << file;
  }
}

// The static and single-frequency solvers list their OMEGA after the node
// order, before the numbering; the other solvers list none.
TEST(PrepareModel, OmegaIsListedBetweenTheNodeGraphAndTheNumbering) {
  morvis::testing::TempDir dir;
  StripWithElectrode().Write(dir.path());
  for (const bool omega : {false, true}) {
    SolverMesh mesh = ReadSolverMesh(dir.path());
    SolverListing listing(dir.path());
    ModelPreparation how;
    if (omega) how.OMEGA = 1500.0;
    PrepareModel(dir.path(), mesh, ReadRegionMaterials(dir.path(), mesh), ModelGeometry::kPlane, 1, listing, how);
    listing.Close();
    const std::vector<std::string> lines = testing::FileLines(dir.path() / "REZULT1.TXT");
    ASSERT_EQ(lines.size(), omega ? 5u : 4u);
    EXPECT_EQ(lines[0].rfind("NFULL=", 0), 0u) << lines[0];
    if (omega) {
      EXPECT_EQ(lines[1], " OMEGA= 0.15000D+04");
    }
    EXPECT_EQ(lines[omega ? 2 : 1].rfind("NFULL=", 0), 0u) << lines[1];
  }
}

TEST(PrepareModel, AMeshWithoutUnknownsIsRefused) {
  morvis::testing::TempDir dir;
  testing::SolverInputModel m = StripWithElectrode();
  for (testing::TestRegion& r : m.regions) r.flags = {};
  m.model_edges[0].phi_kind = m.model_edges[2].phi_kind = 0;
  m.Write(dir.path());
  SolverMesh mesh = ReadSolverMesh(dir.path());
  SolverListing listing;
  try {
    PrepareModel(dir.path(), mesh, ReadRegionMaterials(dir.path(), mesh), ModelGeometry::kPlane, 1, listing);
    FAIL() << "no error";
  } catch (const SolverInputError& e) {
    EXPECT_STREQ(e.what(), "The mesh carries no degrees of freedom");
  }
}

}  // namespace
}  // namespace morvis::solvers
