// harmpost on states whose fields are known: a real step against fieldaxi4
// on the same state, potentials of the medium whose velocity and pressure are
// known in closed form, a complex solid state, the step morvis chose, and bad
// input refused before anything is written.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <sstream>

#include "platform/testing/temp_dir.h"
#include "postprocessors/field/field_program.h"
#include "postprocessors/field/testing/field_fixture.h"
#include "postprocessors/harmonic/harmonic_program.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::harmonic {
namespace {

using field::testing::FieldFiles;
using field::testing::FieldFixture;
using field::testing::ReadElementFile;
using morvis::testing::TempDir;

constexpr solvers::ModelGeometry kAxi = solvers::ModelGeometry::kAxisymmetric;
constexpr double kPi = std::numbers::pi;

/// u, v, fi, psi of a node at (r, z).
using NodeState = std::function<std::array<Complex, 4>(double r, double z)>;

/// Step file `step`: the frequency, then a line per node in the solver's
/// layout, nodes listed in `skip` left out.
void WriteStep(const std::filesystem::path& folder, int step, double frequency, const solvers::Table2<double>& coord,
               const NodeState& state, const std::vector<int>& skip = {}) {
  solvers::RecordWriter out(folder, HarmonicStepFileName(step));
  out.Write("(E21.14)", {frequency});
  for (int n = 1; n <= coord.rows(); ++n) {
    if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
    const auto s = state(coord(n, 1), coord(n, 2));
    out.Write("(I5,8(1X,E21.14))", {n, s[0].real(), s[0].imag(), s[1].real(), s[1].imag(), s[2].real(), s[2].imag(),
                                    s[3].real(), s[3].imag()});
  }
  out.Close();
}

solvers::Table2<double> Coordinates(const FieldFixture& f) {
  solvers::Table2<double> coord(static_cast<int>(f.nodes.size()), 2);
  for (size_t n = 0; n < f.nodes.size(); ++n)
    for (int j = 1; j <= 2; ++j) coord(static_cast<int>(n + 1), j) = OneBased(f.nodes[n], j);
  return coord;
}

/// The fixture's inputs without its DEFORM.TXT (harmpost reads step files).
void WriteModel(const std::filesystem::path& folder, const FieldFixture& f) {
  f.Write(folder);
  std::filesystem::remove(folder / "DEFORM.TXT");
}

/// Per line the complex values of an EL_ (three) or UZ_ (one) file.
std::vector<std::vector<Complex>> ReadComplexFile(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::vector<Complex>> rows;
  for (const std::vector<double>& numbers : ReadElementFile(folder, name)) {
    EXPECT_EQ(numbers.size() % 2, 0u) << name;
    std::vector<Complex> row;
    for (size_t k = 0; k + 1 < numbers.size(); k += 2) row.emplace_back(numbers[k], numbers[k + 1]);
    rows.push_back(row);
  }
  return rows;
}

// harmpost refuses the folder's input with `message` and writes nothing.
void ExpectRefused(const TempDir& dir, const char* message) {
  try {
    RunHarmonicProgram(dir.path());
    ADD_FAILURE() << "not refused";
  } catch (const solvers::SolverInputError& e) {
    EXPECT_STREQ(e.what(), message);
  }
  EXPECT_TRUE(FieldFiles(dir.path()).empty());
}

// A real step file: harmpost's real parts are fieldaxi4's numbers on the same
// state, its imaginary parts zero; the medium's files hold zeros.
TEST(Harmpost, RealStepGivesTheFieldsOfFieldaxi4) {
  const solvers::testing::TestRegion pzt{solvers::testing::PiezoFlags(), 0.3, solvers::testing::Pzt4Material()};
  const solvers::testing::SolverInputModel model =
      solvers::testing::RectangleModel(1e-3, 0, 2e-3, 1e-3, 3, 2, pzt);
  TempDir four, harmonic;
  const solvers::SolverMesh mesh = field::testing::WriteRefinedModel(four.path(), model, kAxi);
  field::testing::WriteRefinedModel(harmonic.path(), model, kAxi);
  // A state with every strain, shear and field component, none uniform.
  const auto state = [](double r, double z) -> std::array<Complex, 4> {
    return {1e-4 * r + 30 * r * r + 2e-5 * z, -4e-5 * z + 10 * r * z, 300 * z - 2e5 * r * z + 5e4 * r * r, 0.0};
  };
  solvers::RecordWriter deform(four.path(), "DEFORM.TXT");
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const auto s = state(mesh.COORD(n, 1), mesh.COORD(n, 2));
    deform.Write("(I5,1X,E21.14,1X,E21.14,1X,E21.14)", {n, s[0].real(), s[1].real(), s[2].real()});
  }
  deform.Close();
  WriteStep(harmonic.path(), 1, 1000, mesh.COORD, state);
  for (const TempDir* dir : {&four, &harmonic}) {
    field::testing::WriteMask(dir->path(), "MASKAE.TXT", {1, 2, 3, 4, 5});
    field::testing::WriteMask(dir->path(), "MASKAU.TXT", {0, 1, 2, 3, 4, 5});
  }
  field::RunFieldProgram(four.path(), {kAxi, field::DeformLayout::kFourColumn});
  RunHarmonicProgram(harmonic.path());

  std::vector<std::string> expected = FieldFiles(four.path());
  for (const char* medium : {"EL_P.txt", "EL_Vr.txt", "EL_Vz.txt", "UZ_P.txt", "UZ_Vr.txt", "UZ_Vz.txt"})
    expected.push_back(medium);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(FieldFiles(harmonic.path()), expected);
  for (const std::string& name : FieldFiles(harmonic.path())) {
    if (name == "EL_rz.txt" || name == "EL_UZ.txt") {
      EXPECT_EQ(harmonic.Read(name), four.Read(name)) << name;
      continue;
    }
    const auto values = ReadComplexFile(harmonic.path(), name);
    const bool medium = !std::filesystem::exists(four / name);
    const auto reals = medium ? std::vector<std::vector<double>>() : ReadElementFile(four.path(), name);
    ASSERT_EQ(values.size(), medium ? values.size() : reals.size()) << name;
    for (size_t line = 0; line < values.size(); ++line)
      for (size_t k = 0; k < values[line].size(); ++k) {
        const double real = medium ? 0.0 : reals[line][k];
        EXPECT_NEAR(values[line][k].real(), real, 1e-12 * std::fabs(real) + 1e-300) << name << " line " << line + 1;
        EXPECT_EQ(values[line][k].imag(), 0.0) << name << " line " << line + 1;
      }
  }
}

// Two elements over the square (1, 0)-(2, 1) with the diagonal 1-3; nodes
// 5..9 are the mid-edge nodes of edges 1..5. Element 1 (nodes 1, 2, 3, 5, 6,
// 7) is piezoelectric with unit constants and e(z, zz) = 0.5, element 2
// (nodes 3, 4, 1, 8, 9, 7) water with a viscosity.
constexpr double kRho = 1000, kEta = 2e-3, kFrequency = 50;

FieldFixture SolidAndWater() {
  FieldFixture f;
  f.nodes = {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1.5, 0}, {2, 0.5}, {1.5, 0.5}, {1.5, 1}, {1, 0.5}};
  f.edges = {{1, 2, 5}, {2, 3, 6}, {3, 1, 7}, {3, 4, 8}, {4, 1, 9}};
  f.elements = {{1, 2, 3}, {3, 4, 5}};
  f.element_regions = {1, 2};
  solvers::RegionConstants water;
  water.acoustic = true;
  water.acoustic_values[0] = kRho;
  water.acoustic_values[1] = 1500;
  water.acoustic_values[2] = kEta;
  f.regions = {field::testing::UnitConstants(4, 3, 0.5), water};
  f.solution.assign(f.nodes.size(), {0, 0, 0});
  return f;
}

constexpr int kSolidOnly[] = {2, 5, 6}, kWaterOnly[] = {4, 8, 9}, kShared[] = {1, 3, 7};

// psi given in closed form: V = grad psi and P = eta lap psi - i omega rho psi
// at the Gauss points of the water (zero in the solid); a psi linear in z has
// a linear pressure and velocity, which the nodal fit carries exactly to the
// water's nodes, and the nodes of the solid alone get zero. A complex solid
// state u = a r, v = b z, fi = -g z gives Srr = Soo = a, Szz = b, Ez = g and,
// with the unit constants, Tzz = b - g / 2 and Dz = b / 2 + g, averaged over
// the solid alone.
TEST(Harmpost, MediumAndSolidFieldsOfKnownStates) {
  const double omega = 2 * kPi * kFrequency;
  const Complex a(1e-4, -2e-4), b(-3e-4, 5e-5), g(2e3, 7e2), i(0, 1);
  struct Potential {
    const char* name;
    std::function<Complex(double, double)> psi, psi_r, psi_z, lap;
    bool linear;
  } potentials[] = {
      {"psi = c0 + c1 z", [](double, double z) { return Complex(0.5, 2) + Complex(-1, 3) * z; },
       [](double, double) { return Complex(); }, [](double, double) { return Complex(-1, 3); },
       [](double, double) { return Complex(); }, true},
      // lap (q r^2) = 4 q, lap (q z^2) = 2 q.
      {"psi = q1 r^2 + q2 z^2", [](double r, double z) { return Complex(2, -1) * r * r + Complex(0.5, 1) * z * z; },
       [](double r, double) { return 2.0 * Complex(2, -1) * r; },
       [](double, double z) { return 2.0 * Complex(0.5, 1) * z; },
       [](double, double) { return 4.0 * Complex(2, -1) + 2.0 * Complex(0.5, 1); }, false},
  };
  for (const Potential& p : potentials) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    FieldFixture f = SolidAndWater();
    f.element_codes = {1};
    f.nodal_codes = {0, 1};
    WriteModel(dir.path(), f);
    WriteStep(dir.path(), 1, kFrequency, Coordinates(f), [&](double r, double z) -> std::array<Complex, 4> {
      return {a * r, b * z, -g * z, p.psi(r, z)};
    });
    RunHarmonicProgram(dir.path());

    const auto points = ReadElementFile(dir.path(), "EL_rz.txt");
    const auto Vr = ReadComplexFile(dir.path(), "EL_Vr.txt"), Vz = ReadComplexFile(dir.path(), "EL_Vz.txt"),
               P = ReadComplexFile(dir.path(), "EL_P.txt");
    for (int I = 0; I < 3; ++I) {
      const double r = points[1][static_cast<size_t>(2 * I)], z = points[1][static_cast<size_t>(2 * I + 1)];
      const Complex pressure = kEta * p.lap(r, z) - i * omega * kRho * p.psi(r, z);
      EXPECT_NEAR(std::abs(Vr[1][static_cast<size_t>(I)] - p.psi_r(r, z)), 0, 1e-12);
      EXPECT_NEAR(std::abs(Vz[1][static_cast<size_t>(I)] - p.psi_z(r, z)), 0, 1e-12);
      EXPECT_NEAR(std::abs(P[1][static_cast<size_t>(I)] - pressure), 0, 1e-12 * std::abs(pressure));
      for (const auto* medium : {&Vr, &Vz, &P}) EXPECT_EQ((*medium)[0][static_cast<size_t>(I)], Complex());
    }
    const auto Trr = ReadComplexFile(dir.path(), "EL_Trr.txt"), Tzz = ReadComplexFile(dir.path(), "EL_Tzz.txt"),
               Dz = ReadComplexFile(dir.path(), "EL_Dz.txt");
    for (int I = 0; I < 3; ++I) {
      EXPECT_NEAR(std::abs(Trr[0][static_cast<size_t>(I)] - a), 0, 1e-17);
      EXPECT_NEAR(std::abs(Tzz[0][static_cast<size_t>(I)] - (b - g / 2.0)), 0, 1e-10);
      EXPECT_NEAR(std::abs(Dz[0][static_cast<size_t>(I)] - (b / 2.0 + g)), 0, 1e-10);
      EXPECT_EQ(Tzz[1][static_cast<size_t>(I)], Complex());
    }

    const auto node = [&](const char* name, int n) { return OneBased(ReadComplexFile(dir.path(), name), n)[0]; };
    for (const int n : kSolidOnly)
      for (const char* name : {"UZ_Vr.txt", "UZ_Vz.txt", "UZ_P.txt"}) EXPECT_EQ(node(name, n), Complex()) << name << n;
    for (const int n : kWaterOnly)
      for (const char* name : {"UZ_Srr.txt", "UZ_Ez.txt", "UZ_Tzz.txt", "UZ_Dz.txt"})
        EXPECT_EQ(node(name, n), Complex()) << name << n;
    for (const int n : {kShared[0], kShared[1], kShared[2], kSolidOnly[0], kSolidOnly[1], kSolidOnly[2]}) {
      EXPECT_NEAR(std::abs(node("UZ_Srr.txt", n) - a), 0, 1e-17) << n;
      EXPECT_NEAR(std::abs(node("UZ_Ez.txt", n) - g), 0, 1e-9) << n;
      EXPECT_NEAR(std::abs(node("UZ_Dz.txt", n) - (b / 2.0 + g)), 0, 1e-9) << n;
    }
    if (!p.linear) continue;
    for (const int n : {kShared[0], kShared[1], kShared[2], kWaterOnly[0], kWaterOnly[1], kWaterOnly[2]}) {
      const double r = OneBased(f.nodes, n)[0], z = OneBased(f.nodes, n)[1];
      const Complex pressure = -i * omega * kRho * p.psi(r, z);
      EXPECT_NEAR(std::abs(node("UZ_P.txt", n) - pressure), 0, 1e-12 * std::abs(pressure)) << n;
      EXPECT_NEAR(std::abs(node("UZ_Vz.txt", n) - p.psi_z(r, z)), 0, 1e-12) << n;
      EXPECT_NEAR(std::abs(node("UZ_Vr.txt", n)), 0, 1e-12) << n;
    }
  }
}

// morvis copies the chosen step without its frequency line to deform.txt;
// harmpost takes the frequency and the solution of the step file it came
// from. psi = s (1 + z) with s and the frequency different in every step.
TEST(Harmpost, ReadsTheStepMorvisChose) {
  const double frequencies[] = {100, 200, 300};
  const Complex scales[] = {{1, 0}, {0, 2}, {-3, 1}};
  struct Case {
    const char* deform;  // which step deform.txt is copied from ("" none)
    int step;            // the step read, 0 when refused
    const char* refusal = "";
  } cases[] = {
      {"", 1},
      {"00000002.EG", 2},
      {"00000003.EG", 3},
      {"garbage", 0, "deform.txt: none of the step files 00000001.EG..00000003.EG holds these node lines, so its frequency is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deform);
    TempDir dir;
    FieldFixture f = SolidAndWater();
    f.nodal_codes = {0};
    WriteModel(dir.path(), f);
    for (int s = 1; s <= 3; ++s)
      WriteStep(dir.path(), s, frequencies[s - 1], Coordinates(f), [&](double, double z) -> std::array<Complex, 4> {
        return {0.0, 0.0, 0.0, scales[s - 1] * (1 + z)};
      });
    if (std::string(c.deform) == "garbage") {
      dir.Write("deform.txt", "    1 1 2 3 4 5 6 7 8\r\n");
    } else if (*c.deform) {
      std::istringstream step(dir.Read(c.deform));
      std::string line, copy;
      std::getline(step, line);  // the frequency
      while (std::getline(step, line)) copy += line + "\n";
      dir.Write("deform.txt", copy);
    }
    if (c.step == 0) {
      ExpectRefused(dir, c.refusal);
      continue;
    }
    RunHarmonicProgram(dir.path());
    const double omega = 2 * kPi * frequencies[c.step - 1];
    const auto P = ReadComplexFile(dir.path(), "UZ_P.txt");
    const Complex expected = -Complex(0, 1) * omega * kRho * scales[c.step - 1] * (1 + 1.0);  // node 4 at z = 1
    EXPECT_NEAR(std::abs(P[3][0] - expected), 0, 1e-12 * std::abs(expected));
  }
}

// Bad step files end the run with the file and the line, before any field
// file is written.
TEST(Harmpost, BadStepFilesAreRefusedBeforeAnythingIsWritten) {
  const auto zero = [](double, double) -> std::array<Complex, 4> { return {}; };
  struct Case {
    const char* expected;
    std::vector<int> skip;    // nodes left out of the step file
    const char* text = "";    // or this step file
  } cases[] = {
      {"00000001.EG: node 4 of element 2 has no line", {4}},
      {"00000001.EG, line 3: node 12 is not a node of DATA21.TXT (1..9)", {}, " 0.1E+03\r\n    1 0 0 0 0 0 0 0 0\r\n   12 0 0 0 0 0 0 0 0\r\n"},
      {"00000001.EG, line 3: node 1 has a second line", {}, " 0.1E+03\r\n    1 0 0 0 0 0 0 0 0\r\n    1 0 0 0 0 0 0 0 0\r\n"},
      {"00000001.EG, line 2: 7 numbers where the node number and 8 values were expected", {},
       " 0.1E+03\r\n    1 0 0 0 0 0 0\r\n"},
      {"00000001.EG, line 2: value 3 ('x') is not a real number", {}, " 0.1E+03\r\n    1 0 0 x 0 0 0 0 0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir dir;
    const FieldFixture f = SolidAndWater();
    WriteModel(dir.path(), f);
    if (*c.text)
      dir.Write("00000001.EG", c.text);
    else
      WriteStep(dir.path(), 1, 100, Coordinates(f), zero, c.skip);
    ExpectRefused(dir, c.expected);
  }
}

// A node no element holds may have no line (the solver writes none for it):
// it gets zero, the run goes on.
TEST(Harmpost, ANodeOfNoElementMayLackItsLine) {
  TempDir dir;
  FieldFixture f = SolidAndWater();
  f.nodes.push_back({5, 5});  // node 10, in no element
  f.nodal_codes = {0};
  WriteModel(dir.path(), f);
  WriteStep(dir.path(), 1, 100, Coordinates(f), [](double, double z) -> std::array<Complex, 4> {
    return {0.0, 0.0, 0.0, 1 + z};
  }, {10});
  RunHarmonicProgram(dir.path());
  const auto P = ReadComplexFile(dir.path(), "UZ_P.txt");
  ASSERT_EQ(P.size(), 10u);
  EXPECT_EQ(P[9][0], Complex());
}

}  // namespace
}  // namespace morvis::harmonic
