// End to end: the input files written from a meshed document are read by the
// real static solvers, run in "solvers" as a solve runs them, and their
// results match closed forms. Linear fields (piecewise linear across a
// material interface on a mesh line) are reproduced exactly by the solvers'
// quadratic elements; what remains is their 8-digit quadrature constants, so
// results are held to 1e-6 of each field's largest value.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/child_process.h"
#include "solving/config/solver_config.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

namespace fs = std::filesystem;
using Field = std::function<double(double x, double y)>;

struct NodeValues {
  double x, y, u, v, fi;
};

/// DATA21.TXT (nodes of the 6-node mesh) joined with DEFORM.TXT (u, v, fi).
std::vector<NodeValues> ReadSolution(const fs::path& folder) {
  std::ifstream nodes(folder / "DATA21.TXT"), deform(folder / "DEFORM.TXT");
  int count = 0;
  nodes >> count;
  std::vector<NodeValues> values(static_cast<size_t>(std::max(count, 0)));
  for (size_t k = 0; k < values.size(); ++k) {
    double z = 0;
    int n = 0;
    nodes >> values[k].x >> values[k].y >> z;
    if (!(deform >> n >> values[k].u >> values[k].v >> values[k].fi) || n != static_cast<int>(k) + 1) return {};
  }
  return values;
}

class SolverRoundTrip : public ::testing::Test {
 protected:
  /// Writes the input files for a task of `kind`, runs `program` in
  /// "solvers" and compares u, v, fi at every node with the fields.
  void SolveAndCompare(std::uint8_t kind, const char* program, const Field& u, const Field& v, const Field& fi) {
    std::string message;
    ASSERT_EQ(WriteSolverInputFiles(document_, kind, kSolversConfigKey, "ROUNDTRIP", message), 0) << message;
    ChildProcessOptions run;
    run.program = program;
    run.working_directory = env_.solvers();
    run.stdout_file = run.stderr_file = env_.app_dir() / "output.log";
    run.time_limit = std::chrono::milliseconds(60000);
    const ChildProcessResult result = RunChildProcess(run);
    std::ifstream log(env_.app_dir() / "output.log");
    std::stringstream output;
    output << log.rdbuf();
    ASSERT_TRUE(result.succeeded()) << output.str();
    const std::vector<NodeValues> nodes = ReadSolution(env_.solvers());
    ASSERT_FALSE(nodes.empty()) << output.str();
    const Field* exact[3] = {&u, &v, &fi};
    for (int k = 0; k < 3; ++k) {
      double largest = 0, error = 0;
      for (const NodeValues& n : nodes) {
        const double e = (*exact[k])(n.x, n.y);
        const double got = k == 0 ? n.u : k == 1 ? n.v : n.fi;
        largest = std::max(largest, std::fabs(e));
        error = std::max(error, std::fabs(got - e));
      }
      EXPECT_LE(error, largest > 0 ? 1e-6 * largest : 1e-12) << "component " << k << ", largest " << largest;
    }
  }

  SolvingTestEnvironment env_;
  Object_2D document_;
};

TEST_F(SolverRoundTrip, TwoElasticLayersUnderTensionWithATurnedVertex) {
  // Layers of Young's modulus 200 and 100 GPa (Poisson's ratio 0, so no
  // lateral strain), the bottom on rollers, the top pulled by s: uniaxial
  // stress s, strain s/E in each layer. Vertex 3 on the right side is held
  // along its local axis (0.6, 0.8) at the value the answer has there.
  const double w = 2e-3, h1 = 1e-3, h = 2e-3, s = 1e6, E1 = 2e11, E2 = 1e11;
  AddGeometry(document_, {{0, 0}, {w, 0}, {w, h1}, {0, h1}, {w, h}, {0, h}},
              {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 5}, {5, 6}, {6, 4}});
  AddRegion(document_, "bottom", w / 2, h1 / 2, kElasticFlags, IsotropicMaterial(E1, 0, 7800));
  AddRegion(document_, "top", w / 2, (h1 + h) / 2, kElasticFlags, IsotropicMaterial(E2, 0, 2700));
  MeshRectangle(document_, 0, 0, w, h, 4, 4, [&](long double, long double y) { return y < h1 ? 1 : 2; });
  ConditionsOf(document_, 1).UnOn = 1;
  EdgeConditions& top = ConditionsOf(document_, 6);
  top.SigmaNKind = 1;
  top.SigmaN_s1 = top.SigmaN_s2 = s;
  AttributesOf(document_, 1).UnxKind = 1;
  VertexAttributes& turned = AttributesOf(document_, 3);
  turned.UnxKind = 2;
  turned.NormalX = 0.6;
  turned.NormalY = 0.8;
  turned.Unx = 0.8 * s * h1 / E1;
  SolveAndCompare(
      1, PIEZOPLANE_PROGRAM, [](double, double) { return 0.0; },
      [&](double, double y) { return y <= h1 ? s * y / E1 : s * h1 / E1 + s * (y - h1) / E2; },
      [](double, double) { return 0.0; });
}

TEST_F(SolverRoundTrip, PiezoceramicBlockPressedUnderAFloatingElectrode) {
  // Bottom grounded on rollers, top pressed by p and covered by a floating
  // electrode without charge: sigma_xx = 0, sigma_yy = -p, D_y = 0 in plane
  // strain, three equations for eps_xx, eps_yy and E_y.
  const double w = 4e-3, h = 2e-3, p = 1e6;
  const MaterialRecord m = Pzt4Material();
  AddGeometry(document_, {{0, 0}, {w, 0}, {w, h}, {0, h}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  AddRegion(document_, "pzt", w / 2, h / 2, kPiezoFlags, m);
  MeshRectangle(document_, 0, 0, w, h, 4, 2, [](long double, long double) { return 1; });
  EdgeConditions& bottom = ConditionsOf(document_, 1);
  bottom.UnOn = 1;
  bottom.PhiKind = 1;
  EdgeConditions& top = ConditionsOf(document_, 3);
  top.PhiKind = 2;
  top.ContactGroup = 3;
  top.SigmaNKind = 1;
  top.SigmaN_s1 = top.SigmaN_s2 = -p;
  AttributesOf(document_, 1).UnxKind = 1;

  const double c11 = m.CM[0][0], c13 = m.CM[0][2], c33 = m.CM[2][2];
  const double e31 = m.EM[0][2], e33 = m.EM[2][2], eps33 = m.EPSM[2][2];
  const double A[3][3] = {{c11, c13, -e31}, {c13, c33, -e33}, {e31, e33, eps33}};
  const double b[3] = {0, -p, 0};
  auto det = [](const double M[3][3]) {
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  };
  double x[3];
  for (int k = 0; k < 3; ++k) {  // Cramer's rule
    double Mk[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Mk[i][j] = j == k ? b[i] : A[i][j];
    x[k] = det(Mk) / det(A);
  }
  SolveAndCompare(
      1, PIEZOPLANE_PROGRAM, [&](double px, double) { return x[0] * px; }, [&](double, double py) { return x[1] * py; },
      [&](double, double py) { return -x[2] * py; });
}

TEST_F(SolverRoundTrip, PiezoceramicRingUnderVoltage) {
  // A free ring between electrodes at 0 and V, poled along the axis: stress
  // free, (c11 + c12) eps_r + c13 eps_z = e31 E, 2 c13 eps_r + c33 eps_z = e33 E
  // with E = -V / t; u_r = eps_r r, u_z = eps_z z. No vertex conditions.
  const double a = 1e-3, b = 3e-3, t = 1e-3, V = 100;
  const MaterialRecord m = Pzt4Material();
  AddGeometry(document_, {{a, 0}, {b, 0}, {b, t}, {a, t}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  AddRegion(document_, "ring", (a + b) / 2, t / 2, kPiezoFlags, m);
  MeshRectangle(document_, a, 0, b - a, t, 4, 2, [](long double, long double) { return 1; });
  EdgeConditions& bottom = ConditionsOf(document_, 1);
  bottom.UnOn = 1;
  bottom.PhiKind = 1;
  EdgeConditions& top = ConditionsOf(document_, 3);
  top.PhiKind = 1;
  top.Phi_s1 = top.Phi_s2 = V;

  const double c11 = m.CM[0][0], c12 = m.CM[0][1], c13 = m.CM[0][2], c33 = m.CM[2][2];
  const double e31 = m.EM[0][2], e33 = m.EM[2][2], E = -V / t;
  const double det = (c11 + c12) * c33 - 2 * c13 * c13;
  const double eps_r = (e31 * E * c33 - c13 * e33 * E) / det;
  const double eps_z = ((c11 + c12) * e33 * E - 2 * c13 * e31 * E) / det;
  SolveAndCompare(
      2, PIEZOAXI_PROGRAM, [&](double r, double) { return eps_r * r; }, [&](double, double z) { return eps_z * z; },
      [&](double, double z) { return V * z / t; });
}

}  // namespace
}  // namespace morvis::testing
