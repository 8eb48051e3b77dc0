// piezoplane and piezoaxi end to end, against closed forms. Quadratic
// elements reproduce linear fields exactly; what remains is the family's
// 8-digit quadrature constants (about 1e-8), so results are held to 1e-6.
// Every model runs on both factorisation engines, whose results agree to
// 1e-10 of each field's size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/output/solver_output.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::piezo {
namespace {

using morvis::testing::TempDir;
using solvers::FactorEngine;
using solvers::testing::DenseMatrix;
using solvers::testing::DenseSolve;
using solvers::testing::SolverInputModel;
using solvers::testing::TestMaterial;
using solvers::testing::TestRegion;
using solvers::testing::TestVertexCondition;
using Field = std::function<double(double x, double y)>;

const char* const kPlane = PIEZOPLANE_PROGRAM;
const char* const kAxi = PIEZOAXI_PROGRAM;

TestVertexCondition Vertex(int vertex, int unx, int uty, double nx = 1, double ny = 0) {
  TestVertexCondition v;
  v.vertex = vertex;
  v.kinds[0] = unx;
  v.kinds[1] = uty;
  v.normal[0] = nx;
  v.normal[1] = ny;
  return v;
}

// Runs the program on each engine and compares u, v, fi at every node with
// the fields; each field is held to `tolerance` of its own largest value (fi
// to an absolute 1e-9 when it is zero everywhere), and the two engines to
// 1e-10 of it. `more` checks each run's folder further.
void ExpectFields(const char* program, const SolverInputModel& model, const Field& u, const Field& v,
                  const Field& fi, double tolerance = 1e-6,
                  const std::function<void(const TempDir&)>& more = {}) {
  std::vector<std::vector<std::array<double, 3>>> results;
  double largest[3] = {0, 0, 0};
  for (FactorEngine engine : testing::kBothEngines) {
    SCOPED_TRACE(testing::EngineName(engine));
    TempDir dir;
    model.Write(dir.path());
    const testing::ProgramResult run = testing::RunProgram(program, dir.path(), engine);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("Stop - Program terminated."), std::string::npos);
    EXPECT_NE(dir.Read("REZULT1.TXT").find(std::string("Factorisation: ") + testing::EngineName(engine)),
              std::string::npos);
    const auto nodes = testing::ReadNodes(dir.path());
    const auto values = testing::ReadDeform(dir.path());
    ASSERT_EQ(values.size(), nodes.size());
    const Field* exact[3] = {&u, &v, &fi};
    for (int k = 0; k < 3; ++k) {
      double error = 0;
      largest[k] = 0;
      for (size_t n = 0; n < nodes.size(); ++n) {
        const double e = (*exact[k])(nodes[n][0], nodes[n][1]);
        largest[k] = std::max(largest[k], std::fabs(e));
        error = std::max(error, std::fabs(values[n][static_cast<size_t>(k)] - e));
      }
      EXPECT_LE(error, largest[k] > 0 ? tolerance * largest[k] : 1e-9)
          << "component " << k << " (largest " << largest[k] << ")";
    }
    if (more) more(dir);
    results.push_back(values);
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (int k = 0; k < 3; ++k) {
    double difference = 0;
    for (size_t n = 0; n < results[0].size(); ++n)
      difference = std::max(difference, std::fabs(results[0][n][static_cast<size_t>(k)] - results[1][n][static_cast<size_t>(k)]));
    EXPECT_LE(difference, largest[k] > 0 ? 1e-10 * largest[k] : 1e-12) << "engines differ in component " << k;
  }
}

// Strains of a stress-free body in the field E = (0, 0, E3) along material
// axis 3: c eps = e^T E.
std::array<double, 6> FreeStrain(const TestMaterial& m, double E3) {
  DenseMatrix<double> c(6);
  std::vector<double> rhs(6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) c(i + 1, j + 1) = m.c[i][j];
    rhs[static_cast<size_t>(i)] = m.e[2][i] * E3;
  }
  const std::vector<double> eps = DenseSolve(c, rhs);
  return {eps[0], eps[1], eps[2], eps[3], eps[4], eps[5]};
}

constexpr double kWidth = 4e-3, kHeight = 2e-3, kVolts = 100;

// A PZT block poled along y, electrodes on the bottom (0 V) and the top.
SolverInputModel BlockUnderVoltage(int task_type) {
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, kWidth, kHeight, 4, 2,
                                                        {solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()});
  m.task_type = task_type;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 1;
  m.model_edges[2].phi[0] = m.model_edges[2].phi[1] = kVolts;
  m.vertex_conditions = {Vertex(1, 1, 1), Vertex(2, 0, 1)};  // pinned, and a roller against turning
  return m;
}

TEST(Piezoplane, FreeBlockUnderVoltagePlaneStrain) {
  // Plane strain (eps_22 = 0): C eps = e^T E over the strains (xx, yy, xy) =
  // material (11, 33, 13) and the field (x, y) = material (1, 3).
  const TestMaterial m = solvers::testing::Pzt4Material();
  const double Ey = -kVolts / kHeight;
  DenseMatrix<double> C(2);
  C(1, 1) = m.c[0][0];
  C(1, 2) = m.c[0][2];
  C(2, 1) = m.c[2][0];
  C(2, 2) = m.c[2][2];
  const std::vector<double> eps = DenseSolve(C, {m.e[2][0] * Ey, m.e[2][2] * Ey});
  ExpectFields(kPlane, BlockUnderVoltage(1), [&](double x, double) { return eps[0] * x; },
               [&](double, double y) { return eps[1] * y; }, [&](double, double y) { return kVolts * y / kHeight; });
}

TEST(Piezoplane, FreeBlockUnderVoltagePlaneStress) {
  // No stress across the plane and no charge across it: the body is simply
  // stress free, eps = c^-1 e^T E in three dimensions (d31 and d33 strains).
  const std::array<double, 6> eps = FreeStrain(solvers::testing::Pzt4Material(), -kVolts / kHeight);
  ExpectFields(kPlane, BlockUnderVoltage(2), [&](double x, double) { return eps[0] * x; },
               [&](double, double y) { return eps[2] * y; }, [&](double, double y) { return kVolts * y / kHeight; });
}

constexpr double kPressure = 1e6;

// Bottom grounded on a roller, top pressed by p and covered by a floating
// electrode (group 3) carrying `charge`.
SolverInputModel OpenCircuitBlock(double charge = 0) {
  SolverInputModel model = BlockUnderVoltage(1);
  model.model_edges[0].un_on = 1;  // roller: the normal of the bottom is -y
  model.model_edges[2].phi_kind = 2;
  model.model_edges[2].contact_group = 3;
  model.model_edges[2].phi[0] = model.model_edges[2].phi[1] = charge;  // total charge
  model.model_edges[2].sigma_n_kind = 1;
  model.model_edges[2].sigma_n[0] = model.model_edges[2].sigma_n[1] = -kPressure;
  model.vertex_conditions = {Vertex(1, 1, 0)};
  return model;
}

TEST(Piezoplane, OpenCircuitCompressionWithAFloatingElectrode) {
  // No charge on the electrode: D_y = 0, sigma_xx = 0, sigma_yy = -p.
  const TestMaterial m = solvers::testing::Pzt4Material();
  const double p = kPressure;
  // Unknowns eps_xx, eps_yy, E_y; plane strain constants (11, 33) and (3).
  DenseMatrix<double> A(3);
  A(1, 1) = m.c[0][0], A(1, 2) = m.c[0][2], A(1, 3) = -m.e[2][0];
  A(2, 1) = m.c[2][0], A(2, 2) = m.c[2][2], A(2, 3) = -m.e[2][2];
  A(3, 1) = m.e[2][0], A(3, 2) = m.e[2][2], A(3, 3) = m.eps[2][2];
  const std::vector<double> s = DenseSolve(A, {0, -p, 0});
  const double top_potential = -s[2] * kHeight;
  ExpectFields(kPlane, OpenCircuitBlock(), [&](double x, double) { return s[0] * x; },
               [&](double, double y) { return s[1] * y; },
               [&](double, double y) { return top_potential * y / kHeight; }, 1e-6, [&](const TempDir& dir) {
                 // Every node of the electrode at one potential, its closed form.
                 const auto nodes = testing::ReadNodes(dir.path());
                 const auto values = testing::ReadDeform(dir.path());
                 for (size_t n = 0; n < nodes.size(); ++n) {
                   if (std::fabs(nodes[n][1] - kHeight) < 1e-12) {
                     EXPECT_NEAR(values[n][2], top_potential, 1e-6 * std::fabs(top_potential)) << "node " << n + 1;
                   }
                 }
               });
}

// A free body between a grounded electrode and a floating one that carries
// the total charge Q is a capacitor: stress free in a uniform field E = V / h,
// with D = eps_eff E, eps_eff = eps33 + e3 c^-1 e3^T over the strains the
// body is free to take (all six of a body of revolution, the plane ones in
// plane strain). So V = Q h / (eps_eff A), A the electrode's area: pi R^2 of
// the whole disc, or the width per metre of depth. A positive charge gives
// a positive potential; the field, displacements and potential are linear,
// which the quadratic elements reproduce exactly.
TEST(StaticSolvers, AFloatingElectrodeCarriesItsTotalCharge) {
  const TestMaterial m = solvers::testing::Pzt4Material();
  const double Q = 2e-9;
  struct Case {
    const char* name;
    const char* program;
    std::vector<int> strains;  // free strains, Voigt indices 0..5
    double area;
  } cases[] = {
      {"free disc of revolution", kAxi, {0, 1, 2}, M_PI * kWidth * kWidth},
      {"block in plane strain", kPlane, {0, 2}, kWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // c_ff S = e3_f^T E over the free strains f; D = e3_f S + eps33 E.
    const int n = static_cast<int>(c.strains.size());
    DenseMatrix<double> C(n);
    std::vector<double> e3(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) C(i + 1, j + 1) = m.c[c.strains[i]][c.strains[j]];
      e3[static_cast<size_t>(i)] = m.e[2][c.strains[i]];
    }
    const std::vector<double> strain_per_field = DenseSolve(C, e3);
    double eps_eff = m.eps[2][2];
    for (int i = 0; i < n; ++i) eps_eff += e3[static_cast<size_t>(i)] * strain_per_field[static_cast<size_t>(i)];
    const double V = Q * kHeight / (eps_eff * c.area);
    ASSERT_GT(V, 0);
    const double E = -V / kHeight;  // the field points from the charged top to the grounded bottom
    SolverInputModel model = BlockUnderVoltage(1);
    model.model_edges[2].phi_kind = 2;
    model.model_edges[2].contact_group = 1;
    model.model_edges[2].phi[0] = model.model_edges[2].phi[1] = Q;
    if (c.program == kAxi) model.vertex_conditions = {Vertex(1, 0, 1)};  // axial shift only
    const double ur = strain_per_field[0] * E;
    const double uz = OneBased(strain_per_field, n) * E;
    ExpectFields(c.program, model, [&](double x, double) { return ur * x; }, [&](double, double y) { return uz * y; },
                 [&](double, double y) { return V * y / kHeight; }, 1e-7);  // 8-digit quadrature weights
  }
}

TEST(Piezoplane, IsotropicBlockUnderUniformTraction) {
  const double E = 2e11, nu = 0.3, p = 5e7, w = 3e-3, h = 1e-3;
  struct Case {
    const char* name;
    int task_type;
    double angle;  // the whole body turned, rollers on slanted edges
    double exx, eyy;
  } cases[] = {
      {"plane strain", 1, 0, (1 - nu * nu) * p / E, -nu * (1 + nu) * p / E},
      {"plane stress, no permittivity", 2, 0, p / E, -nu * p / E},
      {"plane strain, turned by 30 degrees", 1, M_PI / 6, (1 - nu * nu) * p / E, -nu * (1 + nu) * p / E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolverInputModel m = solvers::testing::RectangleModel(
        0, 0, w, h, 3, 2, {solvers::testing::ElasticFlags(), 0.4, solvers::testing::IsotropicMaterial(E, nu, 7800)});
    m.task_type = c.task_type;
    m.model_edges[3].un_on = 1;  // left side on a roller
    m.model_edges[1].sigma_n_kind = 1;
    m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = p;
    // The corner at the origin held along the left side (its tangent), in
    // the vertex's local axes: normal = the left side's normal.
    const double cs = std::cos(c.angle), sn = std::sin(c.angle);
    m.vertex_conditions = {Vertex(1, 0, 2, -cs, -sn)};
    solvers::testing::RotateModel(m, c.angle);
    // Displacement of the turned body: R (exx x', eyy y'), (x', y') = R^T (x, y).
    auto local_x = [=](double x, double y) { return cs * x + sn * y; };
    auto local_y = [=](double x, double y) { return -sn * x + cs * y; };
    ExpectFields(
        kPlane, m,
        [&](double x, double y) { return cs * c.exx * local_x(x, y) - sn * c.eyy * local_y(x, y); },
        [&](double x, double y) { return sn * c.exx * local_x(x, y) + cs * c.eyy * local_y(x, y); },
        [](double, double) { return 0.0; });
  }
}

TEST(Piezoaxi, FreeCylinderUnderVoltage) {
  // u_r = d31 E r, u_z = d33 E z: the three-dimensional free strain.
  const double radius = 2e-3, h = 1e-3;
  const std::array<double, 6> eps = FreeStrain(solvers::testing::Pzt4Material(), -kVolts / h);
  ASSERT_NEAR(eps[0], eps[1], 1e-12 * std::fabs(eps[0]));  // radial = hoop strain
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, radius, h, 4, 2,
                                                        {solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()});
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 1;
  m.model_edges[2].phi[0] = m.model_edges[2].phi[1] = kVolts;
  m.vertex_conditions = {Vertex(1, 0, 1)};  // axial shift only
  ExpectFields(kAxi, m, [&](double r, double) { return eps[0] * r; }, [&](double, double z) { return eps[2] * z; },
               [&](double, double z) { return kVolts * z / h; });
}

TEST(Piezoaxi, RodWithoutPoissonEffectUnderEndTraction) {
  // v = p z / E, u = 0; the bottom is a roller (its normal is -z).
  const double E = 7e10, p = 2e7, radius = 1e-3, L = 1e-2;
  SolverInputModel m = solvers::testing::RectangleModel(
      0, 0, radius, L, 2, 5, {solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(E, 0.0, 2700)});
  m.model_edges[0].un_on = 1;
  m.model_edges[2].sigma_n_kind = 1;
  m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = p;
  ExpectFields(kAxi, m, [](double, double) { return 0.0; }, [&](double, double z) { return p * z / E; },
               [](double, double) { return 0.0; });
}

TEST(Piezoplane, ClampedRodAtOneFrequency) {
  // Longitudinal waves in a rod clamped at y = 0 and pulled by p at y = L:
  // v(L) = p tan(kL) / (E k), k = OMEGA sqrt(rho / E). Above the first
  // resonance K - OMEGA^2 M is indefinite and v(L) negative.
  const double E = 7e10, rho = 2700, p = 1e6, L = 1e-2, b = 5e-4;
  const double first_resonance = M_PI / 2 / L * std::sqrt(E / rho);
  for (double ratio : {0.5, 1.5}) {
    SCOPED_TRACE(ratio);
    SolverInputModel m = solvers::testing::RectangleModel(
        0, 0, b, L, 1, 80, {solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(E, 0.0, rho)});
    m.omega = ratio * first_resonance;
    m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;  // clamped
    m.model_edges[2].sigma_n_kind = 1;
    m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = p;
    const double k = m.omega * std::sqrt(rho / E);
    const double tip = p * std::tan(k * L) / (E * k);
    EXPECT_EQ(tip < 0, ratio > 1);
    ExpectFields(kPlane, m, [](double, double) { return 0.0; },
                 [&](double, double y) { return p * std::sin(k * y) / (E * k * std::cos(k * L)); },
                 [](double, double) { return 0.0; }, 1e-6);
  }
}

TEST(StaticSolvers, WriteTheFilesMorvisReads) {
  std::string listings[2];
  for (FactorEngine engine : testing::kBothEngines) {
    SCOPED_TRACE(testing::EngineName(engine));
    TempDir dir;
    BlockUnderVoltage(1).Write(dir.path());
    ASSERT_EQ(testing::RunProgram(kPlane, dir.path(), engine).exit_code, 0);
    for (const char* name : {"DATA21.TXT", "DATA22.TXT", "DATA23.TXT", "DATA24.TXT", "DATA25.TXT", "DATA26.TXT",
                             "CONST2.txt", "DEFORM.TXT", "REZULT1.TXT"})
      EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    const std::string listing = dir.Read("REZULT1.TXT");
    EXPECT_EQ(listing.substr(0, 27), "NFULL=   45  XADJ(NFULL+1)=");  // 15 vertices + 30 edges
    EXPECT_NE(listing.find(" OMEGA= 0.00000D+00\r\n"), std::string::npos);
    EXPECT_NE(listing.find("\xCF\xEE\xF1\xEB\xE5 BAUND  NEQNS=  135"), std::string::npos);  // "После BAUND" in CP1251
    // The four flags, then the engine and its times.
    const std::string flags = " IFLAG  0\r\n IFLAG  0\r\n IFLAG  0\r\n IFLAG  0\r\nFactorisation: ";
    EXPECT_NE(listing.find(flags + testing::EngineName(engine) + " ("), std::string::npos);
    EXPECT_NE(listing.find("135 equations"), std::string::npos);
    // Node 1 is pinned at 0 V: "    1  0.00000000000000E+00 ..." with 21-column reals.
    const std::string deform = dir.Read("DEFORM.TXT");
    EXPECT_EQ(deform.substr(0, 73), "    1  0.00000000000000E+00  0.00000000000000E+00  0.00000000000000E+00\r\n");
    // The listing up to the engine line: the same for both engines, the
    // envelope's sizes included.
    listings[engine == FactorEngine::kMumps ? 1 : 0] = listing.substr(0, listing.find("Factorisation: "));
  }
  EXPECT_EQ(listings[0], listings[1]);
}

// The dumps no program reads cost a run nothing unless the settings ask for
// them; then the electrode's shared potential is the last equation.
TEST(StaticSolvers, WriteTheDumpsOnlyWhenTheSettingsAskForThem) {
  const char* const dumps[] = {"RHS.TXT", "RHS_OLD.TXT", "NPASS.TXT", "XENVS.TXT", "DIAGS.TXT", "ENVS.TXT"};
  auto lines = [](const TempDir& dir, const char* name) {
    std::vector<std::string> list;
    std::istringstream in(dir.Read(name));
    for (std::string line; std::getline(in, line);) list.push_back(line);
    return list;
  };
  for (FactorEngine engine : testing::kBothEngines) {
    SCOPED_TRACE(testing::EngineName(engine));
    TempDir plain;
    OpenCircuitBlock().Write(plain.path());
    ASSERT_EQ(testing::RunProgram(kPlane, plain.path(), engine).exit_code, 0);
    for (const char* name : dumps) EXPECT_FALSE(std::filesystem::exists(plain / name)) << name;

    TempDir asked;
    OpenCircuitBlock().Write(asked.path());
    SettingsStore(asked / "engine-settings.ini").WriteString(solvers::kSolverOutputKey, "DumpFiles", "1");
    ASSERT_EQ(testing::RunProgram(kPlane, asked.path(), engine).exit_code, 0);
    const int n = 135;  // 45 nodes with u, v, fi
    EXPECT_EQ(lines(asked, "RHS.TXT").size(), static_cast<size_t>(n));
    EXPECT_EQ(lines(asked, "RHS_OLD.TXT").size(), static_cast<size_t>(n));
    EXPECT_EQ(lines(asked, "DIAGS.TXT").size(), static_cast<size_t>(n));
    const std::vector<std::string> xenvs = lines(asked, "XENVS.TXT");
    ASSERT_EQ(xenvs.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(lines(asked, "ENVS.TXT").size(), static_cast<size_t>(std::stol(xenvs.back())));
    const std::vector<std::string> npass = lines(asked, "NPASS.TXT");
    ASSERT_EQ(npass.size(), 3u);  // NEQNS, one group, its representative: the last equation
    EXPECT_EQ(std::stoi(npass[0]), n);
    EXPECT_EQ(std::stoi(npass[1]), 1);
    EXPECT_EQ(std::stoi(npass[2]), n);
  }
  TempDir axi;
  OpenCircuitBlock().Write(axi.path());
  SettingsStore(axi / "engine-settings.ini").WriteString(solvers::kSolverOutputKey, "DumpFiles", "true");
  ASSERT_EQ(testing::RunProgram(kAxi, axi.path(), FactorEngine::kEnvelope).exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(axi / "RHS.TXT"));
  EXPECT_FALSE(std::filesystem::exists(axi / "RHS_OLD.TXT"));  // piezoaxi has none

  TempDir wrong;
  OpenCircuitBlock().Write(wrong.path());
  SettingsStore(wrong / "engine-settings.ini").WriteString(solvers::kSolverOutputKey, "DumpFiles", "sometimes");
  const testing::ProgramResult run = testing::RunProgram(kAxi, wrong.path(), FactorEngine::kEnvelope);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("The setting DumpFiles (sometimes) is neither 1 nor 0"), std::string::npos) << run.output;
}

TEST(StaticSolvers, FailWithAReasonAndANonZeroExitCode) {
  struct Case {
    const char* name;
    std::function<void(SolverInputModel&)> spoil;
    std::function<void(TempDir&)> spoil_files;
    int exit_code;
    const char* reason;
  } cases[] = {
      {"no supports", [](SolverInputModel& m) { m.vertex_conditions.clear(); }, nullptr, 2,
       "The system is singular at equation "},
      {"no electrode", [](SolverInputModel& m) { m.model_edges[0].phi_kind = m.model_edges[2].phi_kind = 0; },
       nullptr, 2, "The system is singular at equation "},
      {"missing file", nullptr, [](TempDir& d) { std::filesystem::remove(d / "CC.TXT"); }, 1,
       "Input file CC.TXT is missing"},
      {"edge naming no vertex", nullptr,
       [](TempDir& d) { d.Write("data12.txt", "1\r\n    1   99    0    1\r\n"); }, 1, "DATA12.TXT, line 2"},
      {"acoustic region", [](SolverInputModel& m) { m.regions[0].flags[4] = true; }, nullptr, 1, "region 1"},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : testing::kBothEngines) {
      SCOPED_TRACE(std::string(c.name) + ", " + testing::EngineName(engine));
      TempDir dir;
      SolverInputModel m = BlockUnderVoltage(1);
      if (c.spoil) c.spoil(m);
      m.Write(dir.path());
      if (c.spoil_files) c.spoil_files(dir);
      const testing::ProgramResult run = testing::RunProgram(kPlane, dir.path(), engine);
      EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
      EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find("Stop - Program terminated."), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(dir / "DEFORM.TXT"));
    }
}

}  // namespace
}  // namespace morvis::solvers::piezo
