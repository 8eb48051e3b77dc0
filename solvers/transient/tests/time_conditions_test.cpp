// Loads and prescribed values that follow their time functions, nodes turned
// into an oblique condition's frame and floating electrodes in the
// transient runs, against closed forms: the static limit of a massless body
// (u = K^-1 F(t) at every step), the rigid-body recurrence of the scheme for
// a free body, the same body turned in the plane, and a capacitor's charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/tests/transient_test_files.h"
#include "solvers/transient/time_functions.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::FileLines;
using solvers::testing::ReadNodes;
using solvers::testing::RunProgram;
using solvers::testing::SolverInputModel;
using solvers::testing::TestRegion;
using testing::Function;
using testing::Interval;
using testing::ReadStep;
using testing::StepNode;

constexpr double kPi = 3.14159265358979323846;
// The element routines integrate with the tabulated weights of their rules
// (eight digits: the triangle's sum to 1 - 1e-8, the edge's to 1 + 2e-8), so
// a closed form holds to some 3e-8 of the answer.
constexpr double kRuleAccuracy = 1e-7;

// Two intervals of different step sizes, one function with other
// coefficients in each: the run must take interval J's at the absolute time.
const std::vector<Interval> kIntervals = {{4, 1, 0.0, 2e-3}, {5, 1, 2e-3, 3e-3}};
const std::vector<std::vector<Function>> kFunction = {{{200, 0.5, 300, 0.3}}, {{-100, 1.2, 150, -0.7}}};

// The value of kFunction at the time of output step `file` (1-based).
double G(int file, double* time = nullptr) {
  int J = 0, step = file;
  if (step > kIntervals[0].steps) {
    J = 1;
    step -= kIntervals[0].steps;
  }
  const Interval& i = kIntervals[static_cast<size_t>(J)];
  const double t = i.t0 + step * (i.t1 - i.t0) / i.steps;
  if (time) *time = t;
  return kFunction[static_cast<size_t>(J)][0](t);
}

int Steps() { return kIntervals[0].steps + kIntervals[1].steps; }

TEST(TimeFunctionFiles, ReadByIntervalAndItemWithMorvisSpellings) {
  TempDir dir;
  testing::WriteConditionNumbers(dir.path(), 3, {1, 2, 0, 0}, {{2, {0, 0, 0, 2, 1, 0}}, {3, {1, 0, 0, 0, 0, 0}}});
  testing::WriteFamily(dir.path(), "u", kFunction);
  testing::WriteFamily(dir.path(), "F", {{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{9, 10, 11, 12}, {13, 14, 15, 16}}});
  const TimeFunctions f = ReadTimeFunctions(dir.path(), 3, 2, 0);
  EXPECT_TRUE(f.numbered);
  EXPECT_EQ(f.NOMF(2, kSlotSigmaN), 2);
  EXPECT_EQ(f.NOMF(2, kSlotSigmaT), 1);
  EXPECT_EQ(f.NOMF(3, kSlotUn), 1);
  EXPECT_EQ(f.NOMF(1, kSlotUn), 0);
  ASSERT_EQ(f.F.items(), 2);
  EXPECT_EQ(f.F.W(2, 1), 7);
  EXPECT_EQ(f.F.A(1, 2), 9);
  for (double t : {0.0, 1.3e-3, 2.7e-3})
    for (int J : {1, 2}) {
      const Function& g = OneBased(kFunction, J)[0];
      EXPECT_NEAR(f.U.Value(1, J, t), (g.A * t + g.B) * std::cos(2 * kPi * g.W * t + g.F), 1e-15);
    }
  EXPECT_TRUE(f.notes.empty());
}

TEST(TimeFunctionFiles, MissingFunctionsActWithOneAndBadTablesAreRefused) {
  {
    TempDir dir;  // no GRnomfun.TXT: every condition at g = 1, said so
    const TimeFunctions f = ReadTimeFunctions(dir.path(), 2, 1, 2);
    EXPECT_FALSE(f.numbered);
    ASSERT_EQ(f.notes.size(), 1u);
    EXPECT_EQ(f.NOMF.rows(), 2);
  }
  {
    TempDir dir;  // electrode and vertex-force families without files
    testing::WriteConditionNumbers(dir.path(), 1, {0, 0, 1, 0}, {});
    const TimeFunctions f = ReadTimeFunctions(dir.path(), 1, 1, 2);
    EXPECT_FALSE(f.has_FQ);
    EXPECT_FALSE(f.has_FF);
    EXPECT_EQ(f.notes.size(), 2u);
  }
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> write;
    const char* message;
  };
  const Case cases[] = {
      {"a slot number past the count",
       [](const std::filesystem::path& d) {
         testing::WriteConditionNumbers(d, 2, {1, 0, 0, 0}, {{2, {2, 0, 0, 0, 0, 0}}});
         testing::WriteFamily(d, "u", {{{}, {}}});
       },
       "not among the 1"},
      {"fewer rows than model edges",
       [](const std::filesystem::path& d) { testing::WriteConditionNumbers(d, 1, {0, 0, 0, 0}, {}); },
       "1 rows for the 2"},
      {"a short coefficient file",
       [](const std::filesystem::path& d) {
         testing::WriteConditionNumbers(d, 2, {2, 0, 0, 0}, {{1, {1, 2, 0, 0, 0, 0}}});
         testing::WriteFamily(d, "u", {{{}}});
       },
       "fewer than the 2"},
      {"a missing coefficient file",
       [](const std::filesystem::path& d) { testing::WriteConditionNumbers(d, 2, {0, 1, 0, 0}, {}); },
       "AF.TXT is missing"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.write(dir.path());
    try {
      ReadTimeFunctions(dir.path(), 2, 1, 0);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// A body without inertia is in equilibrium with the loads and prescribed
// values of every step: the scheme reproduces u = K^-1 F(t) when it starts at
// rest. (The input takes no zero density; at 1e-6 kg/m^3 the mass terms are
// some 1e-12 of the stiffness at these steps.) Each case knows its
// displacement field in closed form, per unit value of the time function.
struct StaticCase {
  const char* name;
  const char* program;
  std::function<SolverInputModel()> model;
  std::array<int, 4> counts;                       // GrNomFun.txt header
  std::map<int, std::array<int, 6>> slots;         // the driven slot
  const char* family;                              // its coefficient files
  std::function<std::array<double, 2>(double x, double y)> field;  // u, v for g = 1
};

constexpr double kYoung = 2e11, kLength = 1, kHeight = 0.2, kStress = 1e6, kValue = 1e-6;

TestRegion MasslessRegion(double poisson) {
  TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(kYoung, poisson, 1e-6);
  return region;
}

// A bar along x turned by `angle`, its left end clamped: the end that is
// not held is model edge 2.
SolverInputModel ClampedBar(double angle) {
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, kLength, kHeight, 6, 2, MasslessRegion(0));
  m.task_type = 2;  // plane stress, nu = 0: a uniaxial state
  m.model_edges[3].un_on = m.model_edges[3].ut_on = 1;
  solvers::testing::RotateModel(m, angle);
  return m;
}

std::function<std::array<double, 2>(double, double)> AxialField(double angle, double end_displacement) {
  return [=](double x, double y) {
    const double s = (x * std::cos(angle) + y * std::sin(angle)) / kLength * end_displacement;
    return std::array<double, 2>{s * std::cos(angle), s * std::sin(angle)};
  };
}

TEST(TransientTimeFunctions, MasslessBodyFollowsItsLoadsAndPrescribedValuesAtEveryStep) {
  const double oblique = 0.5;
  const StaticCase cases[] = {
      {"end traction", TRANPLANE_PROGRAM,
       [] {
         SolverInputModel m = ClampedBar(0);
         m.model_edges[1].sigma_n_kind = 1;
         m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = kStress;
         return m;
       },
       {0, 1, 0, 0}, {{2, {0, 0, 0, 1, 0, 0}}}, "F", AxialField(0, kStress * kLength / kYoung)},
      {"prescribed end displacement", TRANPLANE_PROGRAM,
       [] {
         SolverInputModel m = ClampedBar(0);
         m.model_edges[1].un_on = 1;
         m.model_edges[1].un[0] = m.model_edges[1].un[1] = kValue;
         return m;
       },
       {1, 0, 0, 0}, {{2, {1, 0, 0, 0, 0, 0}}}, "u", AxialField(0, kValue)},
      // The end's normal displacement alone on an edge along no axis: its
      // nodes are solved in the edge's frame and turned back.
      {"prescribed normal displacement of an oblique end", TRANPLANE_PROGRAM,
       [=] {
         SolverInputModel m = ClampedBar(oblique);
         m.model_edges[1].un_on = 1;
         m.model_edges[1].un[0] = m.model_edges[1].un[1] = kValue;
         return m;
       },
       {1, 0, 0, 0}, {{2, {1, 0, 0, 0, 0, 0}}}, "u", AxialField(oblique, kValue)},
      // A solid cylinder of radius 0.1 on a roller, pulled at its top face:
      // u_r = -nu s r / E, u_z = s z / E.
      {"axisymmetric cylinder under an end traction", TRANAXI_PROGRAM,
       [] {
         SolverInputModel m = solvers::testing::RectangleModel(0, 0, 0.1, kHeight, 3, 4, MasslessRegion(0.3));
         m.model_edges[0].un_on = 1;
         m.model_edges[2].sigma_n_kind = 1;
         m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = kStress;
         return m;
       },
       {0, 1, 0, 0}, {{3, {0, 0, 0, 1, 0, 0}}}, "F",
       [](double r, double z) { return std::array<double, 2>{-0.3 * kStress * r / kYoung, kStress * z / kYoung}; }},
  };
  for (const StaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const SolverInputModel model = c.model();
    model.Write(dir.path());
    testing::WriteTimeData(dir.path(), kIntervals);
    testing::WriteConditionNumbers(dir.path(), static_cast<int>(model.model_edges.size()), c.counts, c.slots);
    testing::WriteFamily(dir.path(), c.family, kFunction);
    const solvers::testing::ProgramResult run = RunProgram(c.program, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::array<double, 2>> xy = ReadNodes(dir.path());
    const double scale = std::max(kValue, kStress * kLength / kYoung);
    for (int file = 1; file <= Steps(); ++file) {
      double t = 0, expected_t = 0;
      const double g = G(file, &expected_t);
      const std::map<int, StepNode> nodes = ReadStep(dir.path(), file, &t);
      ASSERT_EQ(nodes.size(), xy.size());
      EXPECT_NEAR(t, expected_t, 1e-15);
      for (const auto& [n, s] : nodes) {
        const std::array<double, 2> p = OneBased(xy, n);
        const std::array<double, 2> u = c.field(p[0], p[1]);
        ASSERT_NEAR(s.u, g * u[0], kRuleAccuracy * scale) << "step " << file << ", node " << n;
        ASSERT_NEAR(s.v, g * u[1], kRuleAccuracy * scale) << "step " << file << ", node " << n;
      }
    }
  }
}

// Mass of a plane body lumped as its consistent mass sees a rigid motion:
// every 6-node triangle gives a third of its mass to each mid-edge node and
// none to its corners.
std::map<int, double> RigidMassWeights(const SolverInputModel& m, const std::vector<std::array<double, 2>>& xy,
                                       double density) {
  std::map<int, double> w;
  const int NVERT = static_cast<int>(m.vertices.size());
  for (const std::array<int, 3>& t : m.triangles) {
    std::set<int> corners;
    for (int e : t) {
      corners.insert(OneBased(m.edges, e)[0]);
      corners.insert(OneBased(m.edges, e)[1]);
    }
    std::vector<std::array<double, 2>> p;
    for (int v : corners) p.push_back(OneBased(xy, v));
    const double area =
        0.5 * std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]));
    for (int e : t) w[NVERT + e] += density * area / 3;
  }
  return w;
}

// The scheme for a free body: the mean displacement X along the load
// satisfies its scalar recurrence exactly (K has the rigid motion in its
// null space), X(n+1) - 2X(n) + X(n-1) = b dt^2 (a(n+1) + C1 a(n) + C2 a(n-1)),
// a = F / m, from rest with no load before the start, and a new step size
// moving the previous level along the line through the last two.
TEST(TransientTimeFunctions, FreeBodyMeanMotionFollowsTheSchemesRecurrence) {
  const double density = 7800, stress = 1e7;
  TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(kYoung, 0.25, density);
  SolverInputModel model = solvers::testing::RectangleModel(0, 0, kLength, kHeight, 8, 2, region);
  model.model_edges[1].sigma_n_kind = 1;
  model.model_edges[1].sigma_n[0] = model.model_edges[1].sigma_n[1] = stress;
  TempDir dir;
  model.Write(dir.path());
  const std::vector<Interval> intervals = {{10, 1, 0.0, 1e-4}, {6, 1, 1e-4, 1.3e-4}};
  const std::vector<std::vector<Function>> load = {{{3e4, 0.2, 4e3, 0.4}}, {{-2e4, 1.5, 2.5e3, -1.1}}};
  testing::WriteTimeData(dir.path(), intervals);
  testing::WriteConditionNumbers(dir.path(), 4, {0, 1, 0, 0}, {{2, {0, 0, 0, 1, 0, 0}}});
  testing::WriteFamily(dir.path(), "F", load);
  const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const std::map<int, double> weights = RigidMassWeights(model, ReadNodes(dir.path()), density);
  const double mass = density * kLength * kHeight;
  double X_prev = 0, X_cur = 0, a_prev = 0, a_cur = 0, dt_old = 0;
  int file = 0;
  for (size_t J = 0; J < intervals.size(); ++J) {
    const Interval& i = intervals[J];
    const double dt = (i.t1 - i.t0) / i.steps;
    if (dt_old > 0) {
      const double r = dt / dt_old;
      X_prev = X_cur - r * (X_cur - X_prev);
      a_prev = a_cur - r * (a_cur - a_prev);
    }
    dt_old = dt;
    for (int step = 1; step <= i.steps; ++step) {
      const double t = i.t0 + step * dt;
      const double a_new = stress * kHeight * load[J][0](t) / mass;
      const double X_new = 2 * X_cur - X_prev + 0.25 * dt * dt * (a_new + 2 * a_cur + a_prev);
      X_prev = X_cur;
      X_cur = X_new;
      a_prev = a_cur;
      a_cur = a_new;
      double X = 0;
      for (const auto& [n, s] : ReadStep(dir.path(), ++file)) {
        auto w = weights.find(n);
        if (w != weights.end()) X += w->second * s.u;
      }
      X /= mass;
      ASSERT_GT(std::fabs(X_cur), 0);
      EXPECT_NEAR(X, X_cur, kRuleAccuracy * std::fabs(X_cur)) << "step " << file;
    }
  }
}

// The same bar, held only by a roller at one end and driven in time at the
// other, swings alike in any direction: turned by 0.5 rad its roller's
// nodes are solved in the end's frame, and every displacement is the
// unturned one turned.
TEST(TransientTimeFunctions, TurnedBodyOnARollerMovesAsTheUnturnedOneTurned) {
  const double angle = 0.5;
  TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(kYoung, 0.25, 7800);
  TempDir straight, turned;
  for (const TempDir* dir : {&straight, &turned}) {
    SolverInputModel m = solvers::testing::RectangleModel(0, 0, kLength, kHeight, 6, 2, region);
    m.model_edges[3].un_on = 1;  // roller
    m.model_edges[1].sigma_n_kind = m.model_edges[1].sigma_t_kind = 1;
    m.model_edges[1].sigma_n[0] = 1e7;
    m.model_edges[1].sigma_n[1] = 3e6;
    m.model_edges[1].sigma_t[0] = m.model_edges[1].sigma_t[1] = 2e6;
    if (dir == &turned) solvers::testing::RotateModel(m, angle);
    m.Write(dir->path());
    testing::WriteTimeData(dir->path(), {{30, 1, 0.0, 3e-4}});
    testing::WriteConditionNumbers(dir->path(), 4, {0, 1, 0, 0}, {{2, {0, 0, 0, 1, 0, 0}}});
    testing::WriteFamily(dir->path(), "F", {{{0, 1, 5e3, 0}}});
    const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir->path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  for (int file = 1; file <= 30; file += 7) {
    const std::map<int, StepNode> a = ReadStep(straight.path(), file), b = ReadStep(turned.path(), file);
    ASSERT_EQ(a.size(), b.size());
    double scale = 0;
    for (const auto& [n, p] : a) scale = std::max(scale, std::hypot(p.u, p.v));
    ASSERT_GT(scale, 0);
    for (const auto& [n, p] : a) {
      EXPECT_NEAR(b.at(n).u, c * p.u - s * p.v, 1e-9 * scale) << "step " << file << ", node " << n;
      EXPECT_NEAR(b.at(n).v, s * p.u + c * p.v, 1e-9 * scale) << "step " << file << ", node " << n;
    }
  }
}

// A dielectric slab between a grounded face and a floating electrode that
// carries a charge Q g(t): the electrode's potential is Q g(t) / C at every
// step, C = eps33 w / h per unit depth (plane) or eps33 pi a^2 / h (a disc
// of radius a), and the potential is linear across the slab. Without a
// function in the files the charge acts with g = 1, and the listing says so.
TEST(TransientElectrodes, FloatingElectrodeHoldsItsChargeOverTheCapacitance) {
  struct Case {
    const char* program;
    bool timed;
  };
  const double width = 2, height = 1, charge = 3e-9;
  for (const Case& c : {Case{TRANPLANE_PROGRAM, true}, Case{TRANAXI_PROGRAM, true}, Case{TRANPLANE_PROGRAM, false}}) {
    const bool axisymmetric = std::string(c.program) == TRANAXI_PROGRAM;
    SCOPED_TRACE(std::string(axisymmetric ? "tranaxi" : "tranplane") + (c.timed ? ", timed" : ", constant"));
    TestRegion region;
    region.flags = solvers::testing::PiezoFlags();
    region.material = solvers::testing::Pzt4Material();
    for (auto& row : region.material.e)
      for (double& x : row) x = 0;
    region.material.eps[2][2] = 5e-9;  // values the input files hold exactly
    SolverInputModel m = solvers::testing::RectangleModel(0, 0, width, height, 2, 4, region);
    m.model_edges[0].phi_kind = 1;
    m.model_edges[2].phi_kind = 2;
    m.model_edges[2].contact_group = 3;
    m.model_edges[2].phi[0] = m.model_edges[2].phi[1] = charge;
    TempDir dir;
    m.Write(dir.path());
    testing::WriteTimeData(dir.path(), kIntervals);
    testing::WriteConditionNumbers(dir.path(), 4, {0, 0, c.timed ? 1 : 0, 0}, {});
    if (c.timed) testing::WriteFamily(dir.path(), "FQ", kFunction);
    const solvers::testing::ProgramResult run = RunProgram(c.program, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const double eps33 = region.material.eps[2][2];
    const double capacitance = eps33 * (axisymmetric ? kPi * width * width : width) / height;
    const std::vector<std::array<double, 2>> xy = ReadNodes(dir.path());
    for (int file = 1; file <= Steps(); ++file) {
      const double top = charge * (c.timed ? G(file) : 1.0) / capacitance;
      for (const auto& [n, s] : ReadStep(dir.path(), file))
        ASSERT_NEAR(s.fi, top * OneBased(xy, n)[1] / height, kRuleAccuracy * std::fabs(top))
            << "step " << file << ", node " << n;
    }
    bool noted = false;
    for (const std::string& line : FileLines(dir.path() / "REZULT1.TXT"))
      noted = noted || line.find("electrode 3 has no time function") != std::string::npos;
    EXPECT_EQ(noted, !c.timed);
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
