/*
 * Assembles a mesh of two materials with NUTCOM and checks that neither the thread count nor the
 * storage scheme changes the result, and that an exception thrown by an element routine reaches
 * the caller. StripModel writes a model to a folder, reads it back and numbers its unknowns; both
 * tests then build their matrices from the Ordered it returns.
 */
#include "solvers/common/model/assembly.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

// A piezoelectric strip beside an elastic one (3 and 2 DOFs per node), 2 400
// triangles: several batches of the element loop on any number of threads.
struct Ordered {
  SolverMesh mesh;
  NodeGraph graph;
  DofLayout dofs;
  std::vector<RegionConstants> constants;
  Array1<EnvIndex> xenv;
};

Ordered StripModel(const std::filesystem::path& folder) {
  testing::TestRegion pzt{testing::PiezoFlags(), 0.3, testing::Pzt4Material()};
  testing::TestRegion steel{testing::ElasticFlags(), 0, testing::IsotropicMaterial(2.1e11, 0.3, 7800)};
  testing::SolverInputModel m = testing::RectangleModel(0, 0, 4e-2, 1e-2, 60, 20, pzt);
  m.regions = {pzt, steel};
  testing::AssignRegions(m, [](double x, double) { return x < 2.5e-2 ? 1 : 2; });
  m.Write(folder);
  Ordered o;
  o.mesh = ReadSolverMesh(folder);
  // Each step feeds the next: the graph gives GENRCM its permutation, SIMCOM turns that into the
  // numbering of the unknowns, and FNENV derives from the numbering the envelope on which the
  // matrices are built.
  MTRINC(o.mesh, o.graph);
  Array1<int> perm;
  GENRCM(o.mesh.NFULL(), o.graph.XADJ, o.graph.ADJNCY, perm);
  SIMCOM(o.mesh, o.graph, perm, o.dofs);
  EnvIndex envsze = 0;
  int bandw = 0;
  FNENV(o.dofs.NEQNS, o.dofs.UADJ, o.dofs.DOFADJ, o.dofs.DOFPRM, o.dofs.DOFINV, o.xenv, envsze, bandw);
  o.constants = CONST2(ReadRegionMaterials(folder, o.mesh), ModelGeometry::kPlane, 1);
  return o;
}

TEST(NUTCOM, TheSameMatrixToTheLastBitOnAnyNumberOfThreads) {
  morvis::testing::TempDir dir;
  const Ordered o = StripModel(dir.path());
  // 2 400 triangles against a bound of 2 304: a much coarser mesh stops the test here instead of
  // passing with too little work to share out.
  ASSERT_GT(o.mesh.NT, 3 * 256 * 3);
  // K - OMEGA^2 M: both element matrices count.
  const double sf = 1.0, mf = -4e10;
  EnvelopeMatrix<double> one(o.xenv);
  NUTCOM(o.mesh, o.dofs, o.constants, plane_build::MATSTR, sf, mf, one, 1);
  for (int threads : {3, 8}) {
    SCOPED_TRACE(threads);
    EnvelopeMatrix<double> many(o.xenv);
    NUTCOM(o.mesh, o.dofs, o.constants, plane_build::MATSTR, sf, mf, many, threads);
    SparseSymmetricMatrix<double> sparse = DofGraphMatrix<double>(o.graph, o.dofs);
    NUTCOM(o.mesh, o.dofs, o.constants, plane_build::MATSTR, sf, mf, sparse, threads);
    int differ = 0;
    for (int i = 1; i <= one.size(); ++i) {
      // The comparison is exact, without a tolerance; a NaN counts as a difference too, since it
      // is unequal to itself.
      differ += many.DIAG(i) != one.DIAG(i) || sparse.DIAG(i) != one.DIAG(i);
      for (int k = 0; k < one.Band(i); ++k) {
        const int j = one.FirstColumn(i) + k;
        differ += many.At(i, j) != one.At(i, j);
      }
      for (int k = 0; k < sparse.RowLength(i); ++k) {
        const int j = sparse.RowColumns(i)[k];
        // The envelope is read in its lower triangle, so a column right of the diagonal is looked
        // up with the indices swapped.
        differ += sparse.RowValues(i)[k] != (j < i ? one.At(i, j) : one.At(j, i));
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

// An element routine that fails on the elements right of x = 3 cm.
void FailingPastThreeCentimetres(const double xe[7], const double ye[7], const TriangleRule& rule,
                                 const RegionConstants& region, int p, SmallMatrix& ME, SmallMatrix& KE) {
  // One corner past the limit is enough, so elements straddling x = 3 cm fail as well as those
  // wholly beyond it.
  for (int i = 1; i <= 3; ++i)
    if (xe[i] > 3e-2) throw std::domain_error("element past 3 cm");
  plane_build::MATSTR(xe, ye, rule, region, p, ME, KE);
}

TEST(NUTCOM, AFailingElementStopsTheLoopWithItsOwnError) {
  morvis::testing::TempDir dir;
  const Ordered o = StripModel(dir.path());
  for (int threads : {1, 4}) {
    EnvelopeMatrix<double> K(o.xenv);
    EXPECT_THROW(NUTCOM(o.mesh, o.dofs, o.constants, FailingPastThreeCentimetres, 1.0, 0.0, K, threads),
                 std::domain_error)
        << threads;
  }
}

}  // namespace
}  // namespace morvis::solvers
