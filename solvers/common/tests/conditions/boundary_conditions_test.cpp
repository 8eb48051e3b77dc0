// Boundary conditions against a dense reference: the same assembled system,
// constrained by substitution x = T y + x0 (prescribed values in x0, a
// turned node's free direction and an electrode's shared potential as single
// columns of T) and solved densely, must give the envelope path's solution.
#include "solvers/common/conditions/boundary_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/common/factorisation/sparse_rows.h"
#include "solvers/common/mesh/electrode_order.h"
#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

using testing::DenseMatrix;

constexpr double kTurn = M_PI / 6;  // the whole body is turned by 30 degrees

// Unit vector (x, y) turned with the body.
std::array<double, 2> Turned(double x, double y) {
  return {std::cos(kTurn) * x - std::sin(kTurn) * y, std::sin(kTurn) * x + std::cos(kTurn) * y};
}

// A piezoelectric plate one element thick, so that its two floating
// electrodes (top and bottom) are coupled through the elements.
testing::SolverInputModel PlateModel() {
  testing::TestRegion pzt{testing::PiezoFlags(), 0.2, testing::Pzt4Material()};
  testing::SolverInputModel m = testing::RectangleModel(0, 0, 2e-3, 1e-3, 3, 1, pzt);
  testing::RotateModel(m, kTurn);
  auto& bottom = m.model_edges[0];
  auto& right = m.model_edges[1];
  auto& top = m.model_edges[2];
  auto& left = m.model_edges[3];
  bottom.un_on = 1;  // a roller pushed out by 1 to 2 micrometres along the edge
  bottom.un[0] = 1e-6;
  bottom.un[1] = 2e-6;
  bottom.phi_kind = 2;  // floating electrode, group 7, charge 1e-9
  bottom.contact_group = 7;
  bottom.phi[0] = 1e-9;
  left.un_on = 1;  // roller
  left.phi_kind = 1;  // grounded
  top.phi_kind = 2;  // floating electrode, group 5, charge -3e-9
  top.contact_group = 5;
  top.phi[0] = -3e-9;
  top.sigma_n_kind = 1;  // traction rising from 1 to 2 MPa
  top.sigma_n[0] = 1e6;
  top.sigma_n[1] = 2e6;
  right.sigma_t_kind = 1;  // shear
  right.sigma_t[0] = right.sigma_t[1] = 5e5;
  right.dn_on = 1;  // surface charge
  right.dn[0] = 1e-3;
  right.dn[1] = 3e-3;
  // Vertex 2 (bottom right): its tangential component in local axes; vertex
  // 3 (top right): a point force in local axes; vertex 1 (on both rollers):
  // a force that the prescribed displacements swallow.
  testing::TestVertexCondition v2;
  v2.vertex = 2;
  v2.kinds[1] = 2;
  v2.values[1] = -5e-7;
  v2.normal[0] = 0.8;
  v2.normal[1] = -0.6;
  testing::TestVertexCondition v3;
  v3.vertex = 3;
  v3.kinds[2] = 2;
  v3.kinds[3] = 2;
  v3.values[2] = 40;
  v3.values[3] = -25;
  v3.normal[0] = 0.6;
  v3.normal[1] = 0.8;
  testing::TestVertexCondition v1;
  v1.vertex = 1;
  v1.kinds[2] = 1;
  v1.values[2] = 1e3;
  m.vertex_conditions = {v2, v3, v1};
  return m;
}

struct Assembled {
  SolverMesh mesh;
  DofLayout dofs;
  BoundaryTables tables;
  EnvelopeMatrix<double> K;
  EnvelopeMatrix<double> M;
};

// The equation orders the tests assemble in: the solver's (reverse
// Cuthill-McKee, each electrode's shared potential after every other
// equation), reverse Cuthill-McKee alone, and the nodes as numbered.
enum class Order { kSolver, kReverseCuthillMcKee, kAsNumbered };

Assembled Assemble(const std::filesystem::path& folder, Order order = Order::kSolver, bool tie_punches = false) {
  Assembled a;
  a.mesh = ReadSolverMesh(folder);
  a.tables = ReadBoundaryTables(folder, a.mesh);
  a.tables.tie_segments = tie_punches;
  NodeGraph graph;
  MTRINC(a.mesh, graph);
  Array1<int> perm;
  GENRCM(a.mesh.NFULL(), graph.XADJ, graph.ADJNCY, perm);
  if (order == Order::kAsNumbered)
    for (int i = 1; i <= perm.size(); ++i) perm(i) = i;
  SIMCOM(a.mesh, graph, perm, a.dofs);
  if (order == Order::kSolver) OrderGroupRepresentativesLast(a.mesh, a.tables, a.dofs);
  Array1<EnvIndex> xenv;
  EnvIndex envsze = 0;
  int bandw = 0;
  FNENV(a.dofs.NEQNS, a.dofs.UADJ, a.dofs.DOFADJ, a.dofs.DOFPRM, a.dofs.DOFINV, xenv, envsze, bandw);
  a.K.Reset(xenv);
  const auto constants = CONST2(ReadRegionMaterials(folder, a.mesh), ModelGeometry::kPlane, 1);
  NUTCOM(a.mesh, a.dofs, constants, plane_build::MATSTR, 1.0, 0.0, a.K);
  a.M.Reset(xenv);
  NUTCOM(a.mesh, a.dofs, constants, plane_build::MATSTR, 0.0, 1.0, a.M);
  CheckEdgeMarkers(a.mesh, a.tables.NGR);
  return a;
}

// Value of the GRUSF pair at a node, linear in the distance from V1.
double Along(const Assembled& a, int g, int column, int node) {
  const int A = a.tables.GR(g, kGrV1), B = a.tables.GR(g, kGrV2);
  const double L = std::hypot(a.mesh.COORD(B, 1) - a.mesh.COORD(A, 1), a.mesh.COORD(B, 2) - a.mesh.COORD(A, 2));
  const double d = std::hypot(a.mesh.COORD(node, 1) - a.mesh.COORD(A, 1), a.mesh.COORD(node, 2) - a.mesh.COORD(A, 2));
  return a.tables.GRUSF(g, column) + (a.tables.GRUSF(g, column + 1) - a.tables.GRUSF(g, column)) * d / L;
}

// The nodes (ends and middles) of the mesh edges on model edge g.
std::vector<int> NodesOn(const SolverMesh& mesh, int g) {
  std::vector<int> nodes;
  for (int e = 1; e <= mesh.NE; ++e)
    if (mesh.IEDGE(e, 4) == g)
      for (int k : {1, 2, 3})
        if (std::find(nodes.begin(), nodes.end(), mesh.IEDGE(e, k)) == nodes.end()) nodes.push_back(mesh.IEDGE(e, k));
  return nodes;
}

// The reference solution in solver order.
std::vector<double> DenseReference(const Assembled& a) {
  const int n = a.dofs.NEQNS;
  const DenseMatrix<double> K = testing::ToDense(a.K);
  std::vector<double> f(static_cast<size_t>(n) + 1, 0.0);
  // Loads: traction on the top (normal) and right (tangential), charge on the right.
  const auto n_top = Turned(0, 1), n_right = Turned(1, 0);
  for (int t = 1; t <= a.mesh.NT; ++t) {
    const ElementNodes local = LocalElementNodes(a.mesh, t);
    for (int j = 1; j <= 3; ++j) {
      const int e = a.mesh.ITRI(t, j), g = a.mesh.IEDGE(e, 4);
      if (g != 2 && g != 3) continue;
      const int P1 = a.mesh.IEDGE(e, 1), P2 = a.mesh.IEDGE(e, 2);
      const double l = std::hypot(a.mesh.COORD(P2, 1) - a.mesh.COORD(P1, 1), a.mesh.COORD(P2, 2) - a.mesh.COORD(P1, 2));
      auto load = [&](int column, std::array<double, 2> direction, bool charge) {
        double F[7];
        plane_build::PRAV(a.mesh.COORD(P1, 1), a.mesh.COORD(P1, 2), a.mesh.COORD(P2, 1), a.mesh.COORD(P2, 2), l,
                          local.x, local.y, Along(a, g, column, P1), Along(a, g, column, P2), F);
        for (int i = 1; i <= 6; ++i) {
          const int node = local.node[i];
          if (charge) {
            f[static_cast<size_t>(a.dofs.PositionOf(node, kDofPhi))] += F[i];
          } else {
            f[static_cast<size_t>(a.dofs.PositionOf(node, kDofU))] += F[i] * direction[0];
            f[static_cast<size_t>(a.dofs.PositionOf(node, kDofV))] += F[i] * direction[1];
          }
        }
      };
      if (g == 3) load(kGrusfSigmaN1, n_top, false);
      if (g == 2) {
        load(kGrusfSigmaT1, {-n_right[1], n_right[0]}, false);
        load(kGrusfDn1, {0, 0}, true);
      }
    }
  }
  {  // point force at vertex 3, local axes (0.6, 0.8)
    const double c = 0.6, s = 0.8;
    f[static_cast<size_t>(a.dofs.PositionOf(3, kDofU))] += 40 * c - (-25) * s;
    f[static_cast<size_t>(a.dofs.PositionOf(3, kDofV))] += 40 * s + (-25) * c;
  }
  // Constraints per node: d . (u, v) = w.
  std::map<int, std::vector<std::array<double, 3>>> constraints;
  const auto n_bottom = Turned(0, -1), n_left = Turned(-1, 0);
  for (int node : NodesOn(a.mesh, 1))
    constraints[node].push_back({n_bottom[0], n_bottom[1], Along(a, 1, kGrusfUn1, node)});
  for (int node : NodesOn(a.mesh, 4)) constraints[node].push_back({n_left[0], n_left[1], 0.0});
  constraints[2].push_back({0.6, 0.8, -5e-7});  // tangent (-s, c) of the normal (0.8, -0.6)
  // x = T y + x0; column indices of y per position.
  std::vector<double> x0(static_cast<size_t>(n) + 1, 0.0);
  std::vector<std::vector<std::pair<int, double>>> T(static_cast<size_t>(n) + 1);  // position -> (column, factor)
  std::vector<bool> done(static_cast<size_t>(n) + 1, false);
  int columns = 0;
  for (auto& [node, list] : constraints) {
    const int pu = a.dofs.PositionOf(node, kDofU), pv = a.dofs.PositionOf(node, kDofV);
    done[static_cast<size_t>(pu)] = done[static_cast<size_t>(pv)] = true;
    const auto& c1 = list[0];
    if (list.size() >= 2) {
      const auto& c2 = list[1];
      const double det = c1[0] * c2[1] - c1[1] * c2[0];
      x0[static_cast<size_t>(pu)] = (c1[2] * c2[1] - c1[1] * c2[2]) / det;
      x0[static_cast<size_t>(pv)] = (c1[0] * c2[2] - c1[2] * c2[0]) / det;
    } else {
      x0[static_cast<size_t>(pu)] = c1[2] * c1[0];
      x0[static_cast<size_t>(pv)] = c1[2] * c1[1];
      ++columns;
      T[static_cast<size_t>(pu)].push_back({columns, -c1[1]});
      T[static_cast<size_t>(pv)].push_back({columns, c1[0]});
    }
  }
  for (int node : NodesOn(a.mesh, 4)) done[static_cast<size_t>(a.dofs.PositionOf(node, kDofPhi))] = true;  // grounded
  std::map<int, double> charge;  // electrode column -> total charge
  for (auto [g, q] : {std::pair{1, 1e-9}, std::pair{3, -3e-9}}) {
    ++columns;
    charge[columns] = q;
    for (int node : NodesOn(a.mesh, g)) {
      const int p = a.dofs.PositionOf(node, kDofPhi);
      if (done[static_cast<size_t>(p)]) continue;
      done[static_cast<size_t>(p)] = true;
      T[static_cast<size_t>(p)].push_back({columns, 1.0});
    }
  }
  for (int p = 1; p <= n; ++p)
    if (!done[static_cast<size_t>(p)]) T[static_cast<size_t>(p)].push_back({++columns, 1.0});
  // Reduced system T^T K T y = T^T (f - K x0) + charges.
  std::vector<double> r(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    r[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    for (int j = 1; j <= n; ++j) r[static_cast<size_t>(i)] -= K(i, j) * x0[static_cast<size_t>(j)];
  }
  DenseMatrix<double> Kr(columns);
  std::vector<double> fr(static_cast<size_t>(columns), 0.0);
  for (int i = 1; i <= n; ++i)
    for (auto [ci, ti] : T[static_cast<size_t>(i)]) {
      OneBased(fr, ci) += ti * r[static_cast<size_t>(i)];
      for (int j = 1; j <= n; ++j)
        for (auto [cj, tj] : T[static_cast<size_t>(j)]) Kr(ci, cj) += ti * K(i, j) * tj;
    }
  for (auto [c, q] : charge) OneBased(fr, c) += q;
  const std::vector<double> y = testing::DenseSolve(Kr, fr);
  std::vector<double> x(static_cast<size_t>(n), 0.0);
  for (int i = 1; i <= n; ++i) {
    OneBased(x, i) = x0[static_cast<size_t>(i)];
    for (auto [c, t] : T[static_cast<size_t>(i)]) OneBased(x, i) += t * OneBased(y, c);
  }
  return x;
}

// The static solve of an assembled model under BAUND, in solver order
// (global axes); `result` what BAUND made of the conditions.
Array1<double> SolveStatic(const Assembled& a, BoundaryResult& result) {
  EnvelopeMatrix<double> S = a.K;
  Array1<double> x;
  result = BAUND(a.mesh, a.dofs, a.tables, plane_build::PRAV, S, x);
  Array1<double> saved(S.size());
  for (int i = 1; i <= S.size(); ++i) saved(i) = S.DIAG(i);
  EXPECT_EQ(NORMA(S, &x), 0);
  Array1<double> dsign;
  EXPECT_TRUE(ESFCD<ZeroTest::kOnePlusX>(S, dsign).ok());
  ELSLV<ZeroTest::kOnePlusX>(S, x);
  EDSLV<ZeroTest::kOnePlusX>(dsign, x);
  EUSLV<ZeroTest::kOnePlusX>(S, x);
  for (int i = 1; i <= S.size(); ++i) x(i) /= std::sqrt(std::fabs(saved(i)));
  TurnBackLocalAxes(result.local_axes, x);
  return x;
}

class BAUNDInEitherOrder : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(RepresentativesLastOrNot, BAUNDInEitherOrder, ::testing::Bool());

TEST_P(BAUNDInEitherOrder, MatchesADenseConstrainedSolve) {
  morvis::testing::TempDir dir;
  PlateModel().Write(dir.path());
  Assembled a = Assemble(dir.path(), GetParam() ? Order::kSolver : Order::kReverseCuthillMcKee);
  const std::vector<double> reference = DenseReference(a);

  BoundaryResult result;
  const Array1<double> rhs = SolveStatic(a, result);
  EXPECT_TRUE(result.has_floating_electrodes);
  ASSERT_EQ(result.electrodes.size(), 2u);
  EXPECT_FALSE(result.local_axes.empty());  // the roller's nodes on the slanted bottom

  // Displacements and potentials differ by orders of magnitude: each kind is
  // compared with its own largest value.
  for (int kind : {kDofU, kDofV, kDofPhi}) {
    double largest = 0, error = 0;
    for (int p = 1; p <= a.dofs.NEQNS; ++p) {
      if (a.dofs.DOFKND(a.dofs.DOFPRM(p)) != kind) continue;
      largest = std::max(largest, std::fabs(OneBased(reference, p)));
      error = std::max(error, std::fabs(rhs(p) - OneBased(reference, p)));
    }
    EXPECT_GT(largest, 0) << "kind " << kind;
    EXPECT_LT(error, 1e-9 * largest) << "kind " << kind;
  }
  // Each electrode's nodes share one potential.
  for (const TieGroup& g : result.electrodes)
    for (int p : g.members) EXPECT_NEAR(rhs(p), rhs(g.representative), 1e-9 * std::fabs(rhs(g.representative)));
}

// A strip with two floating electrodes, one along each long side: every
// row meets one of their columns. The tie equations must leave every row's
// band as the ordering made it, except the representatives' own rows: each
// group's equation goes to its member ordered last, which every later row
// that meets a member already reaches past. The solver's order puts the
// representatives after all other equations.
TEST(BAUND, ElectrodeTiesKeepTheProfileOfTheOrdering) {
  testing::TestRegion pzt{testing::PiezoFlags(), 0, testing::Pzt4Material()};
  testing::SolverInputModel m = testing::RectangleModel(0, 0, 2e-2, 1e-3, 30, 2, pzt);
  m.model_edges[0].phi_kind = m.model_edges[2].phi_kind = 2;
  m.model_edges[0].contact_group = 1;
  m.model_edges[2].contact_group = 2;
  m.model_edges[3].un_on = m.model_edges[3].ut_on = 1;
  morvis::testing::TempDir dir;
  m.Write(dir.path());
  for (Order order : {Order::kSolver, Order::kReverseCuthillMcKee, Order::kAsNumbered}) {
    SCOPED_TRACE(static_cast<int>(order));
    Assembled a = Assemble(dir.path(), order);
    EnvelopeMatrix<double> S = a.K;
    SparseSymmetricMatrix<double> sparse = SparseSymmetricMatrix<double>::FromEnvelope(a.K);
    Array1<double> rhs;
    const BoundaryResult result = BAUND(a.mesh, a.dofs, a.tables, plane_build::PRAV, S, rhs);
    BAUND(a.mesh, a.dofs, a.tables, plane_build::PRAV, sparse, rhs);
    ASSERT_EQ(result.electrodes.size(), 2u);
    std::vector<int> representatives;
    for (const TieGroup& g : result.electrodes) representatives.push_back(g.representative);
    int widened = 0;
    for (int i = 1; i <= S.size(); ++i) {
      EXPECT_EQ(sparse.EnvelopeBand(i), S.Band(i)) << "row " << i;
      const bool representative = std::count(representatives.begin(), representatives.end(), i) > 0;
      if (!representative && S.Band(i) != a.K.Band(i)) ++widened;
    }
    const int n = a.dofs.NEQNS;
    EXPECT_EQ(widened, 0);
    EXPECT_LE(S.Size(), a.K.Size() + 2 * n);
    if (order == Order::kSolver) {
      EXPECT_TRUE((representatives == std::vector<int>{n - 1, n} || representatives == std::vector<int>{n, n - 1}));
    }
  }
}

// A punch on a face of a long strip held at its left end, tied (as the
// transient solvers tie it) or not: tied, the unknowns that carry its nodes'
// normal components (u on an end, v on the top, turned u on the end of a
// turned strip) share the last equation, which takes the punch's force, and
// no other row widens; a node the held end holds stays out and is counted;
// not tied, the punch is no group at all.
TEST(BAUND, PunchTiesKeepTheProfileOfTheOrdering) {
  struct Case {
    const char* name;
    int face;      // model edge index 0..3
    double angle;  // the strip turned by it
    int kind;      // the unknown of the members
    size_t members;
    int held;  // nodes of the face the held end holds
  } cases[] = {
      {"right end", 1, 0, kDofU, 5, 0},  // two cells high: three vertices, two mid-edge nodes
      {"top", 2, 0, kDofV, 60, 1},       // thirty cells long; the corner on the held end
      {"right end of a turned strip", 1, 0.5, kDofU, 5, 0},
  };
  for (const Case& c : cases)
    for (const bool tied : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (tied ? ", tied" : ", not tied"));
      testing::TestRegion steel{testing::ElasticFlags(), 0, testing::IsotropicMaterial(2e11, 0.3, 7800)};
      testing::SolverInputModel m = testing::RectangleModel(0, 0, 2e-2, 1e-3, 30, 2, steel);
      m.model_edges[3].un_on = m.model_edges[3].ut_on = 1;
      auto& face = m.model_edges[static_cast<size_t>(c.face)];
      face.sigma_n_kind = 2;
      face.sigma_n[0] = 1e3;
      testing::RotateModel(m, c.angle);
      morvis::testing::TempDir dir;
      m.Write(dir.path());
      Assembled a = Assemble(dir.path(), Order::kSolver, tied);
      EnvelopeMatrix<double> S = a.K;
      Array1<double> rhs;
      const BoundaryResult result = BAUND(a.mesh, a.dofs, a.tables, plane_build::PRAV, S, rhs);
      ASSERT_EQ(result.punches.size(), tied ? 1u : 0u);
      int widened = 0;
      for (int i = 1; i < S.size(); ++i) widened += S.Band(i) != a.K.Band(i);
      EXPECT_EQ(widened, 0);
      if (!tied) continue;
      const TieGroup& punch = result.punches[0];
      EXPECT_EQ(punch.key, c.face + 1);
      EXPECT_EQ(punch.representative, a.dofs.NEQNS);
      EXPECT_EQ(punch.members.size(), c.members);
      for (int p : punch.members) EXPECT_EQ(a.dofs.DOFKND(a.dofs.DOFPRM(p)), c.kind);
      EXPECT_EQ(result.punch_frames.size(), c.angle != 0 ? c.members : 0u);
      EXPECT_NEAR(rhs(punch.representative), 1e3, 1e-9);
      ASSERT_EQ(result.held_punches.size(), c.held ? 1u : 0u);
      if (c.held) {
        EXPECT_EQ(result.held_punches[0].edge, c.face + 1);
        EXPECT_EQ(result.held_punches[0].held, c.held);
      }
    }
}

// The natural-frequency variant: restricted to the unknowns it keeps, the
// pencil must be T^T K T, T^T M T with the homogeneous conditions' T (one
// column per kept unknown: a free position itself, a turned node's free
// direction (-dy, dx) at its v position, an electrode's shared potential at
// its representative); the equations it holds get no mass at all.
TEST(BAUND, PencilVariantGivesTheConstrainedStiffnessAndMass) {
  morvis::testing::TempDir dir;
  PlateModel().Write(dir.path());
  Assembled a = Assemble(dir.path());
  const int n = a.dofs.NEQNS;
  EnvelopeMatrix<double> K = a.K, M = a.M;

  const BoundaryResult result = BAUND(a.mesh, a.dofs, a.tables, K, M);

  ASSERT_EQ(K.XENV().values(), M.XENV().values()) << "one profile for both matrices";
  ASSERT_EQ(result.electrodes.size(), 2u);
  // Positions the pencil holds: prescribed, turned nodes' fixed components,
  // electrode members other than the representative.
  std::vector<bool> held(static_cast<size_t>(n) + 1, false);
  for (int p : result.prescribed) held[static_cast<size_t>(p)] = true;
  for (const LocalAxes& l : result.local_axes) held[static_cast<size_t>(l.position_u)] = true;
  for (const TieGroup& g : result.electrodes)
    for (int p : g.members)
      if (p != g.representative) held[static_cast<size_t>(p)] = true;
  for (int p = 1; p <= n; ++p) {
    if (!held[static_cast<size_t>(p)] || a.dofs.DOFKND(a.dofs.DOFPRM(p)) == kDofPhi) continue;
    for (int q = 1; q <= n; ++q) {
      EXPECT_EQ(M.Value(p, q), 0.0) << "mass of held equation " << p << " at " << q;
      if (q != p) {
        EXPECT_EQ(K.Value(p, q), 0.0) << "stiffness of held equation " << p << " at " << q;
      }
    }
  }

  // T, column by column, with the position that carries each column.
  std::map<int, std::vector<std::array<double, 2>>> constraints;
  const auto n_bottom = Turned(0, -1), n_left = Turned(-1, 0);
  for (int node : NodesOn(a.mesh, 1)) constraints[node].push_back({n_bottom[0], n_bottom[1]});
  for (int node : NodesOn(a.mesh, 4)) constraints[node].push_back({n_left[0], n_left[1]});
  constraints[2].push_back({0.6, 0.8});
  std::vector<std::vector<std::pair<int, double>>> T(static_cast<size_t>(n) + 1);
  std::vector<int> carrier;  // column (0-based) -> position
  std::vector<bool> done(static_cast<size_t>(n) + 1, false);
  for (auto& [node, list] : constraints) {
    const int pu = a.dofs.PositionOf(node, kDofU), pv = a.dofs.PositionOf(node, kDofV);
    done[static_cast<size_t>(pu)] = done[static_cast<size_t>(pv)] = true;
    if (list.size() >= 2) continue;
    carrier.push_back(pv);
    T[static_cast<size_t>(pu)].push_back({static_cast<int>(carrier.size()), -list[0][1]});
    T[static_cast<size_t>(pv)].push_back({static_cast<int>(carrier.size()), list[0][0]});
  }
  for (int node : NodesOn(a.mesh, 4)) done[static_cast<size_t>(a.dofs.PositionOf(node, kDofPhi))] = true;
  double fold[2] = {0, 0};  // a member's tie entry K(R, j) belongs to R's own unknown
  for (int k = 0; k < 2; ++k) {
    const TieGroup& group = result.electrodes[static_cast<size_t>(k)];
    carrier.push_back(group.representative);
    const int g = group.key == 7 ? 1 : 3;
    for (int node : NodesOn(a.mesh, g)) {
      const int p = a.dofs.PositionOf(node, kDofPhi);
      if (done[static_cast<size_t>(p)]) continue;
      done[static_cast<size_t>(p)] = true;
      T[static_cast<size_t>(p)].push_back({static_cast<int>(carrier.size()), 1.0});
      if (p != group.representative) fold[k] += K.Value(group.representative, p);
    }
  }
  for (int p = 1; p <= n; ++p)
    if (!done[static_cast<size_t>(p)]) {
      carrier.push_back(p);
      T[static_cast<size_t>(p)].push_back({static_cast<int>(carrier.size()), 1.0});
    }
  const int columns = static_cast<int>(carrier.size());
  const DenseMatrix<double> K0 = testing::ToDense(a.K), M0 = testing::ToDense(a.M);
  DenseMatrix<double> Kr(columns), Mr(columns);
  for (int i = 1; i <= n; ++i)
    for (auto [ci, ti] : T[static_cast<size_t>(i)])
      for (int j = 1; j <= n; ++j)
        for (auto [cj, tj] : T[static_cast<size_t>(j)]) {
          Kr(ci, cj) += ti * K0(i, j) * tj;
          Mr(ci, cj) += ti * M0(i, j) * tj;
        }
  double mass_scale = 0;
  for (int c = 1; c <= columns; ++c) mass_scale = std::max(mass_scale, Mr(c, c));
  for (int ci = 1; ci <= columns; ++ci)
    for (int cj = 1; cj <= columns; ++cj) {
      const int pi = OneBased(carrier, ci), pj = OneBased(carrier, cj);
      double k = K.Value(pi, pj);
      for (int g = 0; g < 2; ++g)
        if (pi == pj && pi == result.electrodes[static_cast<size_t>(g)].representative) k += fold[g];
      const double scale = std::sqrt(std::fabs(Kr(ci, ci) * Kr(cj, cj)));
      EXPECT_NEAR(k, Kr(ci, cj), 1e-12 * scale) << "K at positions " << pi << ", " << pj;
      EXPECT_NEAR(M.Value(pi, pj), Mr(ci, cj), 1e-13 * mass_scale) << "M at positions " << pi << ", " << pj;
    }
}

// A surface charge on the interface of two dielectric layers (thicknesses
// h1, h2, permittivities e1, e2) whose outer faces are grounded: the
// interface takes V = -Dn / (e1 / h1 + e2 / h2) (Dn the value, with the sign
// D.n has on a boundary), whichever layer's triangles come first. Counted
// from both triangles that hold each interface edge it would be twice that.
TEST(BAUND, SurfaceChargeOnAnInnerEdgeActsOnce) {
  const double W = 2e-3, h1 = 1e-3, h2 = 2e-3, e1 = 4e-9, e2 = 1e-8, Dn = 2e-4;
  const auto dielectric = [](double eps) {
    testing::TestRegion r{testing::PiezoFlags(), 0, testing::Pzt4Material()};
    for (auto& row : r.material.e)
      for (double& x : row) x = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.material.eps[i][j] = i == j ? eps : 0;
    return r;
  };
  testing::SolverInputModel m = testing::RectangleModel(0, 0, W, h1 + h2, 2, 3, dielectric(e1));
  m.regions.push_back(dielectric(e2));
  testing::AssignRegions(m, [&](double, double y) { return y < h1 ? 1 : 2; });
  int left = 0, right = 0;
  for (size_t v = 0; v < m.vertices.size(); ++v)
    if (std::fabs(m.vertices[v][1] - h1) < 1e-12) (m.vertices[v][0] == 0 ? left : right) = static_cast<int>(v) + 1;
  ASSERT_TRUE(left != 0 && right != 0);
  const int interface = testing::AddModelEdge(m, left, right, [&](double, double y) { return std::fabs(y - h1) < 1e-12; });
  auto& charged = OneBased(m.model_edges, interface);
  charged.dn_on = 1;
  charged.dn[0] = charged.dn[1] = Dn;
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;  // clamped
  m.model_edges[0].phi_kind = m.model_edges[2].phi_kind = 1;  // grounded
  const double expected = -Dn / (e1 / h1 + e2 / h2);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "triangles reversed" : "triangles as meshed");
    if (reversed) {
      std::reverse(m.triangles.begin(), m.triangles.end());
      std::reverse(m.triangle_regions.begin(), m.triangle_regions.end());
    }
    morvis::testing::TempDir dir;
    m.Write(dir.path());
    Assembled a = Assemble(dir.path());
    BoundaryResult result;
    const Array1<double> x = SolveStatic(a, result);
    for (int n = 1; n <= a.mesh.NFULL(); ++n) {
      const double y = a.mesh.COORD(n, 2);
      const double phi = y <= h1 ? expected * y / h1 : expected * (h1 + h2 - y) / h2;
      EXPECT_NEAR(x(a.dofs.PositionOf(n, kDofPhi)), phi, 1e-7 * std::fabs(expected)) << "node " << n;
    }
  }
}

TEST(BAUND, RefusesConditionsTheMeshCannotCarry) {
  morvis::testing::TempDir dir;
  testing::SolverInputModel m = PlateModel();
  m.vertex_conditions[0].normal[0] = m.vertex_conditions[0].normal[1] = 0;  // local axes without a direction
  m.Write(dir.path());
  Assembled a = Assemble(dir.path());
  Array1<double> rhs;
  try {
    BAUND(a.mesh, a.dofs, a.tables, plane_build::PRAV, a.K, rhs);
    FAIL() << "accepted";
  } catch (const SolverInputError& e) {
    EXPECT_NE(std::string(e.what()).find("GRVF.TXT, line 1: vertex 2"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace morvis::solvers
