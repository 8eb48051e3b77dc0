// The frame of the harmonic solvers: listing, refined mesh, step files and
// their numbering over the intervals, the refusal of empty intervals, the
// damping records per region, a parallel sweep that writes what a serial
// one writes, and the automatic engine taken for a whole sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solvers/acoustic/tests/harmonic_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::acoustic {
namespace {

using morvis::testing::TempDir;
using solvers::testing::SolverInputModel;
using solvers::testing::TestInterval;
using solvers::testing::TestRegion;
using solvers::testing::TestVertexCondition;
using namespace testing;

// One steel triangle of 1 mm, held at vertex 1 and on a roller at vertex 2,
// pulled at vertex 3.
SolverInputModel OneTriangle() {
  SolverInputModel m;
  m.vertices = {{0, 0, 0}, {1e-3, 0, 0}, {0, 1e-3, 0}};
  m.edges = {{1, 2, 1}, {2, 3, 0}, {3, 1, 0}};
  m.triangles = {{1, 2, 3}};
  m.triangle_regions = {1};
  TestRegion steel{solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(2.1e11, 0.3, 7850)};
  steel.damping[0] = 3.5;
  steel.damping[1] = 1e-7;
  steel.damping[2] = 2e-6;
  m.regions = {steel};
  m.model_edges.resize(1);
  m.model_edges[0].v1 = 1;
  m.model_edges[0].v2 = 2;
  TestVertexCondition held, roller, pulled;
  held.vertex = 1;
  held.kinds[0] = held.kinds[1] = 1;
  roller.vertex = 2;
  roller.kinds[1] = 1;
  pulled.vertex = 3;
  pulled.kinds[2] = 1;
  pulled.values[2] = 1e3;
  pulled.values_im[2] = -2e2;
  m.vertex_conditions = {held, roller, pulled};
  m.intervals = {TestInterval{4, 2, 1000, 2000}, TestInterval{2, 1, 0.1, 0.3}};
  return m;
}

TEST(HarmonicFrame, OneTriangleListingRefinedMeshAndStepFiles) {
  TempDir dir;
  OneTriangle().Write(dir.path());
  const ProgramResult run = RunSweep(kAcouplane, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Frequency 8 of 8: 3.00000012E-01 Hz -> 00000006.EG"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Stop - Program terminated."), std::string::npos);

  const std::vector<std::string> listing = FileLines(dir / "REZULT1.TXT");
  ASSERT_GE(listing.size(), 5u);
  EXPECT_EQ(listing[0], "NFULL=    6  XADJ(NFULL+1)=   31");
  EXPECT_EQ(listing[1], "NFULL=    6  CHADJ(NFULL+1)=    13");
  EXPECT_EQ(listing[2], "NEQNS=   12  UADJ(NEQNS+1)=   133");
  EXPECT_EQ(listing[3], "NEQNS=   12  XENV(NEQNS+1)=        67 ENVSZE=        66");
  // Per frequency the envelope after the conditions and four status lines;
  // per written frequency " OMEGA=", the header and one line per node; at
  // the end the factorisation, chosen by size: the envelope method here.
  EXPECT_EQ(listing.size(), 4u + 8 * 5 + 6 * 8 + 1);
  EXPECT_EQ(listing.back().rfind("Factorisation: envelope (envelope complex L L^T), 12 equations, 8 factorisations ", 0), 0u)
      << listing.back();
  EXPECT_NE(listing[4].find(" NEQNS=   12  XENVS(NEQNS+1)=        67"), std::string::npos);
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(listing[static_cast<size_t>(k)], " IFLAG  0");
  EXPECT_EQ(listing[9], " OMEGA= 0.10000D+04");

  // Five frequencies 1000..2000 written every second, then three from 0.1
  // to 0.3 each written: six step files, the frequency in single precision.
  ASSERT_EQ(CountStepFiles(dir.path()), 6);
  const char* first_lines[6] = {" 0.10000000000000E+04", " 0.15000000000000E+04", " 0.20000000000000E+04",
                                " 0.10000000149012E+00", " 0.20000000298023E+00", " 0.30000001192093E+00"};
  for (int step = 1; step <= 6; ++step) {
    char name[16];
    std::snprintf(name, sizeof name, "%08d.EG", step);
    const std::vector<std::string> lines = FileLines(dir / name);
    ASSERT_EQ(lines.size(), 7u) << name;
    EXPECT_EQ(lines[0], first_lines[step - 1]) << name;
    for (size_t n = 1; n <= 6; ++n) {
      const std::string& line = lines[n];
      ASSERT_EQ(line.size(), 181u) << line;
      EXPECT_EQ(line.substr(0, 5), "    " + std::to_string(n));
      for (size_t blank : {5, 27, 49, 71, 93, 115, 137, 159}) EXPECT_EQ(line[blank], ' ') << line;
      // An elastic body has neither potential nor psi.
      EXPECT_EQ(line.substr(93), "  0.00000000000000E+00  0.00000000000000E+00  0.00000000000000E+00"
                                 "  0.00000000000000E+00");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "00000007.EG"));
  // The pulled corner moves.
  EXPECT_GT(std::abs(ReadStepFile(dir.path(), 1).nodes.at(3)[0]), 0);

  // The refined mesh: mid-edge nodes 4, 5, 6 at the middles of the edges.
  EXPECT_EQ(FileLines(dir / "DATA21.TXT"),
            (std::vector<std::string>{"    6",
                                      " 0.00000000000000E+00  0.00000000000000E+00  0.00000000000000E+00 ",
                                      " 0.10000000000000E-02  0.00000000000000E+00  0.00000000000000E+00 ",
                                      " 0.00000000000000E+00  0.10000000000000E-02  0.00000000000000E+00 ",
                                      " 0.50000000000000E-03  0.00000000000000E+00  0.00000000000000E+00 ",
                                      " 0.50000000000000E-03  0.50000000000000E-03  0.00000000000000E+00 ",
                                      " 0.00000000000000E+00  0.50000000000000E-03  0.00000000000000E+00 "}));
  EXPECT_EQ(FileLines(dir / "DATA22.TXT"),
            (std::vector<std::string>{"    3", "    1    2    4    1", "    2    3    5    0", "    3    1    6    0"}));
  // The damping records as used: each region its own time constant.
  EXPECT_EQ(FileLines(dir / "DATA27.TXT"),
            (std::vector<std::string>{" 0.35000000000000E+01  0.10000000000000E-06 ", " 0.20000000000000E-05"}));
}

TEST(HarmonicFrame, IntervalsWithoutStepsOrOutputAreRefused) {
  struct Case {
    TestInterval interval;
    const char* message;
  };
  for (const Case& c : {Case{{0, 1, 100, 200}, "DATA18.TXT, line 4: interval 2 has no steps"},
                        Case{{3, 0, 100, 200}, "DATA18.TXT, line 4: interval 2 has the output step 0"}}) {
    TempDir dir;
    SolverInputModel m = OneTriangle();
    m.intervals = {TestInterval{1, 1, 50, 60}, c.interval};  // the second one's counts: line 4
    m.Write(dir.path());
    const ProgramResult run = RunSweep(kAcouplane, dir.path());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(CountStepFiles(dir.path()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "REZULT1.TXT"));
  }
}

TEST(HarmonicFrame, IntervalsAsTheyCome) {
  struct Case {
    const char* name;
    std::vector<TestInterval> intervals;
    std::vector<std::string> first_lines;  // of the step files written
  };
  const Case cases[] = {
      {"no interval: nothing solved", {}, {}},
      {"a negative step count solves nothing, the next interval follows",
       {{-2, 1, 100, 200}, {2, 1, 300, 500}},
       {" 0.30000000000000E+03", " 0.40000000000000E+03", " 0.50000000000000E+03"}},
      {"a negative output step counts as its magnitude",
       {{4, -2, 1000, 2000}},
       {" 0.10000000000000E+04", " 0.15000000000000E+04", " 0.20000000000000E+04"}},
      {"a shared end is solved and written twice",
       {{1, 1, 100, 200}, {1, 1, 200, 300}},
       {" 0.10000000000000E+03", " 0.20000000000000E+03", " 0.20000000000000E+03", " 0.30000000000000E+03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SolverInputModel m = OneTriangle();
    m.intervals = c.intervals;
    m.Write(dir.path());
    const ProgramResult run = RunSweep(kAcouplane, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    ASSERT_EQ(CountStepFiles(dir.path()), static_cast<int>(c.first_lines.size()));
    for (size_t k = 0; k < c.first_lines.size(); ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "%08d.EG", static_cast<int>(k + 1));
      EXPECT_EQ(FileLines(dir / name).at(0), c.first_lines[k]);
    }
    if (c.intervals.empty()) {
      EXPECT_EQ(FileLines(dir / "REZULT1.TXT").size(), 4u);
    }
  }
}

// A PZT-4 layer 1 mm thick under 1 mm of water, 4 mm wide: electrodes on its
// bottom (0 V) and on the interface with the water (100 V, + 20i V), a rho c
// boundary on top of the water, a roller under the layer. `water_first`
// numbers the water region 1 and the ceramic 2.
SolverInputModel LayerUnderWater(bool water_first, double tau) {
  TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  pzt.damping[0] = 50;
  pzt.damping[1] = 2e-9;
  pzt.damping[2] = tau;
  TestRegion water{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(1000, 1500, 1e-3)};
  water.damping[0] = 1000.0 * 1000.0;  // rho^2: the rho c boundary
  water.damping[1] = 1e-3 / (1000.0 * 1500 * 1500);
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, 4e-3, 2e-3, 8, 6, pzt);
  m.regions = water_first ? std::vector<TestRegion>{water, pzt} : std::vector<TestRegion>{pzt, water};
  const int pzt_number = water_first ? 2 : 1, water_number = water_first ? 1 : 2;
  solvers::testing::AssignRegions(m, [&](double, double y) { return y < 1e-3 ? pzt_number : water_number; });
  const int interface = solvers::testing::AddModelEdge(m, 2, 1, [](double, double y) { return std::fabs(y - 1e-3) < 1e-9; });
  auto& top = OneBased(m.model_edges, interface);
  top.phi_kind = 1;
  top.phi[0] = 100;
  top.phi_im[0] = 20;
  m.model_edges[0].phi_kind = 1;  // bottom
  m.model_edges[0].un_on = 1;
  m.model_edges[2].acoustic_kind = 2;  // top of the water
  m.intervals = {TestInterval{11, 1, 200e3, 420e3}};
  return m;
}

// The listing without its factorisation line, the one that carries times.
std::string ListingWithoutTimes(const TempDir& dir) {
  std::string kept;
  for (const std::string& line : FileLines(dir / "REZULT1.TXT"))
    if (line.rfind("Factorisation: ", 0) != 0) kept += line + "\n";
  return kept;
}

TEST(HarmonicFrame, ParallelSweepWritesWhatTheSerialOneWrites) {
  for (FactorEngine engine : kBothEngines) {
    SCOPED_TRACE(EngineName(engine));
    TempDir serial, parallel;
    LayerUnderWater(false, 1e-7).Write(serial.path());
    LayerUnderWater(false, 1e-7).Write(parallel.path());
    const ProgramResult one = RunSweep(kAcouplane, serial.path(), 1, engine);
    const ProgramResult four = RunSweep(kAcouplane, parallel.path(), 4, engine);
    ASSERT_EQ(one.exit_code, 0) << one.output;
    ASSERT_EQ(four.exit_code, 0) << four.output;
    EXPECT_EQ(one.output, four.output);
    ASSERT_EQ(CountStepFiles(serial.path()), 12);
    EXPECT_EQ(CountStepFiles(parallel.path()), 12);
    for (const auto& entry : std::filesystem::directory_iterator(serial.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "program_output.log" || name == "engine-settings.ini") continue;
      if (name == "REZULT1.TXT")
        EXPECT_EQ(ListingWithoutTimes(serial), ListingWithoutTimes(parallel));
      else
        EXPECT_EQ(serial.Read(name), parallel.Read(name)) << name;
    }
    EXPECT_NE(serial.Read("REZULT1.TXT").find(std::string("Factorisation: ") + EngineName(engine)),
              std::string::npos);
  }
}

TEST(HarmonicFrame, AutomaticEngineIsTheSameOnAnyNumberOfWorkers) {
  // Past a crossover set low, the layer's narrow envelope costs less per
  // frequency than MUMPS: the envelope engine serves the whole sweep on one
  // worker and on four alike, and MUMPS (in four processes) agrees with it
  // to rounding.
  TempDir serial, parallel, on_mumps, settings_folder;
  LayerUnderWater(false, 1e-7).Write(serial.path());
  LayerUnderWater(false, 1e-7).Write(parallel.path());
  LayerUnderWater(false, 1e-7).Write(on_mumps.path());
  const std::filesystem::path settings = settings_folder / "morvis.ini";
  SettingsStore store(settings);
  store.WriteString(kFactorisationKey, "Engine", "auto");
  store.WriteString(kFactorisationKey, "Crossover", "10");
  setenv("MORVIS_SETTINGS", settings.c_str(), 1);
  const ProgramResult one = RunSweep(kAcouplane, serial.path(), 1);
  const ProgramResult four = RunSweep(kAcouplane, parallel.path(), 4);
  unsetenv("MORVIS_SETTINGS");
  const ProgramResult mumps = RunSweep(kAcouplane, on_mumps.path(), 4, FactorEngine::kMumps);
  ASSERT_EQ(one.exit_code, 0) << one.output;
  ASSERT_EQ(four.exit_code, 0) << four.output;
  ASSERT_EQ(mumps.exit_code, 0) << mumps.output;
  for (const TempDir* run : {&serial, &parallel})
    EXPECT_NE(run->Read("REZULT1.TXT").find("Factorisation: envelope"), std::string::npos);
  for (const TempDir* run : {&serial, &parallel, &on_mumps})
    EXPECT_NE(run->Read("REZULT1.TXT").find(", 12 factorisations "), std::string::npos);
  EXPECT_NE(on_mumps.Read("REZULT1.TXT").find("Factorisation: MUMPS"), std::string::npos);
  ASSERT_EQ(CountStepFiles(parallel.path()), 12);
  for (int step = 1; step <= 12; ++step) {
    char name[16];
    std::snprintf(name, sizeof name, "%08d.EG", step);
    EXPECT_EQ(serial.Read(name), parallel.Read(name)) << name;
  }
  for (int step = 1; step <= 12; ++step) {
    const StepFile a = ReadStepFile(serial.path(), step), b = ReadStepFile(on_mumps.path(), step);
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (int kind = 0; kind < 4; ++kind) {
      double largest = 0, difference = 0;
      for (const auto& [node, values] : a.nodes) {
        largest = std::max(largest, std::abs(values[static_cast<size_t>(kind)]));
        difference = std::max(difference, std::abs(values[static_cast<size_t>(kind)] -
                                                    b.nodes.at(node)[static_cast<size_t>(kind)]));
      }
      EXPECT_LE(difference, 1e-9 * largest) << "step " << step << ", unknown " << kind;
    }
  }
}

TEST(HarmonicFrame, EachRegionKeepsItsOwnPotentialTimeConstant) {
  // The ceramic's time constant acts whether its region comes first or
  // last, and it shows in the displacements (w TAU is about 0.3 here; with
  // both faces at a given potential the field hardly depends on it).
  auto solve = [](bool water_first, double tau) {
    TempDir dir;
    SolverInputModel m = LayerUnderWater(water_first, tau);
    m.intervals = {TestInterval{1, 1, 300e3, 300e3}};
    m.Write(dir.path());
    const ProgramResult run = RunSweep(kAcouplane, dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return ReadStepFile(dir.path(), 1);
  };
  const StepFile ceramic_first = solve(false, 1.5e-7), water_first = solve(true, 1.5e-7), none = solve(false, 0);
  ASSERT_EQ(ceramic_first.nodes.size(), water_first.nodes.size());
  double largest = 0, difference = 0, change = 0;
  for (const auto& [node, values] : ceramic_first.nodes)
    for (int k = 0; k < 2; ++k) {
      largest = std::max(largest, std::abs(values[static_cast<size_t>(k)]));
      difference = std::max(difference, std::abs(values[static_cast<size_t>(k)] - water_first.nodes.at(node)[static_cast<size_t>(k)]));
      change = std::max(change, std::abs(values[static_cast<size_t>(k)] - none.nodes.at(node)[static_cast<size_t>(k)]));
    }
  EXPECT_LE(difference, 1e-10 * largest);
  EXPECT_GE(change, 1e-4 * largest);
}

}  // namespace
}  // namespace morvis::solvers::acoustic
