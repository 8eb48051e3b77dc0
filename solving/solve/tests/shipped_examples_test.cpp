// The examples the package ships, one per task kind, run by morvis-run as a
// newcomer runs them, after an earlier run has left other options, mesher
// switches and material values behind. What each prints is checked against
// an answer from outside the code: closed forms computed here from PZT-4's
// published constants (D. A. Berlincourt, D. R. Curran, H. Jaffe, 1964, as
// quoted in transducer texts), not from the base the programs read. Each
// solved model, saved and opened again, reads its own results back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/testing/recording_services.h"
#include "platform/case_path.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// PZT-4: c^E (N/m²) in the order 11, 22, 33, 23, 13, 12; e31, e33 (C/m²);
// ε^S33 = 635 ε0; ρ (kg/m³).
constexpr double kEps0 = 8.8541878128e-12;
constexpr double kC11 = 13.9e10, kC12 = 7.78e10, kC13 = 7.43e10, kC33 = 11.5e10, kC44 = 2.56e10, kC66 = 3.06e10;
constexpr double kE31 = -5.2, kE33 = 15.1, kEps33S = 635 * kEps0, kDensity = 7500;

Matrix6 Pzt4Stiffness() {
  Matrix6 c{};
  c[0] = {kC11, kC12, kC13, 0, 0, 0};
  c[1] = {kC12, kC11, kC13, 0, 0, 0};
  c[2] = {kC13, kC13, kC33, 0, 0, 0};
  c[3][3] = c[4][4] = kC44;
  c[5][5] = kC66;
  return c;
}

Matrix6 Inverse(Matrix6 a) {
  Matrix6 inverse{};
  for (size_t i = 0; i < 6; ++i) inverse[i][i] = 1;
  for (size_t k = 0; k < 6; ++k) {  // the stiffness is positive definite: no pivoting needed
    const double pivot = a[k][k];
    for (size_t j = 0; j < 6; ++j) {
      a[k][j] /= pivot;
      inverse[k][j] /= pivot;
    }
    for (size_t i = 0; i < 6; ++i) {
      if (i == k) continue;
      const double factor = a[i][k];
      for (size_t j = 0; j < 6; ++j) {
        a[i][j] -= factor * a[k][j];
        inverse[i][j] -= factor * inverse[k][j];
      }
    }
  }
  return inverse;
}

// The compliance form along the poling axis: s33E, d33, d31 and ε33T.
struct PolingAxisConstants {
  double s11, s12, s33, d31, d33, eps33T;
};

PolingAxisConstants Pzt4PolingAxis() {
  const Matrix6 s = Inverse(Pzt4Stiffness());
  // d3j = Σ_k e3k s_kj, with e3 = (e31, e31, e33, 0, 0, 0).
  const auto d3 = [&](size_t j) { return kE31 * s[0][j] + kE31 * s[1][j] + kE33 * s[2][j]; };
  const double d31 = d3(0), d33 = d3(2);
  return {s[0][0], s[0][1], s[2][2], d31, d33, kEps33S + d31 * kE31 * 2 + d33 * kE33};
}

class ShippedExample : public ::testing::Test, public testing::ProgramFolder {
 protected:
  // An earlier run leaves what a newcomer's earlier work may leave: other
  // solver options of every task kind, coarse mesher switches, and PZT-4
  // and WATER changed in the material base.
  void SetUp() override {
    dir.Write("earlier.inp",
              "NEWFILE\r\nSSOL,STATPLANE\r\nSETSOLVOPT,TASKTYPE,2\r\nSETSOLVOPT,OMEGA,1E6\r\n"
              "SSOL,MODALSYMM\r\nSETSOLVOPT,TASKTYPE,0\r\nSETSOLVOPT,W1,1\r\nSETSOLVOPT,W2,2\r\n"
              "SETSOLVOPT,EIGENNUM,2\r\nSETSOLVOPT,NEV,1E-2\r\n"
              "SSOL,TRANSPLANE\r\nSETSOLVOPT,GAMMA,0.8\r\nSETSOLVOPT,BETANEW,0.5\r\n"
              "SETMESHOPT,MAXAREA,300\r\nSETMESHOPT,MINANGLE,5\r\nSETMESHOPT,STEINER,0\r\n"
              "MPROP,PZT-4,DENS,15000\r\nMPROP,PZT-4,CM,9E10,1,3\r\nMPROP,PZT-4,EM,20,3,3\r\n"
              "MPROP,PZT-4,EPSM,1E-8,3,3\r\nMPROP,PZT-4,ALPHA,1000\r\n"
              "MPROP,WATER,DENS,1200\r\nMPROP,WATER,VEL,1000\r\n");
    ASSERT_EQ(RunCommandFile("earlier.inp", "earlier.log"), 0) << Log("earlier.log");
  }

  /// Runs the example; what it printed, the values in the order printed.
  /// The mesh switches persist and bound the next model's mesh: an example
  /// that sets them leaves them as the program ships them, one that does
  /// not leaves the earlier run's.
  ///
  /// The model is saved once solved, and then, in a fresh process, opened
  /// again, meshed again under the switches the example set and read with
  /// SOLVE,true: the solve's own results, which print the same values.
  std::vector<double> RunExample(const std::string& name, int status = 1) {
    std::vector<std::string> lines;
    std::istringstream example(ReadFileNoCase(MORVIS_EXAMPLES_DIR "/" + name).value_or(""));
    for (std::string line; std::getline(example, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    const auto meshed = std::find(lines.begin(), lines.end(), "MESH");
    const auto solved = std::find(meshed, lines.end(), "SOLVE,false");
    EXPECT_NE(solved, lines.end()) << name;
    const auto joined = [](auto from, auto to) {
      std::string text;
      for (auto line = from; line != to; ++line) text += *line + "\r\n";
      return text;
    };
    const std::string after_solve = joined(solved + (solved != lines.end()), lines.end());
    dir.Write(name, joined(lines.begin(), solved + (solved != lines.end())) + "SAVEFILE,example.sdo\r\n" + after_solve);
    std::string switches;  // the example's mesh switches, which the project does not keep
    for (auto line = lines.begin(); line != meshed; ++line)
      if (line->starts_with("SETMESHOPT,")) switches += *line + "\r\n";
    dir.Write("reopen.inp", "LOADFILE,example.sdo\r\n" + switches + "MESH\r\nSOLVE,true\r\n" + after_solve);

    const std::vector<std::string> before = SolverFileLines("triangle.ini");
    EXPECT_EQ(RunCommandFile(name), status) << Log();
    const std::vector<std::string> after = SolverFileLines("triangle.ini");
    EXPECT_EQ(before.at(1), "-p-q5-a300-a-A-e-S0-Q");
    EXPECT_EQ(after.at(1), name == "pzt_disk.inp" ? before.at(1) : "-p-q28-a10-a-A-e-Q") << name;
    const std::vector<double> printed = PrintedNumbers(Log());

    EXPECT_LE(RunCommandFile("reopen.inp", "reopen.log"), 1) << Log("reopen.log");
    EXPECT_EQ(PrintedNumbers(Log("reopen.log")), printed) << Log("reopen.log");
    return printed;
  }

  testing::ScopedRecordingServices services;
};

// A free disk between electrodes strains freely: u_z = d33 E z, phi linear.
TEST_F(ShippedExample, StaticDiskStrainsAsD33Says) {
  const std::vector<double> printed = RunExample("pzt_disk.inp");
  ASSERT_EQ(printed.size(), 2u) << Log();
  const double field = -100 / 0.002, z = 0.001;
  const double uz = Pzt4PolingAxis().d33 * field * z;
  EXPECT_NEAR(printed[0], uz, 1e-6 * std::abs(uz));
  EXPECT_NEAR(printed[1], 50, 1e-6);
}

// The first radial mode of a thin disk, shorted: f = η/(2πa)/sqrt(ρ s11E
// (1 − σ²)), η J0(η) = (1 − σ) J1(η). The 1 mm disk (a = 10 mm) lies 0.10 %
// below the thin-disk limit, its thickness's share ((t/a)² scaling, measured
// at 1, 0.5 and 0.2 mm); the mesh's own error is below 1e-8.
TEST_F(ShippedExample, ModalDiskHasItsRadialModeInTheBand) {
  const std::vector<double> printed = RunExample("pzt_disk_modes.inp");
  ASSERT_EQ(printed.size(), 2u) << Log();
  EXPECT_EQ(printed[0], 1);  // one mode in the band
  std::smatch m;
  const std::string log = Log();
  ASSERT_TRUE(std::regex_search(log, m, std::regex("Result> 1\\) ([-+0-9.E]+)"))) << log;
  const double omega = std::stod(m[1].str());  // rad/s
  // The list entry's number, computed with in the command file, is the same frequency in Hz.
  EXPECT_NEAR(printed[1], omega / (2 * std::numbers::pi), 1e-12 * printed[1]);

  const PolingAxisConstants k = Pzt4PolingAxis();
  const double sigma = -k.s12 / k.s11;
  double low = 1.5, high = 2.5;  // η: the root in between
  const auto f = [&](double eta) { return eta * std::cyl_bessel_j(0, eta) - (1 - sigma) * std::cyl_bessel_j(1, eta); };
  for (int i = 0; i < 100; ++i) {
    const double mid = (low + high) / 2;
    (f(low) * f(mid) <= 0 ? high : low) = mid;
  }
  const double eta = (low + high) / 2, radius = 0.010;
  const double closed_form = eta / (2 * std::numbers::pi * radius) / std::sqrt(kDensity * k.s11 * (1 - sigma * sigma));
  const double hertz = omega / (2 * std::numbers::pi);
  EXPECT_NEAR(hertz, closed_form, 2e-3 * closed_form);
  EXPECT_LT(hertz, closed_form);  // a plate of finite thickness is softer
}

// A disk clamped laterally, held at its lower face, radiating into a water
// column through a rho c side: the one-dimensional answer of a thickness
// resonator loaded by rho c, whose low-frequency limit is -e33 V / c33E.
TEST_F(ShippedExample, HarmonicDiskInWaterMeetsTheRhoCLoadedPlaneWave) {
  const std::vector<double> printed = RunExample("pzt_disk_in_water.inp");
  ASSERT_EQ(printed.size(), 30u) << Log();  // frequency, Re u, Im u of each
  const double c33D = kC33 + kE33 * kE33 / kEps33S, h = 0.002, volts = 100, rho_c = 1000 * 1500;
  for (int i = 0; i < 10; ++i) {
    const double hertz = printed[3 * i];
    SCOPED_TRACE(hertz);
    EXPECT_EQ(hertz, 1e5 * (i + 1));
    const double omega = 2 * std::numbers::pi * hertz, k = omega * std::sqrt(kDensity / c33D);
    const std::complex<double> a =
        -kE33 * volts / h /
        (c33D * k * std::cos(k * h) - kE33 * kE33 * std::sin(k * h) / (kEps33S * h) +
         std::complex<double>(0, omega * rho_c * std::sin(k * h)));
    const std::complex<double> u = a * std::sin(k * h);
    const std::complex<double> computed(printed[1 + 3 * i], printed[2 + 3 * i]);
    EXPECT_LT(std::abs(computed - u), 2e-5 * std::abs(u)) << computed << " against " << u;
  }
  const double static_limit = -kE33 * volts / kC33;
  EXPECT_NEAR(printed[1], static_limit, 0.05 * std::abs(static_limit));  // 100 kHz lies far below resonance
}

// A bar clamped at one end, a stress switched on at the other: the end moves
// out at sigma/(rho c) (as from half a step: dt/2 = 0.315 us) until 2L/c,
// then back to rest at 4L/c. E' is the plane-strain, open-circuit modulus.
TEST_F(ShippedExample, TransientBarEndFollowsTheWave) {
  const std::vector<double> printed = RunExample("pzt_bar_transient.inp");
  ASSERT_EQ(printed.size(), 20u) << Log();  // time and displacement of each written step
  EXPECT_TRUE(FindPathNoCase(dir / "solvers" / "00000010.tm"));
  EXPECT_FALSE(FindPathNoCase(dir / "solvers" / "00000011.tm"));  // every 20th of 200 steps
  // S2 = 0, T3 = 0, D3 = 0: S3 and E3 follow S1.
  const double det = kC33 * kEps33S + kE33 * kE33;
  const double s3 = (-kC13 * kEps33S - kE33 * kE31) / det, e3 = (kC33 * -kE31 - kE33 * -kC13) / det;
  const double modulus = kC11 + kC13 * s3 - kE31 * e3;
  const double c = std::sqrt(modulus / kDensity), stress = 1e6, length = 0.1, half_step = 0.63e-6 / 2;
  const double speed = stress / (kDensity * c), peak = 2 * stress * length / modulus;
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(printed[2 * i], (i + 1) * 1.26e-5, 1e-12);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double closed_form = speed * (printed[2 * i] - half_step);
    EXPECT_NEAR(printed[2 * i + 1], closed_form, 0.007 * closed_form);
  }
  // At 50.4 us, just past the peak: a bar 10 mm high is no rod, its short
  // waves are slower and round the corner off (4 % low, converged).
  EXPECT_LT(printed[7], peak);
  EXPECT_NEAR(printed[7], peak, 0.05 * peak);
  EXPECT_LT(std::abs(printed[15]), 0.1 * peak);  // 100.8 us, past 4L/c: near rest
}

// A rod held between smooth walls with a field along it: uniaxial stress
// T3 = -d33 E3 / s33E, and khom = d33 / sqrt(s33E eps33T) = k33.
TEST_F(ShippedExample, PostprocessingRodGivesK33AndTheEnergies) {
  const std::vector<double> printed = RunExample("pzt_rod_coupling.inp");
  ASSERT_EQ(printed.size(), 5u) << Log();
  const PolingAxisConstants k = Pzt4PolingAxis();
  const double field = -100 / 0.010, stress = -k.d33 * field / k.s33;
  const double k33 = k.d33 / std::sqrt(k.s33 * k.eps33T);
  EXPECT_NEAR(printed[0], k33, 1e-9);
  const double energies[] = {k.s33 * stress * stress / 2, k.eps33T * field * field / 2, k.d33 * stress * field / 2};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(printed[1 + i], energies[i], 1e-6 * std::abs(energies[i])) << i;
  EXPECT_NEAR(printed[4], stress, 1e-6 * std::abs(stress));
}

}  // namespace
}  // namespace morvis
