// Benchmark of a floating electrode against a fixed potential (not a test):
// piezoaxi's driver on a thin PZT disc, r in [0, 10 mm], z in [0, 1 mm],
// bottom grounded on a roller, the top face either a floating electrode
// carrying 1e-9 C or held at the potential that charge gave it. Both runs
// solve the same field, so their potentials must agree node by node; the
// floating one must cost about what the fixed one costs, on each engine.
//
// Usage: piezo_electrode_benchmark [cells across the radius, default 200]
//        [engines, default envelope,mumps] [runs, default 3]
// (200 cells across and 38 through give about 94 000 equations). Prints the
// median whole solve of each run kind, the envelope size from the listing,
// and the largest difference of the two potential fields relative to the
// largest potential.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/piezo/static_driver.h"

namespace {

namespace fixtures = morvis::solvers::testing;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::SplitList;
using morvis::solvers::bench::Stopwatch;

constexpr double kRadius = 0.01, kThickness = 0.001, kCharge = 1e-9;

fixtures::SolverInputModel Disc(int across, bool floating, double top_potential) {
  const int through = std::max(2, across * 19 / 100);
  fixtures::SolverInputModel m = fixtures::RectangleModel(
      0, 0, kRadius, kThickness, across, through, {fixtures::PiezoFlags(), 0, fixtures::Pzt4Material()});
  m.model_edges[0].un_on = 1;  // bottom: roller at 0 V
  m.model_edges[0].phi_kind = 1;
  fixtures::TestModelEdge& top = m.model_edges[2];
  top.phi_kind = floating ? 2 : 1;
  top.contact_group = floating ? 1 : 0;
  top.phi[0] = top.phi[1] = floating ? kCharge : top_potential;
  return m;
}

/// The potentials of DEFORM.TXT, node by node.
std::vector<double> Potentials(const std::filesystem::path& folder) {
  std::ifstream in(folder / "DEFORM.TXT");
  std::vector<double> fi;
  int node = 0;
  double u = 0, v = 0, f = 0;
  while (in >> node >> u >> v >> f) fi.push_back(f);
  return fi;
}

/// The envelope's size after the conditions, from the listing.
std::string EnvelopeSize(const std::filesystem::path& folder) {
  std::ifstream in(folder / "REZULT1.TXT");
  const std::string key = "XENVS(NEQNS+1)=";
  for (std::string line; std::getline(in, line);)
    if (const size_t at = line.find(key); at != std::string::npos) {
      std::istringstream rest(line.substr(at + key.size()));
      long long entries = 0;
      rest >> entries;
      return "envelope " + std::to_string(entries - 1) + " entries";
    }
  return "";
}

struct Run {
  double seconds = 0;
  std::vector<double> potentials;
  std::string envelope;
};

Run Solve(const fixtures::SolverInputModel& model, const std::string& engine) {
  ScratchFolder folder("morvis_electrode_case");
  model.Write(folder.path());
  morvis::SetSettingsFile(folder.path() / "settings.ini");
  morvis::Settings().WriteString(morvis::solvers::kFactorisationKey, "Engine", engine);
  Stopwatch clock;
  morvis::solvers::piezo::RunPiezoaxi(folder.path());
  Run run;
  run.seconds = clock.Lap();
  run.potentials = Potentials(folder.path());
  run.envelope = EnvelopeSize(folder.path());
  morvis::SetSettingsFile({});
  return run;
}

/// The median run of `runs`.
Run Median(const fixtures::SolverInputModel& model, const std::string& engine, int runs) {
  std::vector<Run> all;
  for (int r = 0; r < runs; ++r) all.push_back(Solve(model, engine));
  std::sort(all.begin(), all.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
  return all[all.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int across = argc > 1 ? std::max(4, std::atoi(argv[1])) : 200;
  const std::vector<std::string> engines = SplitList(argc > 2 ? argv[2] : "envelope,mumps");
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  try {
    for (const std::string& engine : engines) {
      const Run floating = Median(Disc(across, true, 0), engine, runs);
      if (floating.potentials.empty()) throw std::runtime_error("no DEFORM.TXT");
      const double top = floating.potentials[2];  // vertex 3: the upper outer corner
      const Run fixed = Median(Disc(across, false, top), engine, runs);
      double largest = 0, difference = 0;
      for (size_t n = 0; n < fixed.potentials.size(); ++n) {
        largest = std::max(largest, std::fabs(fixed.potentials[n]));
        difference = std::max(difference, std::fabs(fixed.potentials[n] - floating.potentials[n]));
      }
      std::printf("%s, %zu nodes, top electrode at %.9g V for %.3g C\n", engine.c_str(), fixed.potentials.size(),
                  top, kCharge);
      std::printf("  fixed potential     %8.3f s   %s\n", fixed.seconds, fixed.envelope.c_str());
      std::printf("  floating electrode  %8.3f s   %s\n", floating.seconds, floating.envelope.c_str());
      std::printf("  floating / fixed %.2f; largest potential difference %.2e of %.6g V\n",
                  floating.seconds / fixed.seconds, largest > 0 ? difference / largest : difference, largest);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
