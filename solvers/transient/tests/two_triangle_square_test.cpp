// The smallest coupled model, worked out by hand: the unit square cut along
// its diagonal into a piezoceramic triangle and a water triangle.
//
//   4 (0,1) ---8--- 3 (1,1)       vertices 1..4, mid-edge nodes 5..9
//     |  water    / |             (node 4 + k sits in the middle of edge k)
//     9     7       6             edges: 1: 1-2, 2: 2-3, 3: 3-1 (the diagonal),
//     |  /  PZT-4   |                    4: 3-4, 5: 4-1; mesh edge k lies on
//   1 (0,0) ---5--- 2 (1,0)              model edge k
//   triangle 1: edges 1, 2, 3, region 1 (u, v, fi); triangle 2: edges 3, 4, 5,
//   region 2 (psi)
//   model edges: 1 clamped electrode at 0 V, 2 under a normal stress, 3 the
//   fluid-solid interface, 4 an impedance side, 5 a free surface (psi = 0).
//
// Checked: the echo files and the first listing lines of a run against the
// numbers below, the listing's count of factorisations over intervals of
// two step sizes, the assembled K, M, C against a dense assembly of the same
// element matrices, the factorisation of an order that starts in the fluid,
// and the spectra of K, M, C and the effective matrix under a renumbering of
// the vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/factorisation/envelope_methods.h"
#include "solvers/common/model/acoustic_elements.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/newmark_kernels.h"
#include "solvers/transient/tests/assembled_model.h"
#include "solvers/transient/tests/transient_test_files.h"
#include "solvers/transient/transient_driver.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::DenseMatrix;
using solvers::testing::FileLines;
using solvers::testing::SolverInputModel;
using solvers::testing::TestRegion;
using testing::AssembleModel;
using testing::AssembledModel;
using testing::WriteTimeData;

// The medium's constants, exact in single precision: the impedance side's
// factors are formed from single-precision values.
constexpr double kRho = 1000, kSound = 1500, kEta = 0x1p-10;

// The square with the vertex numbers `number`[k] for vertex k + 1 of the
// picture. `shuffled` lists the edges backwards with their ends swapped and
// the triangles backwards, each with its edges backwards, so that the first
// edge and the search of each triangle give its corners clockwise.
SolverInputModel Square(std::array<int, 4> number = {1, 2, 3, 4}, bool shuffled = false, bool electrode = true) {
  const double corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int ends[5][2] = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 1}};
  const std::array<int, 3> sides[2] = {{1, 2, 3}, {3, 4, 5}};
  SolverInputModel m;
  m.vertices.resize(4);
  for (int k = 0; k < 4; ++k) OneBased(m.vertices, number[k]) = {corner[k][0], corner[k][1], 0.0};
  const auto vertex = [&](int v) { return OneBased(number, v); };
  const auto edge = [&](int e) { return shuffled ? 6 - e : e; };
  for (int k = 1; k <= 5; ++k) {
    const int e = shuffled ? 6 - k : k;  // the base edge listed k-th
    const int a = vertex(ends[e - 1][0]), b = vertex(ends[e - 1][1]);
    m.edges.push_back(shuffled ? std::array<int, 3>{b, a, e} : std::array<int, 3>{a, b, e});
  }
  for (int t = 0; t < 2; ++t) {
    const int base = shuffled ? 1 - t : t;
    const std::array<int, 3>& s = sides[base];
    m.triangles.push_back(shuffled ? std::array<int, 3>{edge(s[2]), edge(s[1]), edge(s[0])}
                                   : std::array<int, 3>{edge(s[0]), edge(s[1]), edge(s[2])});
    m.triangle_regions.push_back(base + 1);
  }
  TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  pzt.damping[0] = 20;
  pzt.damping[1] = 1e-7;
  pzt.damping[2] = 2e-6;
  TestRegion water{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(kRho, kSound, kEta)};
  water.damping[0] = 1e6;
  water.damping[1] = 1e-9;
  water.damping[2] = 3e-6;
  m.regions = {pzt, water};
  m.model_edges.resize(5);
  for (int k = 0; k < 5; ++k) {
    m.model_edges[static_cast<size_t>(k)].v1 = vertex(ends[k][0]);
    m.model_edges[static_cast<size_t>(k)].v2 = vertex(ends[k][1]);
  }
  m.model_edges[0].phi_kind = electrode ? 1 : 0;
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;
  m.model_edges[1].sigma_n_kind = 1;
  m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = 1e6;
  m.model_edges[3].acoustic_kind = 2;
  m.model_edges[4].acoustic_kind = 1;
  return m;
}

// Hand calculation of what the run writes first.
//
// Refinement: NFULL = 4 + 5 = 9. Nodes 1, 3, 7 (the diagonal) lie in both
// triangles and see the 8 others; nodes 2, 5, 6 and 4, 8, 9 see the 5 others
// of their triangle: 3 x 8 + 6 x 5 = 54 neighbours, so XADJ(NFULL+1) =
// 1 + 54 = 55 (the closing 0 of the lists sits at ADJNCY(55)).
//
// Unknowns (flags of the regions of a node's triangles): nodes 1, 3, 7 carry
// u, v, fi, psi (4), nodes 2, 5, 6 u, v, fi (3), nodes 4, 8, 9 psi (1):
// NEQNS = 12 + 9 + 3 = 24, CHADJ(NFULL+1) = 25.
//
// DOF graph: an unknown of node n is coupled to every unknown of n's
// neighbours and to the other unknowns of n:
//   node 1, 3, 7: 4 x (20 + 3) = 92 each   (neighbours hold 24 - 4 = 20)
//   node 2, 5, 6: 3 x (18 + 2) = 60 each   (1, 3, 7: 12; the two others: 6)
//   node 4, 8, 9: 1 x (14 + 0) = 14 each   (1, 3, 7: 12; the two others: 2)
//   3 x (92 + 60 + 14) = 498, UADJ(NEQNS+1) = 499.
//
// Order: the pseudo-peripheral search starts at node 1 (one level past it:
// everything), moves to the first node of least degree in the last level,
// node 2 (levels {2}, {1, 3, 5, 6, 7}, {4, 8, 9}), then to node 4 (levels
// {4}, {1, 3, 7, 8, 9}, {2, 5, 6}: no deeper), the root. Cuthill-McKee from
// 4, neighbours by increasing degree: 4, 8, 9, 1, 3, 7, then 2, 5, 6;
// reversed: 6, 5, 2, 7, 3, 1, 9, 8, 4. The unknowns follow node by node:
//   node        6    5    2    7     3     1     9   8   4
//   positions  1-3  4-6  7-9 10-13 14-17 18-21  22  23  24
// Envelope: row i reaches back to the first position of the earliest node
// it is coupled with (node 6 for the solid nodes, node 7 at 10 for the
// fluid-only ones):
//   node 6: 0+1+2 = 3, node 5: 3+4+5 = 12, node 2: 6+7+8 = 21,
//   node 7: 9..12 = 42, node 3: 13..16 = 58, node 1: 17..20 = 74,
//   node 9: 22-10 = 12, node 8: 13, node 4: 14;
//   ENVSZE = 249, XENV(NEQNS+1) = 250. The conditions (prescribed rows) widen
//   no row: the envelope after them ends at 250 as well.
TEST(TwoTriangleSquare, EchoFilesAndListingAsWorkedOutByHand) {
  TempDir dir;
  Square().Write(dir.path());
  WriteTimeData(dir.path(), 1, 1, 1e-6);
  const solvers::testing::ProgramResult run = solvers::testing::RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const std::vector<std::string> listing = FileLines(dir.path() / "REZULT1.TXT");
  ASSERT_GE(listing.size(), 5u);
  EXPECT_EQ(listing[0], "NFULL=    9  XADJ(NFULL+1)=   55");
  EXPECT_EQ(listing[1], "NFULL=    9  CHADJ(NFULL+1)=    25");
  EXPECT_EQ(listing[2], "NEQNS=   24  UADJ(NEQNS+1)=   499");
  EXPECT_EQ(listing[3], "NEQNS=   24  XENV(NEQNS+1)=       250 ENVSZE=       249");
  const auto after_conditions = std::find_if(listing.begin() + 4, listing.end(), [](const std::string& line) {
    return line.find("XENVS(NEQNS+1)=") != std::string::npos;
  });
  ASSERT_NE(after_conditions, listing.end());
  EXPECT_NE(after_conditions->find(" NEQNS=   24  XENVS(NEQNS+1)=       250"), std::string::npos) << *after_conditions;

  const std::string zero = " 0.00000000000000E+00", half = " 0.50000000000000E+00", one = " 0.10000000000000E+01";
  const auto node = [](const std::string& x, const std::string& y, const std::string& z) {
    return x + " " + y + " " + z + " ";
  };
  EXPECT_EQ(FileLines(dir.path() / "DATA21.TXT"),
            (std::vector<std::string>{"    9", node(zero, zero, zero), node(one, zero, zero), node(one, one, zero),
                                      node(zero, one, zero), node(half, zero, zero), node(one, half, zero),
                                      node(half, half, zero), node(half, one, zero), node(zero, half, zero)}));
  // Column 3 becomes the mid-edge node, column 4 keeps the model edge.
  EXPECT_EQ(FileLines(dir.path() / "DATA22.TXT"),
            (std::vector<std::string>{"    5", "    1    2    5    1", "    2    3    6    2", "    3    1    7    3",
                                      "    3    4    8    4", "    4    1    9    5"}));
  // Both triangles touch a model edge: marked.
  EXPECT_EQ(FileLines(dir.path() / "DATA23.TXT"),
            (std::vector<std::string>{"    2", "    1    2    3    1", "    3    4    5    1"}));
  EXPECT_EQ(FileLines(dir.path() / "DATA24.TXT"), (std::vector<std::string>{"    2", " T T F T F F", " F F F F T F"}));
  EXPECT_EQ(FileLines(dir.path() / "DATA25.TXT"), (std::vector<std::string>{"    1", "    2"}));
  // Each region's two coefficients, and on its second line the one damping
  // scalar of the potential rows: the last region's.
  EXPECT_EQ(FileLines(dir.path() / "DATA27.TXT"),
            (std::vector<std::string>{" 0.20000000000000E+02  0.10000000000000E-06 ", " 0.30000000000000E-05",
                                      " 0.10000000000000E+07  0.10000000000000E-08 ", " 0.30000000000000E-05"}));

  // The step file: the time, then every node with u, v, fi, psi; the
  // fluid-only nodes 4, 8, 9 hold only psi, the solid-only 2, 5, 6 no psi,
  // and psi vanishes on the free surface 4-1.
  const std::vector<std::string> step = FileLines(dir.path() / "00000001.TM");
  ASSERT_EQ(step.size(), 10u);
  EXPECT_EQ(step[0], " 0.10000000000000E-05");
  for (int n = 1; n <= 9; ++n) {
    int number = 0;
    double value[4] = {};
    ASSERT_EQ(std::sscanf(step[static_cast<size_t>(n)].c_str(), "%d %lf %lf %lf %lf", &number, &value[0], &value[1],
                          &value[2], &value[3]),
              5);
    EXPECT_EQ(number, n);
    const bool fluid_only = n == 4 || n == 8 || n == 9, solid_only = n == 2 || n == 5 || n == 6;
    if (fluid_only) {
      EXPECT_TRUE(value[0] == 0 && value[1] == 0 && value[2] == 0) << step[static_cast<size_t>(n)];
    }
    if (n == 1 || n == 4 || n == 9) {
      EXPECT_EQ(value[3], 0) << "on the free surface: " << step[static_cast<size_t>(n)];
    } else if (!solid_only) {
      EXPECT_NE(value[3], 0) << "the fluid moves with the solid: " << step[static_cast<size_t>(n)];
    }
    if (solid_only) {
      EXPECT_EQ(value[3], 0) << step[static_cast<size_t>(n)];
    }
  }
  EXPECT_EQ(FileLines(dir.path() / "AI.TXT").size(), 24u);
}

// Three intervals, the first two of one step size and the third of half
// that: the effective matrix is factorised twice, and the listing's last
// line counts both factorisations and every step's solve of the run.
TEST(TwoTriangleSquare, TheListingCountsEveryFactorisationOfTheRun) {
  TempDir dir;
  Square().Write(dir.path());
  const double dt = 1e-6;
  WriteTimeData(dir.path(), {{3, 3, 0, 3 * dt}, {2, 2, 3 * dt, 5 * dt}, {4, 4, 5 * dt, 7 * dt}});
  const solvers::testing::ProgramResult run =
      solvers::testing::RunProgram(TRANPLANE_PROGRAM, dir.path(), FactorEngine::kEnvelope);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::string> listing = FileLines(dir.path() / "REZULT1.TXT");
  ASSERT_FALSE(listing.empty());
  const std::string& last = listing.back();
  EXPECT_EQ(last.rfind("Factorisation: envelope (envelope L S L^T), 24 equations, 2 factorisations ", 0), 0u) << last;
  EXPECT_NE(last.find(", 9 solves "), std::string::npos) << last;
}

// The automatic engine weighs the run's work: with the crossover set below
// the model's size, the listing names the engine, the factorisations (one per
// step size) and the solves (one per step) the choice counted; a forced
// engine says that the settings chose it.
TEST(TwoTriangleSquare, TheListingSaysWhichEngineTheRunTookAndWhy) {
  const double dt = 1e-6;
  TempDir automatic, forced, settings_folder;
  for (const TempDir* dir : {&automatic, &forced}) {
    Square().Write(dir->path());
    WriteTimeData(dir->path(), {{3, 3, 0, 3 * dt}, {2, 2, 3 * dt, 5 * dt}, {4, 4, 5 * dt, 7 * dt}});
  }
  const std::filesystem::path settings = settings_folder.path() / "morvis.ini";
  {
    SettingsStore store(settings);
    store.WriteString(kFactorisationKey, "Engine", "auto");
    store.WriteString(kFactorisationKey, "Crossover", "10");
  }
  setenv("MORVIS_SETTINGS", settings.c_str(), 1);
  const solvers::testing::ProgramResult run = solvers::testing::RunProgram(TRANPLANE_PROGRAM, automatic.path());
  unsetenv("MORVIS_SETTINGS");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const solvers::testing::ProgramResult on_mumps =
      solvers::testing::RunProgram(TRANPLANE_PROGRAM, forced.path(), FactorEngine::kMumps);
  ASSERT_EQ(on_mumps.exit_code, 0) << on_mumps.output;

  const std::vector<std::string> listing = FileLines(automatic.path() / "REZULT1.TXT");
  ASSERT_FALSE(listing.empty());
  const std::string& last = listing.back();
  EXPECT_EQ(last.rfind("Factorisation: envelope ", 0), 0u) << last;
  EXPECT_NE(last.find("; chosen for 2 factorisations and 9 solves of an envelope of "), std::string::npos) << last;
  EXPECT_NE(last.find(" of MUMPS's"), std::string::npos) << last;
  const std::vector<std::string> mumps = FileLines(forced.path() / "REZULT1.TXT");
  ASSERT_FALSE(mumps.empty());
  EXPECT_EQ(mumps.back().rfind("Factorisation: MUMPS ", 0), 0u) << mumps.back();
  EXPECT_NE(mumps.back().find("; chosen by the settings (Engine)"), std::string::npos) << mumps.back();
}

// The coordinates of the nine nodes of the picture.
constexpr double kNodeXY[10][2] = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0}, {1, 0.5}, {0.5, 0.5}, {0.5, 1}, {0, 0.5}};

void ElementCoordinates(const int node[7], double xe[7], double ye[7]) {
  for (int k = 1; k <= 6; ++k) {
    xe[k] = kNodeXY[node[k]][0];
    ye[k] = kNodeXY[node[k]][1];
  }
}

DenseMatrix<double> Dense(const SparseSymmetricMatrix<double>& A) {
  DenseMatrix<double> d(A.size());
  for (int i = 1; i <= A.size(); ++i)
    for (int j = 1; j <= A.size(); ++j) d(i, j) = A.Value(i, j);
  return d;
}

// First entry where two matrices differ by more than 1e-13 of the larger
// (the same element routines, so only the summation order may differ), or "".
std::string FirstDifference(const DenseMatrix<double>& got, const DenseMatrix<double>& expected) {
  for (int i = 1; i <= got.n; ++i)
    for (int j = 1; j <= got.n; ++j)
      if (std::fabs(got(i, j) - expected(i, j)) > 1e-13 * std::max(std::fabs(got(i, j)), std::fabs(expected(i, j))))
      {
        char text[128];
        std::snprintf(text, sizeof text, "(%d, %d): %.17g against %.17g", i, j, got(i, j), expected(i, j));
        return text;
      }
  return "";
}

// The matrices assembled in solver order against a dense assembly of the
// element matrices written out here: K = KE - AK, M = ME - AM - F G + C2,
// C = RDAMP2 KE + RDAMP1 ME (no row or column of fi) - RDAMP2 AK
// - RDAMP1 / (rho c) G + C1, where G is the impedance side's boundary matrix
// (F = 2 eta / c^3) and C1, C2 the fluid-solid coupling of the diagonal.
TEST(TwoTriangleSquare, AssembledMatricesEqualADenseAssemblyOfTheElements) {
  TempDir dir;
  Square().Write(dir.path());
  WriteTimeData(dir.path(), 1, 1, 1e-6);
  const AssembledModel model = AssembleModel(dir.path());
  const DofLayout& dofs = model.dofs;
  const int n = dofs.NEQNS;
  ASSERT_EQ(n, 24);
  DenseMatrix<double> K(n), M(n), C(n);
  TriangleRule rule;
  INTEGR(rule);
  const auto position = [&](int node, int kind) {
    const int p = dofs.PositionOf(node, kind);
    EXPECT_NE(p, 0) << "node " << node << " kind " << kind;
    return p;
  };
  const RegionDamping& pzt_damping = model.input.damping[0];
  const RegionDamping& water_damping = model.input.damping[1];

  // Triangle 1: its first edge 1-2 and the next edge from 1 give corners 1,
  // 2, 3, counter-clockwise; mid-edge nodes 5, 6, 7.
  const int solid[7] = {0, 1, 2, 3, 5, 6, 7};
  double xs[7], ys[7];
  ElementCoordinates(solid, xs, ys);
  SmallMatrix ME, KE;
  plane_build::MATSTR(xs, ys, rule, model.constants[0], 3, ME, KE);
  const int kinds[3] = {kDofU, kDofV, kDofPhi};
  for (int a = 1; a <= 18; ++a)
    for (int b = 1; b <= 18; ++b) {
      const int ka = kinds[(a - 1) % 3], kb = kinds[(b - 1) % 3];
      const int i = position(solid[(a + 2) / 3], ka), j = position(solid[(b + 2) / 3], kb);
      K(i, j) += KE(a, b);
      M(i, j) += ME(a, b);
      if (ka != kDofPhi && kb != kDofPhi) C(i, j) += pzt_damping.RDAMP2 * KE(a, b) + pzt_damping.RDAMP1 * ME(a, b);
    }

  // Triangle 2: its first edge 3-1 and the next edge from 3 give corners 3,
  // 1, 4, clockwise, so they are taken as 3, 4, 1 with the mid-edge nodes 8,
  // 9, 7 (the 7-point rule holds 8 digits: another start corner would move
  // the entries by some 1e-8). Its side 3-4 is the impedance side.
  const int fluid[7] = {0, 3, 4, 1, 8, 9, 7};
  double xf[7], yf[7];
  ElementCoordinates(fluid, xf, yf);
  SmallMatrix AK, AM, G;
  KPPOW(xf, yf, rule, model.constants[1], ModelGeometry::kPlane, AK);
  MPPOW(xf, yf, rule, model.constants[1], ModelGeometry::kPlane, AM);
  MPPGWI(1, 1, 0, 1, xf, yf, ModelGeometry::kPlane, G);
  // The mass factor of the side is kept in single precision.
  const double F = static_cast<float>(2 * kEta / (kSound * kSound * kSound));
  const double impedance = water_damping.RDAMP1 / (kRho * kSound);
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) {
      const int i = position(fluid[a], kDofPsi), j = position(fluid[b], kDofPsi);
      K(i, j) -= AK(a, b);
      M(i, j) -= AM(a, b) + F * G(a, b);
      C(i, j) -= water_damping.RDAMP2 * AK(a, b) + impedance * G(a, b);
    }

  // The diagonal 3-1 with its middle 7: u, v, psi of each of its nodes.
  const int side[3] = {3, 1, 7};
  SmallMatrix C1, C2;
  RUPSIGR(side, fluid, xf, yf, solid, xs, ys, model.constants[1], ModelGeometry::kPlane, C1, C2);
  const int side_kinds[3] = {kDofU, kDofV, kDofPsi};
  for (int a = 1; a <= 9; ++a)
    for (int b = 1; b <= 9; ++b) {
      if (a == b) continue;
      const int i = position(side[(a - 1) / 3], side_kinds[(a - 1) % 3]);
      const int j = position(side[(b - 1) / 3], side_kinds[(b - 1) % 3]);
      C(i, j) += C1(a, b);
      M(i, j) += C2(a, b);
    }
  // The fixture reaches every kind of term.
  ASSERT_NE(C(position(7, kDofU), position(7, kDofPsi)), 0);
  ASSERT_NE(M(position(7, kDofV), position(7, kDofPsi)), 0);
  ASSERT_NE(G(1, 2), 0);  // corners 3 and 4

  EXPECT_EQ(FirstDifference(Dense(model.matrices.K), K), "") << "K";
  EXPECT_EQ(FirstDifference(Dense(model.matrices.M), M), "") << "M";
  EXPECT_EQ(FirstDifference(Dense(model.matrices.C), C), "") << "C";
}

// The effective matrix of a step of `DT` with the conditions applied, and
// the conditions' right-hand side.
SparseSymmetricMatrix<double> ConstrainedEffectiveMatrix(const AssembledModel& model, double DT, Array1<double>& B) {
  const NewmarkCoefficients k = MakeNewmarkCoefficients(0.5, 0.25, model.input.c, DT);
  SparseSymmetricMatrix<double> E =
      EFFMAT(model.matrices.K, model.matrices.M, model.matrices.C, model.potential, k);
  B.assign(E.size(), 0.0);
  BAUND(model.input.mesh, model.dofs, model.input.tables, kPlaneBuild.edge_load, E, B);
  return E;
}

// Eigenvalues of D^-1/2 A D^-1/2, D the absolute diagonal (1 where it is
// zero): unchanged when the unknowns are renumbered, of A's inertia, and all
// of one size, so that every one of them is known to the same precision
// (those of A itself span the 1e15 of the displacements' mass over the
// squared step down to the 1e-8 of the permittivity).
std::vector<double> ScaledSpectrum(const SparseSymmetricMatrix<double>& A) {
  DenseMatrix<double> d = Dense(A);
  std::vector<double> s(static_cast<size_t>(d.n) + 1);
  for (int i = 1; i <= d.n; ++i) s[static_cast<size_t>(i)] = d(i, i) != 0 ? 1 / std::sqrt(std::fabs(d(i, i))) : 1.0;
  for (int i = 1; i <= d.n; ++i)
    for (int j = 1; j <= d.n; ++j) d(i, j) *= s[static_cast<size_t>(i)] * s[static_cast<size_t>(j)];
  return solvers::testing::DenseEigenvalues(d);
}

FactorSettings Forcing(FactorEngine engine) {
  FactorSettings settings;
  settings.engine = engine;
  return settings;
}

// Numbered from the fluid's far corner, the first unknown is a potential psi
// with a negative pivot: the scaled signed factorisation takes it like any
// other row, on both engines, and solves as a dense solve does; the count of
// negative pivots is the count of negative eigenvalues. Without the
// electrode the potential is fixed only up to a constant: the matrix is
// singular, and the factorisation says so instead of solving.
TEST(TwoTriangleSquare, AnOrderStartingInTheFluidFactorises) {
  const std::vector<int> fluid_first = {4, 8, 9, 1, 3, 7, 2, 5, 6};
  for (bool electrode : {true, false}) {
    SCOPED_TRACE(electrode ? "grounded" : "no electrode");
    TempDir dir;
    Square({1, 2, 3, 4}, false, electrode).Write(dir.path());
    WriteTimeData(dir.path(), 1, 1, 1e-6);
    const AssembledModel model = AssembleModel(dir.path(), fluid_first);
    ASSERT_EQ(model.dofs.DOFKND(model.dofs.DOFPRM(1)), kDofPsi);
    Array1<double> B;
    const SparseSymmetricMatrix<double> E = ConstrainedEffectiveMatrix(model, 1e-6, B);
    ASSERT_LT(E.DIAG(1), 0);
    const DenseMatrix<double> dense = Dense(E);
    // Sylvester: the scaled matrix has E's inertia, and eigenvalues all of
    // one size, whose signs the dense solver gets right.
    const std::vector<double> eigenvalues = ScaledSpectrum(E);
    const int negative =
        static_cast<int>(std::count_if(eigenvalues.begin(), eigenvalues.end(), [](double x) { return x < 0; }));
    for (FactorEngine engine : solvers::testing::kBothEngines) {
      SCOPED_TRACE(solvers::testing::EngineName(engine));
      auto factor = MakeFactorisation<double>(E.size(), Forcing(engine),
                                              std::make_unique<ScaledSignedEnvelope<ZeroTest::kOnePlusX>>());
      const FactorOutcome outcome = factor->Factorise(E);
      if (!electrode) {
        EXPECT_FALSE(outcome.ok());
        continue;
      }
      ASSERT_TRUE(outcome.ok()) << outcome.detail;
      EXPECT_EQ(outcome.negative_pivots, negative);
      Array1<double> x = B;
      ASSERT_TRUE(factor->Solve(x));
      const std::vector<double> expected = solvers::testing::DenseSolve(dense, B.values());
      double scale = 0;
      for (double v : expected) scale = std::max(scale, std::fabs(v));
      ASSERT_GT(scale, 0);
      for (int i = 1; i <= E.size(); ++i) EXPECT_NEAR(x(i), OneBased(expected, i), 1e-10 * scale) << i;
    }
  }
}

// The same square with other vertex numbers, other edge and triangle orders
// and its triangles met clockwise: another numbering of the same unknowns,
// so K, M, C and the effective matrix keep their eigenvalues.
TEST(TwoTriangleSquare, RenumberingTheVerticesKeepsTheEigenvalues) {
  const auto spectra = [](const SolverInputModel& m) {
    TempDir dir;
    m.Write(dir.path());
    WriteTimeData(dir.path(), 1, 1, 1e-6);
    const AssembledModel model = AssembleModel(dir.path());
    Array1<double> B;
    return std::vector<std::vector<double>>{ScaledSpectrum(model.matrices.K), ScaledSpectrum(model.matrices.M),
                                            ScaledSpectrum(model.matrices.C),
                                            ScaledSpectrum(ConstrainedEffectiveMatrix(model, 1e-6, B))};
  };
  const std::vector<std::vector<double>> base = spectra(Square());
  const char* names[4] = {"K", "M", "C", "effective matrix"};
  for (const auto& [number, shuffled] : {std::pair{std::array<int, 4>{3, 1, 4, 2}, false},
                                         std::pair{std::array<int, 4>{1, 2, 3, 4}, true},
                                         std::pair{std::array<int, 4>{4, 3, 2, 1}, true}}) {
    SCOPED_TRACE(std::to_string(number[0]) + std::to_string(number[1]) + std::to_string(number[2]) +
                 std::to_string(number[3]) + (shuffled ? " shuffled" : ""));
    const std::vector<std::vector<double>> other = spectra(Square(number, shuffled));
    for (size_t m = 0; m < base.size(); ++m) {
      ASSERT_EQ(other[m].size(), base[m].size()) << names[m];
      for (size_t k = 0; k < base[m].size(); ++k) EXPECT_NEAR(other[m][k], base[m][k], 1e-11) << names[m] << " " << k;
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
