// A long harmonic drive F(t) = F0 cos(w t), started from rest, settles on
// the steady state that acouplane computes for the same model at that
// frequency: the time loop and the harmonic solver agree on K, M, C, the
// loads and the conditions. Checked on the time loop over the assembled
// system and on tranplane with the load under a cosine time function.
//
// The scheme's steady state is known exactly. With Gamma = 1/2, BetaNew =
// 1/4 the step reads
//   4 M (z-1)^2 / dt^2 + 2 C (z^2-1) / dt + K (z+1)^2 = F (z+1)^2
// for u(n) = U z^n, F(n) = F0 z^n, z = exp(i w dt); divided by (z+1)^2, with
// (z-1)/(z+1) = i tan(w dt / 2), this is
//   (K - w~^2 M + i w~ C) U = F0,   w~ = (2 / dt) tan(w dt / 2):
// the harmonic solution at the slightly higher frequency w~, sampled at the
// steps. So once the start has died away, u(n) = Re(U(w~) exp(i w t(n))):
// its cosine part is Re U(w~), its sine part -Im U(w~) (the harmonic
// solvers' A(w) = K - w^2 M + i w C is the time factor exp(i w t)).
//
// Tolerances. Against U(w~): the start decays as exp(-zeta w1 t) in the
// least damped mode, below 1e-7 of the amplitude by the end of the runs (the
// bar: zeta w1 t = 0.1 x 92 000 /s x 1.8 ms = 16.8; the water leaves through
// its absorbing top within a period); acouplane takes its frequencies in
// single precision (6e-8, times an amplitude slope of order one): 1e-6 of
// the amplitude. Against U(w) at the drive frequency itself: w~ / w - 1 =
// (w dt)^2 / 12 = 8e-4 at 64 steps a period, and away from resonance the
// amplitude moves by at most a few times the relative frequency shift: 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <functional>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/newmark_integrator.h"
#include "solvers/transient/tests/assembled_model.h"
#include "solvers/transient/tests/transient_test_files.h"
#include "solvers/transient/transient_driver.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::SolverInputModel;
using solvers::testing::TestRegion;
using Complex = std::complex<double>;

constexpr int kStepsPerPeriod = 64;

// One unknown watched: the node nearest (x, y) and its kind.
struct Probe {
  const char* name;
  double x, y;
  int kind;
};

struct DrivenModel {
  const char* name;
  SolverInputModel model;
  double frequency;  ///< Hz, exact in single precision
  int periods;       ///< of the drive, from rest
  std::vector<Probe> probes;
};

// A steel bar 100 mm long on rollers along its sides and its left end, so
// that it moves along its length only, pulled at its right end. Its first
// mode (quarter wave of the P-wave speed, 14.7 kHz) has 10 % of critical
// damping from the stiffness-proportional term; the drive is at 0.6 of it.
DrivenModel BarOnRollers() {
  TestRegion steel{solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(2e11, 0.3, 7800)};
  const double c = std::sqrt(2e11 * 0.7 / (1.3 * 0.4 * 7800)), w1 = std::numbers::pi * c / (2 * 0.1);
  steel.damping[1] = 2 * 0.1 / w1;
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 0.1, 0.01, 8, 1, steel);
  m.model_edges[0].un_on = m.model_edges[2].un_on = m.model_edges[3].un_on = 1;
  m.model_edges[1].sigma_n_kind = 1;
  m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = 1e6;
  return {"bar on rollers", m, 8800, 16, {{"u of the free end", 0.1, 0, kDofU}, {"u in the middle", 0.05, 0.01, kDofU}}};
}

// A steel plate 5 mm thick, clamped below, under a water column 35 mm high
// whose top absorbs plane waves (impedance side, rho c) and whose sides are
// rigid walls; a vertical force at the plate's upper left corner drives
// both. The water's start dies as it leaves through the top; its cross
// modes (75 kHz and up) get damping from the medium's stiffness-proportional
// term.
DrivenModel PlateUnderWater() {
  TestRegion steel{solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(2e11, 0.3, 7800)};
  steel.damping[1] = 1e-7;
  TestRegion water{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(1000, 1500, 0)};
  water.damping[0] = 1000.0 * 1000.0;  // rho^2: the impedance side absorbs as rho c
  water.damping[1] = 2e-7;
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 0.01, 0.04, 2, 8, steel);
  m.regions = {steel, water};
  solvers::testing::AssignRegions(m, [](double, double y) { return y < 0.005 ? 1 : 2; });
  const auto vertex_at = [&](double x, double y) {
    for (size_t v = 0; v < m.vertices.size(); ++v)
      if (std::fabs(m.vertices[v][0] - x) < 1e-12 && std::fabs(m.vertices[v][1] - y) < 1e-12)
        return static_cast<int>(v) + 1;
    return 0;
  };
  const int left = vertex_at(0, 0.005), right = vertex_at(0.01, 0.005);
  // The plate's sides carry no condition; the water's sides are rigid walls.
  solvers::testing::AddModelEdge(m, left, right, [](double, double y) { return std::fabs(y - 0.005) < 1e-12; });
  solvers::testing::AddModelEdge(m, 2, right,
                                 [](double x, double y) { return std::fabs(x - 0.01) < 1e-12 && y < 0.005 + 1e-12; });
  solvers::testing::AddModelEdge(m, left, 1, [](double x, double y) { return std::fabs(x) < 1e-12 && y < 0.005 + 1e-12; });
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;
  m.model_edges[1].hard_wall = m.model_edges[3].hard_wall = 1;
  m.model_edges[2].acoustic_kind = 2;
  solvers::testing::TestVertexCondition force;
  force.vertex = left;
  force.kinds[3] = 1;
  force.values[3] = 1e3;
  m.vertex_conditions = {force};
  return {"steel plate under water",
          m,
          10000,
          25,
          {{"v of the driven corner", 0, 0.005, kDofV},
           {"psi above the plate", 0.005, 0.01, kDofPsi},
           {"psi at the top", 0.005, 0.04, kDofPsi}}};
}

// Cosine and sine parts (a, b) of x(t) = a cos(w t) + b sin(w t) over the
// last two periods of samples x[k] at times t[k], `per_period` (3 or more)
// a period: over whole periods the sampled cos and sin are orthogonal.
std::pair<double, double> Fit(const std::vector<double>& x, const std::vector<double>& t, double w, int per_period) {
  const size_t N = 2 * static_cast<size_t>(per_period), first = x.size() - N;
  double a = 0, b = 0;
  for (size_t k = first; k < x.size(); ++k) {
    a += x[k] * std::cos(w * t[k]);
    b += x[k] * std::sin(w * t[k]);
  }
  return {2 * a / static_cast<double>(N), 2 * b / static_cast<double>(N)};
}

int NearestNode(const std::vector<std::array<double, 2>>& nodes, double x, double y) {
  int best = 0;
  for (size_t n = 0; n < nodes.size(); ++n)
    if (best == 0 || std::hypot(nodes[n][0] - x, nodes[n][1] - y) <
                         std::hypot(OneBased(nodes, best)[0] - x, OneBased(nodes, best)[1] - y))
      best = static_cast<int>(n) + 1;
  return best;
}

Complex Component(const std::array<Complex, 4>& values, int kind) {
  switch (kind) {
    case kDofU: return values[0];
    case kDofV: return values[1];
    case kDofPhi: return values[2];
    default: return values[3];
  }
}

// acouplane's solution of a driven model at its drive frequency and at the
// scheme's shifted frequency w~ (step files 1 and 2), and the nodes of its
// refined mesh.
struct HarmonicReference {
  double w = 0, dt = 0;
  std::filesystem::path folder;
  std::vector<std::array<double, 2>> nodes;
  int Node(const Probe& p) const { return NearestNode(nodes, p.x, p.y); }
  // u, v, fi, psi of `node` in step file `step`: the node's line holds its
  // number and the real and imaginary part of each.
  std::array<Complex, 4> At(int step, int node) const {
    char name[32];
    std::snprintf(name, sizeof name, "%08d.EG", step);
    for (const std::string& line : solvers::testing::FileLines(folder / name)) {
      std::istringstream in(line);
      int number = 0;
      double v[8];
      in >> number;
      for (double& x : v) in >> x;
      if (in && number == node) return {Complex(v[0], v[1]), Complex(v[2], v[3]), Complex(v[4], v[5]), Complex(v[6], v[7])};
    }
    throw std::runtime_error(std::string("no line of node ") + std::to_string(node) + " in " + name);
  }
};

HarmonicReference SolveHarmonic(DrivenModel c, const std::filesystem::path& folder) {
  HarmonicReference r;
  r.folder = folder;
  r.w = 2 * std::numbers::pi * c.frequency;
  r.dt = 1 / (c.frequency * kStepsPerPeriod);
  const double shifted = std::tan(r.w * r.dt / 2) / (std::numbers::pi * r.dt);  // w~ / 2 pi
  c.model.intervals = {solvers::testing::TestInterval{1, 1, c.frequency, shifted}};
  c.model.Write(folder);
  const solvers::testing::ProgramResult sweep = solvers::testing::RunProgram(ACOUPLANE_PROGRAM, folder);
  if (sweep.exit_code != 0) throw std::runtime_error("acouplane failed: " + sweep.output);
  r.nodes = solvers::testing::ReadNodes(folder);
  return r;
}

// The response of probe p, samples x at times t, `per_period` a period,
// against the harmonic solution.
void ExpectSteadyState(const HarmonicReference& r, const Probe& p, const std::vector<double>& x,
                       const std::vector<double>& t, int per_period) {
  SCOPED_TRACE(p.name);
  ASSERT_GE(x.size(), 2 * static_cast<size_t>(per_period));
  const int node = r.Node(p);
  const Complex U = Component(r.At(2, node), p.kind);
  const Complex U_drive = Component(r.At(1, node), p.kind);
  ASSERT_GT(std::abs(U), 0);
  const auto [a, b] = Fit(x, t, r.w, per_period);
  EXPECT_NEAR(a, U.real(), 1e-6 * std::abs(U));
  EXPECT_NEAR(b, -U.imag(), 1e-6 * std::abs(U));
  EXPECT_NEAR(std::hypot(a, b), std::abs(U_drive), 1e-2 * std::abs(U_drive));
}

// The time loop on the assembled system, the load times cos(w t) step by
// step: the elastic bar and the coupled plate under water.
TEST(HarmonicDrive, SteadyStateOfALongDriveIsTheHarmonicSolution) {
  for (const DrivenModel& c : {BarOnRollers(), PlateUnderWater()}) {
    SCOPED_TRACE(c.name);
    TempDir harmonic;
    const HarmonicReference reference = SolveHarmonic(c, harmonic.path());
    const double w = reference.w, dt = reference.dt;

    TempDir transient;
    c.model.Write(transient.path());
    testing::WriteTimeData(transient.path(), 1, 1, dt);
    const testing::AssembledModel model = testing::AssembleModel(transient.path());
    NewmarkIntegrator run(model.matrices.K, model.matrices.M, model.matrices.C, model.potential);
    Array1<double> F0;
    std::vector<int> prescribed;
    run.SetConstrain([&](SparseSymmetricMatrix<double>& E, const NewmarkCoefficients&) {
      F0.assign(E.size(), 0.0);
      const BoundaryResult result = BAUND(model.input.mesh, model.dofs, model.input.tables, kPlaneBuild.edge_load, E, F0);
      ASSERT_TRUE(result.local_axes.empty() && result.electrodes.empty());
      prescribed = result.prescribed;
    });
    // Every prescribed value is zero: its row stays zero at every step.
    run.SetPrescribe([&](double, const NewmarkCoefficients&, Array1<double>& RHS) {
      for (int p : prescribed) RHS(p) = 0;
    });
    run.StartInterval(0.5, 0.25, model.input.c, dt, 0);
    std::vector<int> positions;
    for (const Probe& p : c.probes) {
      positions.push_back(model.dofs.PositionOf(reference.Node(p), p.kind));
      ASSERT_NE(positions.back(), 0) << p.name;
    }
    std::vector<std::vector<double>> history(c.probes.size());
    std::vector<double> times;
    Array1<double> F(F0.size());
    for (int n = 1; n <= c.periods * kStepsPerPeriod; ++n) {
      const double g = std::cos(w * n * dt);
      for (int i = 1; i <= F.size(); ++i) F(i) = g * F0(i);
      const Array1<double>& u = run.Step(F);
      for (size_t k = 0; k < positions.size(); ++k) history[k].push_back(u(positions[k]));
      times.push_back(n * dt);
    }
    EXPECT_EQ(run.factorisations(), 1);
    for (size_t k = 0; k < c.probes.size(); ++k)
      ExpectSteadyState(reference, c.probes[k], history[k], times, kStepsPerPeriod);
  }
}

// tranplane itself, the end stress following the time function cos(2 pi f t)
// (GRnomfun.TXT and the F family's files): the run settles unwritten for all
// but the last two periods, an interval of its own with every second step
// written. Both intervals have one step size, so the run factorises once.
TEST(HarmonicDrive, TranplaneUnderACosineTimeFunctionSettlesOnTheHarmonicSolution) {
  const DrivenModel c = BarOnRollers();
  TempDir harmonic;
  const HarmonicReference reference = SolveHarmonic(c, harmonic.path());
  const double dt = reference.dt;
  TempDir dir;
  c.model.Write(dir.path());
  const int settle = (c.periods - 2) * kStepsPerPeriod, last = 2 * kStepsPerPeriod;
  const int kout = 2;
  testing::WriteTimeData(dir.path(), {{settle, 0, 0.0, settle * dt}, {last, kout, settle * dt, (settle + last) * dt}});
  testing::WriteConditionNumbers(dir.path(), static_cast<int>(c.model.model_edges.size()), {0, 1, 0, 0},
                                 {{2, {0, 0, 0, 1, 0, 0}}});  // the right end's normal stress: load function 1
  const testing::Function drive{0, 1, c.frequency, 0};
  testing::WriteFamily(dir.path(), "F", {{drive}, {drive}});
  const solvers::testing::ProgramResult run = solvers::testing::RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::string> listing = solvers::testing::FileLines(dir.path() / "REZULT1.TXT");
  ASSERT_FALSE(listing.empty());
  EXPECT_NE(listing.back().find(", 1 factorisation "), std::string::npos) << listing.back();
  for (const Probe& p : c.probes) {
    std::vector<double> x, t;
    for (int file = 1; file <= last / kout; ++file) {
      double time = 0;
      const testing::StepNode s = testing::ReadStep(dir.path(), file, &time).at(reference.Node(p));
      x.push_back(p.kind == kDofU ? s.u : p.kind == kDofV ? s.v : p.kind == kDofPhi ? s.fi : s.psi);
      t.push_back(time);
    }
    ExpectSteadyState(reference, p, x, t, kStepsPerPeriod / kout);
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
