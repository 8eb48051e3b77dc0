// acouplane and acouaxi against closed forms, the static solvers and their
// own symmetry: plane waves in a water duct driven by a piston, the static
// limit of a piezoelectric body, reciprocity, the breakdown at a singular
// frequency, a worker process that dies, and a result file that cannot be
// written whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console_exit_codes.h"
#include "platform/testing/temp_dir.h"
#include "solvers/acoustic/frequency_steps.h"
#include "solvers/acoustic/harmonic_system.h"
#include "solvers/acoustic/tests/harmonic_run.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::acoustic {
namespace {

using morvis::testing::TempDir;
using solvers::testing::SolverInputModel;
using solvers::testing::TestInterval;
using solvers::testing::TestRegion;
using solvers::testing::TestVertexCondition;
using namespace testing;

constexpr double kRho = 1000, kC = 1500, kU0 = 1e-9, kFrequency = 4000, kLength = 0.25;

TestRegion Water(double viscosity = 1e-3) {
  TestRegion water{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(kRho, kC, viscosity)};
  water.damping[0] = kRho * kRho;  // as the material base sets it: the rho c boundary
  water.damping[1] = viscosity / (kRho * kC * kC);
  return water;
}

TestRegion Steel() {
  return {solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(2.1e11, 0.3, 7850)};
}

// A water duct 0 < s < L along x (plane: 20 mm high) or along z (a column 20
// mm in radius), with rigid walls, driven at s = 0 by a steel piston strip
// whose face moves by U0 along the duct; the far end is a rho c boundary
// (acoustic kind 2), a free surface (1) or a rigid wall (0). `split` cuts the
// water in two regions along the duct's axis.
struct Duct {
  ModelGeometry geometry = ModelGeometry::kPlane;
  int end_kind = 2;
  bool split = false;

  bool AlongZ() const { return geometry == ModelGeometry::kAxisymmetric; }
  const char* Program() const { return AlongZ() ? kAcouaxi : kAcouplane; }
  SolverInputModel Model() const {
    const double ds = kLength / 40;
    SolverInputModel m = AlongZ() ? solvers::testing::RectangleModel(0, -ds, 0.02, kLength + ds, 4, 41, Steel())
                                  : solvers::testing::RectangleModel(-ds, 0, kLength + ds, 0.02, 41, 4, Steel());
    m.regions = {Steel(), Water(), Water()};
    const bool along_z = AlongZ(), halves = split;
    auto along = [along_z](double x, double y) { return along_z ? y : x; };
    auto across = [along_z](double x, double y) { return along_z ? x : y; };
    solvers::testing::AssignRegions(m, [&](double x, double y) {
      return along(x, y) < 0 ? 1 : (halves && across(x, y) > 0.01 ? 3 : 2);
    });
    const int face = solvers::testing::AddModelEdge(m, 1, 2, [&](double x, double y) { return std::fabs(along(x, y)) < 1e-12; });
    auto& piston = OneBased(m.model_edges, face);
    piston.un_on = piston.ut_on = 1;  // moved by U0 along the normal out of the steel, not across it
    piston.un[0] = piston.un[1] = kU0;
    if (split)
      solvers::testing::AddModelEdge(m, 1, 2, [&](double x, double y) {
        return along(x, y) >= 0 && std::fabs(across(x, y) - 0.01) < 1e-12;
      });
    m.model_edges[AlongZ() ? 2 : 1].acoustic_kind = end_kind;  // the side at s = L
    m.intervals = {TestInterval{1, 1, kFrequency, kFrequency}};
    return m;
  }
  // Pressure p = -i w rho psi at every node of the water, by its s.
  std::vector<std::pair<double, Complex>> Pressures(const std::filesystem::path& folder) const {
    const StepFile step = ReadStepFile(folder, 1);
    const auto nodes = ::morvis::solvers::testing::ReadNodes(folder);
    std::vector<std::pair<double, Complex>> p;
    for (const auto& [node, values] : step.nodes) {
      const double s = OneBased(nodes, node)[AlongZ() ? 1 : 0];
      if (s >= -1e-12) p.emplace_back(s, Complex(0, -kTwoPi * kFrequency * kRho) * values[3]);
    }
    return p;
  }
};

TEST(HarmonicSolver, PistonDrivenDuctGivesThePlaneWaves) {
  const double w = kTwoPi * kFrequency, k = w / kC, amplitude = w * kRho * kC * kU0;  // 37.699 Pa
  EXPECT_NEAR(amplitude, 37.699, 5e-4);
  const std::function<Complex(double)> travelling = [&](double s) {
    return Complex(0, amplitude) * std::exp(Complex(0, -k * s));
  };
  const std::function<Complex(double)> standing = [&](double s) {
    return Complex(amplitude * std::cos(k * (s - kLength)) / std::sin(k * kLength));
  };
  const std::function<Complex(double)> released = [&](double s) {
    return Complex(-amplitude * std::sin(k * (kLength - s)) / std::cos(k * kLength));
  };
  struct Case {
    const char* name;
    Duct duct;
    std::function<Complex(double s)> pressure;
  };
  const Case cases[] = {
      {"plane, rho c end: the travelling wave", {ModelGeometry::kPlane, 2}, travelling},
      {"plane, rigid end: the standing wave", {ModelGeometry::kPlane, 0}, standing},
      {"plane, free end (psi = 0)", {ModelGeometry::kPlane, 1}, released},
      {"water column, rho c end", {ModelGeometry::kAxisymmetric, 2}, travelling},
      {"water column, rigid end", {ModelGeometry::kAxisymmetric, 0}, standing},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : kBothEngines) {
      SCOPED_TRACE(std::string(c.name) + " on " + EngineName(engine));
      TempDir dir;
      c.duct.Model().Write(dir.path());
      const ProgramResult run = RunSweep(c.duct.Program(), dir.path(), 1, engine);
      ASSERT_EQ(run.exit_code, 0) << run.output;
      const auto pressures = c.duct.Pressures(dir.path());
      ASSERT_GT(pressures.size(), 200u);
      double largest = 0;
      for (const auto& [s, p] : pressures) largest = std::max(largest, std::abs(c.pressure(s)));
      for (const auto& [s, p] : pressures) {
        SCOPED_TRACE("s = " + std::to_string(s));
        const Complex exact = c.pressure(s);
        EXPECT_LE(std::abs(p - exact), 5e-3 * largest) << p << " against " << exact;
        if (c.duct.end_kind == 2) {
          EXPECT_NEAR(std::abs(p), amplitude, 5e-3 * amplitude);
          EXPECT_LE(std::fabs(std::arg(p / exact)), M_PI / 180);
        }
      }
      if (c.duct.end_kind == 0) {
        // The closed duct's values at 0, 0.1 m and L.
        for (const auto& [s0, p0] : {std::pair{0.0, 21.766}, {0.1, 35.217}, {kLength, -43.531}})
          for (const auto& [s, p] : pressures)
            if (std::fabs(s - s0) < 1e-9) {
              EXPECT_NEAR(p.real(), p0, 5e-3 * std::fabs(p0)) << "s = " << s;
            }
      }
    }
}

TEST(HarmonicSolver, WaterInTwoRegionsCarriesTheSameWave) {
  // The inner model edge between the two waters is neither a coupling nor a
  // boundary; the elements along it still see their other sides (the rho c
  // end, the walls).
  const Duct whole{ModelGeometry::kPlane, 2, false}, halves{ModelGeometry::kPlane, 2, true};
  TempDir one, two;
  whole.Model().Write(one.path());
  halves.Model().Write(two.path());
  ASSERT_EQ(RunSweep(kAcouplane, one.path()).exit_code, 0);
  ASSERT_EQ(RunSweep(kAcouplane, two.path()).exit_code, 0);
  const auto a = whole.Pressures(one.path()), b = halves.Pressures(two.path());
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) EXPECT_LE(std::abs(a[k].second - b[k].second), 1e-10 * 37.7);
}

// A PZT-4 block 4 x 2 mm (plane) or a disc of that section (axisymmetric),
// its axes turned by 0.3 rad, between electrodes at 0 V and 100 V (or, when
// `floating`, a grounded one and a floating one that carries a total charge
// of 1 nC), on a roller and held on its left side, pressed on its right side
// and charged there.
SolverInputModel PiezoBody(bool floating = false) {
  SolverInputModel m = solvers::testing::RectangleModel(
      0, 0, 4e-3, 2e-3, 4, 2, {solvers::testing::PiezoFlags(), 0.3, solvers::testing::Pzt4Material()});
  auto& bottom = m.model_edges[0];
  auto& right = m.model_edges[1];
  auto& top = m.model_edges[2];
  auto& left = m.model_edges[3];
  bottom.phi_kind = top.phi_kind = 1;
  top.phi[0] = 100;
  if (floating) {
    top.phi_kind = 2;
    top.contact_group = 1;
    top.phi[0] = top.phi[1] = 1e-9;
  }
  bottom.un_on = left.un_on = 1;
  right.sigma_n_kind = right.dn_on = 1;
  right.sigma_n[0] = 1e6;
  right.sigma_n[1] = 2e6;
  right.dn[0] = 1e-4;
  right.dn[1] = -2e-4;
  m.omega = kTwoPi * 1;  // the static solvers' circular frequency of 1 Hz
  m.intervals = {TestInterval{1, 1, 1, 1}};
  return m;
}

// The static solvers are the independent answer at 1 Hz, a floating
// electrode's charge included: its total charge, a positive one giving a
// positive potential, in both.
TEST(HarmonicSolver, WithoutFluidAndDampingTheStaticSolversAnswer) {
  struct Case {
    const char* harmonic;
    const char* statics;
    bool floating;
  };
  for (const Case& c : {Case{kAcouplane, PIEZOPLANE_PROGRAM, false}, Case{kAcouaxi, PIEZOAXI_PROGRAM, false},
                        Case{kAcouplane, PIEZOPLANE_PROGRAM, true}, Case{kAcouaxi, PIEZOAXI_PROGRAM, true}})
    for (FactorEngine engine : kBothEngines) {
      SCOPED_TRACE(std::string(c.harmonic) + (c.floating ? ", floating electrode" : "") + " on " + EngineName(engine));
      TempDir harmonic, statics;
      PiezoBody(c.floating).Write(harmonic.path());
      PiezoBody(c.floating).Write(statics.path());
      ASSERT_EQ(RunSweep(c.harmonic, harmonic.path(), 1, engine).exit_code, 0);
      ASSERT_EQ(::morvis::solvers::testing::RunProgram(c.statics, statics.path()).exit_code, 0);
      const auto expected = ::morvis::solvers::testing::ReadDeform(statics.path());
      const StepFile step = ReadStepFile(harmonic.path(), 1);
      ASSERT_EQ(step.nodes.size(), expected.size());
      for (int k = 0; k < 3; ++k) {
        double largest = 0, error = 0, imaginary = 0;
        for (const auto& [node, values] : step.nodes) {
          const double e = OneBased(expected, node)[static_cast<size_t>(k)];
          largest = std::max(largest, std::fabs(e));
          error = std::max(error, std::fabs(values[static_cast<size_t>(k)].real() - e));
          imaginary = std::max(imaginary, std::fabs(values[static_cast<size_t>(k)].imag()));
        }
        EXPECT_GT(largest, 0);
        EXPECT_LE(error, 1e-8 * largest) << "component " << k;
        EXPECT_LE(imaginary, 1e-12 * largest) << "component " << k;
      }
    }
}

// A PZT-4 layer under water with damping in both, its electrodes grounded,
// a rho c boundary on top; `forces` the vertex conditions.
SolverInputModel DampedLayer(const std::vector<TestVertexCondition>& forces) {
  TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  pzt.damping[0] = 80;
  pzt.damping[1] = 3e-9;
  pzt.damping[2] = 1e-7;
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 4e-3, 2e-3, 8, 6, pzt);
  m.regions = {pzt, Water()};
  solvers::testing::AssignRegions(m, [](double, double y) { return y < 1e-3 ? 1 : 2; });
  const int interface = solvers::testing::AddModelEdge(m, 2, 1, [](double, double y) { return std::fabs(y - 1e-3) < 1e-9; });
  OneBased(m.model_edges, interface).phi_kind = 1;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[0].un_on = 1;
  m.model_edges[2].acoustic_kind = 2;
  m.vertex_conditions = forces;
  m.intervals = {TestInterval{1, 1, 350e3, 350e3}};
  return m;
}

// A free PZT-4 disc 20 mm across and 2 mm thick, grounded below, its top a
// floating electrode driven by a charge Q, with a little stiffness damping:
// the electrode's admittance Y = i w Q / V takes power at every frequency
// (Re Y > 0, a passive body), most at the radial resonance the sweep crosses.
TEST(HarmonicSolver, AFloatingElectrodeDrivenAcrossAResonanceTakesPower) {
  TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  pzt.damping[1] = 1e-8;
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 10e-3, 2e-3, 10, 2, pzt);
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 2;
  m.model_edges[2].contact_group = 1;
  const double Q = 1e-9;
  m.model_edges[2].phi[0] = m.model_edges[2].phi[1] = Q;
  m.model_edges[3].un_on = 1;  // the axis
  TestVertexCondition centre;  // axial shift only
  centre.vertex = 1;
  centre.kinds[1] = 1;
  m.vertex_conditions = {centre};
  m.intervals = {TestInterval{40, 1, 80e3, 160e3}};
  TempDir dir;
  m.Write(dir.path());
  const ProgramResult run = RunSweep(kAcouaxi, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const int top_corner = VertexAt(m, 10e-3, 2e-3);
  double least = INFINITY, most = 0;
  ASSERT_EQ(CountStepFiles(dir.path()), 41);
  for (int k = 1; k <= 41; ++k) {
    const StepFile step = ReadStepFile(dir.path(), k);
    const Complex V = step.nodes.at(top_corner)[2];
    const Complex Y = Complex(0, kTwoPi * step.frequency) * Q / V;
    EXPECT_GT(Y.real(), 0) << step.frequency << " Hz: V = " << V;
    least = std::min(least, Y.real());
    most = std::max(most, Y.real());
  }
  EXPECT_GT(most, 30 * least);  // a resonance lies inside the sweep
}

TEST(HarmonicSolver, TwoPointForcesAreReciprocal) {
  // u at A under a unit force along y at B equals v at B under a unit force
  // along x at A: the damped coupled system is symmetric.
  const SolverInputModel shape = DampedLayer({});
  const int A = VertexAt(shape, 4e-3, 0), B = VertexAt(shape, 4e-3, 1e-3);
  auto response = [&](int at, int force_kind, int read, int component) {
    TestVertexCondition force;
    force.vertex = at;
    force.kinds[force_kind] = 1;
    force.values[force_kind] = 1;
    TempDir dir;
    DampedLayer({force}).Write(dir.path());
    const ProgramResult run = RunSweep(kAcouplane, dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return ReadStepFile(dir.path(), 1).nodes.at(read)[static_cast<size_t>(component)];
  };
  const Complex vB = response(A, 2, B, 1), uA = response(B, 3, A, 0);
  EXPECT_GT(std::abs(vB), 0);
  EXPECT_GT(std::fabs(vB.imag()), 1e-3 * std::abs(vB));  // the damping shows
  EXPECT_LE(std::abs(vB - uA), 1e-9 * std::abs(vB)) << vB << " against " << uA;
}

TEST(HarmonicSolver, LocalAxesAgreeWithADenseConstrainedSolve) {
  // A steel block in water held at one vertex only along its local axis 1
  // (30 degrees), to a complex value; forces along both local axes there (the
  // one along the held axis has nothing to act on) and a complex force at
  // another vertex. Reference: the assembled system solved densely with the
  // held pair substituted, (u, v) = w (c, s) + t (-s, c).
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const Complex w(1e-9, 3e-10), f1(7, 0), f2(5, -2), f3(2, 1);
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 2e-3, 2e-3, 4, 4, Steel());
  m.regions = {Steel(), Water()};
  solvers::testing::AssignRegions(m, [](double, double y) { return y < 1e-3 ? 1 : 2; });
  solvers::testing::AddModelEdge(m, 2, 1, [](double, double y) { return std::fabs(y - 1e-3) < 1e-9; });
  m.model_edges[2].acoustic_kind = 2;
  TestVertexCondition held, pulled;
  held.vertex = 1;
  held.kinds[0] = 2;
  held.kinds[2] = held.kinds[3] = 2;
  held.values[0] = w.real();
  held.values_im[0] = w.imag();
  held.values[2] = f1.real();
  held.values[3] = f2.real();
  held.values_im[3] = f2.imag();
  held.normal[0] = c;
  held.normal[1] = s;
  pulled.vertex = 2;
  pulled.kinds[3] = 1;
  pulled.values[3] = f3.real();
  pulled.values_im[3] = f3.imag();
  m.vertex_conditions = {held, pulled};
  m.intervals = {TestInterval{1, 1, 60e3, 60e3}};
  TempDir dir;
  m.Write(dir.path());
  ASSERT_EQ(RunSweep(kAcouplane, dir.path()).exit_code, 0);
  const StepFile step = ReadStepFile(dir.path(), 1);

  // The same system, assembled here.
  HarmonicInput input = ReadHarmonicInput(dir.path(), ModelGeometry::kPlane);
  NodeGraph graph;
  MTRINC(input.mesh, graph);
  Array1<int> perm;
  GENRCM(input.mesh.NFULL(), graph.XADJ, graph.ADJNCY, perm);
  DofLayout dofs;
  SIMCOM(input.mesh, graph, perm, dofs);
  CoupledMatrices matrices;
  AssembleCoupledSystem(input.mesh, dofs, DofGraphMatrix<double>(graph, dofs),
                        CONST2(input.materials, ModelGeometry::kPlane, 1), input.damping, input.tables.GR,
                        {ModelGeometry::kPlane, plane_build::MATSTR}, matrices);
  SparseSymmetricMatrix<Complex> A;
  FormSystem(matrices, SweepFrequencies(input.intervals)[0].omega, A);
  const solvers::testing::DenseMatrix<Complex> dense = solvers::testing::ToDense(A.ToEnvelope());

  const int n = dofs.NEQNS;
  const int pu = dofs.PositionOf(1, kDofU), pv = dofs.PositionOf(1, kDofV);
  std::vector<Complex> f(static_cast<size_t>(n) + 1, Complex()), x0(static_cast<size_t>(n) + 1, Complex());
  f[static_cast<size_t>(pu)] += -s * f2;  // f1 acts along the held direction: it does no work
  f[static_cast<size_t>(pv)] += c * f2;
  f[static_cast<size_t>(dofs.PositionOf(2, kDofV))] += f3;
  x0[static_cast<size_t>(pu)] = w * c;
  x0[static_cast<size_t>(pv)] = w * s;
  // x = x0 + sum_b column_b y_b over every position b but pu; column_b is the
  // unit vector of b, except the pair's free direction (-s, c) at b = pv.
  std::vector<int> kept;
  for (int p = 1; p <= n; ++p)
    if (p != pu) kept.push_back(p);
  using Column = std::vector<std::pair<int, double>>;
  auto column = [&](int b) { return b == pv ? Column{{pu, -s}, {pv, c}} : Column{{b, 1.0}}; };
  const int reduced = static_cast<int>(kept.size());
  solvers::testing::DenseMatrix<Complex> R(reduced);  // column_a^T A column_b
  std::vector<Complex> rhs(static_cast<size_t>(reduced));  // column_a^T (f - A x0)
  for (int a = 0; a < reduced; ++a)
    for (const auto& [i, ci] : column(kept[static_cast<size_t>(a)])) {
      Complex r = f[static_cast<size_t>(i)];
      for (int j : {pu, pv}) r -= dense(i, j) * x0[static_cast<size_t>(j)];
      rhs[static_cast<size_t>(a)] += ci * r;
      for (int b = 0; b < reduced; ++b)
        for (const auto& [j, cj] : column(kept[static_cast<size_t>(b)])) R(a + 1, b + 1) += ci * dense(i, j) * cj;
    }
  const std::vector<Complex> y = solvers::testing::DenseSolve(R, rhs);
  std::vector<Complex> x = x0;
  for (int b = 0; b < reduced; ++b)
    for (const auto& [i, ci] : column(kept[static_cast<size_t>(b)])) x[static_cast<size_t>(i)] += ci * y[static_cast<size_t>(b)];

  double largest[4] = {}, error[4] = {};
  for (const auto& [node, values] : step.nodes)
    for (int k : {0, 1, 3}) {
      const int kind = k == 0 ? kDofU : k == 1 ? kDofV : kDofPsi;
      const int p = dofs.PositionOf(node, kind);
      const Complex expected = p ? x[static_cast<size_t>(p)] : Complex();
      largest[k] = std::max(largest[k], std::abs(expected));
      error[k] = std::max(error[k], std::abs(values[static_cast<size_t>(k)] - expected));
    }
  for (int k : {0, 1, 3}) {
    EXPECT_GT(largest[k], 0);
    EXPECT_LE(error[k], 1e-9 * largest[k]) << "component " << k;
  }
  // The held vertex moves by w along its axis 1.
  const auto& held_values = step.nodes.at(1);
  EXPECT_LE(std::abs(c * held_values[0] + s * held_values[1] - w), 1e-12 * std::abs(w));
}

TEST(HarmonicSolver, ASingularFrequencyStopsTheSweepAndNamesIt) {
  // Water in a closed box: at 0 Hz a constant potential costs nothing.
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 0.25, 0.02, 10, 2, Water(0));
  m.intervals = {TestInterval{1, 1, 100, 100}, TestInterval{1, 1, 0, 0}, TestInterval{3, 1, 200, 500}};
  // On several workers (processes on MUMPS) the failure comes back from the
  // worker that met it and stops the sweep as on one: the frequencies after
  // it, solved already by other workers, leave no file behind.
  for (FactorEngine engine : kBothEngines)
    for (int workers : {1, 4}) {
      SCOPED_TRACE(std::string(EngineName(engine)) + " on " + std::to_string(workers) + " workers");
      TempDir dir;
      m.Write(dir.path());
      const ProgramResult run = RunSweep(kAcouplane, dir.path(), workers, engine);
      EXPECT_EQ(run.exit_code, 2) << run.output;
      EXPECT_NE(run.output.find("At the frequency 0.00000000E+00 Hz: The system is singular at equation "),
                std::string::npos)
          << run.output;
      std::set<std::string> step_files;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().extension() == ".EG") step_files.insert(entry.path().filename().string());
      EXPECT_EQ(step_files, (std::set<std::string>{"00000001.EG", "00000002.EG"}));  // the frequencies before it
      for (const auto& [node, values] : ReadStepFile(dir.path(), 1).nodes)  // water only: psi alone
        for (int k = 0; k < 3; ++k) EXPECT_EQ(values[static_cast<size_t>(k)], Complex()) << node;
      const std::vector<std::string> listing = FileLines(dir / "REZULT1.TXT");
      ASSERT_FALSE(listing.empty());
      EXPECT_NE(listing.back().find("At the frequency 0.00000000E+00 Hz"), std::string::npos);
      EXPECT_EQ(listing[listing.size() - 2], " IFLAG  1");
    }
}

TEST(HarmonicSolver, AWorkerProcessThatDiesStopsTheSweepAndSaysHow) {
  // The step files may not grow past 12 000 bytes, and a process that writes
  // past that is ended by the system (SIGXFSZ): the input and the refined
  // mesh pass, the first step file (some 19 000 bytes) ends the worker
  // process that writes it. Run from a process of its own, which takes the
  // limit with it.
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 0.25, 0.02, 10, 2, Water(0));
  m.intervals = {TestInterval{3, 1, 100, 400}};
  TempDir dir;
  m.Write(dir.path());
  const pid_t runner = ::fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 12000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
    ::_exit(RunSweep(kAcouplane, dir.path(), 4, FactorEngine::kMumps).exit_code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(runner, &status, 0), runner);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "no file size limit here";
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string output = dir.Read("program_output.log");
  EXPECT_NE(output.find("At the frequency 1.00000000E+02 Hz the process solving it was ended by signal 25"),
            std::string::npos)
      << output;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".EG") << entry.path().filename();  // neither in place nor aside
  const std::vector<std::string> listing = FileLines(dir / "REZULT1.TXT");
  ASSERT_FALSE(listing.empty());
  EXPECT_NE(listing.back().find("the process solving it was ended by signal 25"), std::string::npos);
}

// A result file that cannot be written whole (the file-size limit, as on a
// full disk) stops the run with the exit code of a full disk and a message
// naming it and the system's reason, and is left neither
// under its name, cut short, nor aside: a step file on one worker and on
// worker processes alike (the same message), and the static solver's
// DEFORM.TXT.
TEST(ResultFiles, AFailedWriteLeavesNoFileCutShortUnderItsName) {
  SolverInputModel water = solvers::testing::RectangleModel(0, 0, 0.25, 0.02, 10, 2, Water(0));
  water.intervals = {TestInterval{3, 1, 100, 400}};
  struct Case {
    const char* what;
    SolverInputModel model;
    std::function<ProgramResult(const std::filesystem::path&)> run;
    const char* result;
  };
  const Case cases[] = {
      {"acouplane on one worker", water,
       [](const std::filesystem::path& folder) { return RunSweep(kAcouplane, folder, 1, FactorEngine::kMumps); },
       "00000001.EG"},
      {"acouplane on worker processes", water,
       [](const std::filesystem::path& folder) { return RunSweep(kAcouplane, folder, 4, FactorEngine::kMumps); },
       "00000001.EG"},
      {"piezoplane", PiezoBody(),
       [](const std::filesystem::path& folder) { return solvers::testing::RunProgram(PIEZOPLANE_PROGRAM, folder); },
       "DEFORM.TXT"},
  };
  std::set<std::string> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir scratch, dir;
    c.model.Write(scratch.path());
    c.model.Write(dir.path());
    const auto failed = solvers::testing::RunFailingToWrite(c.result, scratch.path(), dir.path(), c.run);
    if (!failed) GTEST_SKIP() << "no file size limit here";
    EXPECT_EQ(failed->exit_code, kExitNoRoomForOutput) << failed->output;
    const size_t at = failed->output.find(kOutputNotWrittenHead);
    ASSERT_NE(at, std::string::npos) << failed->output;
    const std::string message = failed->output.substr(at, failed->output.find('\n', at) - at);
    EXPECT_EQ(message, std::string(kOutputNotWrittenHead) + c.result + ": " +
                           std::strerror(EFBIG));
    if (std::string(c.result).ends_with(".EG")) messages.insert(message);
    for (const std::string& name : failed->files) {
      EXPECT_NE(name, c.result);
      EXPECT_FALSE(name.ends_with(".EG")) << name;  // the first step failed: none before it, none after
      EXPECT_NE(name.front(), '~') << name;
    }
  }
  EXPECT_EQ(messages.size(), 1u);  // one worker and worker processes say the same
}

}  // namespace
}  // namespace morvis::solvers::acoustic
