// Benchmark of a full static solve by piezoplane's driver on a 6-node PZT
// disk of about 1e4 and 1e5 unknowns (clamped lower rim at 0 V, upper rim at
// 100 V), with the time of every stage: read, refine, order, assemble,
// conditions, factor, solve, write. Every stage but the factorisation should
// grow about linearly with the model.
//
// The assembly's own work is linear (one element matrix and its additions per
// triangle), but its stage also allocates the envelope and fills it with
// zeros, and the envelope of a 2-D mesh in RCM order grows faster than the
// mesh (about as n^1.5: every row is about as long as the ordering's front).
// On the large disk that fill, the first touch of some 460 MiB, is almost all
// of the stage. So the benchmark reports the envelope's size, the assembly's
// time per envelope entry (about constant from size to size), and the time
// of a zero fill of a fresh array of that size on its own.
//
// Usage: piezo_static_benchmark [largest size: 1e4 | 1e5]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/piezo/static_driver.h"

namespace {

using morvis::solvers::bench::MemoryInUseMiB;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::Stopwatch;
namespace fixtures = morvis::solvers::testing;

// ENVSZE, the envelope's entries, from the solver's listing; 0 when absent.
long long EnvelopeEntries(const std::filesystem::path& folder) {
  std::ifstream listing(folder / "REZULT1.TXT");
  const std::string key = "ENVSZE=";
  for (std::string line; std::getline(listing, line);)
    if (const size_t at = line.find(key); at != std::string::npos) return std::atoll(line.c_str() + at + key.size());
  return 0;
}

// Seconds to allocate `entries` zeros in fresh memory, as the envelope is.
double ZeroFillSeconds(long long entries) {
  Stopwatch clock;
  std::vector<double> fresh(static_cast<size_t>(entries), 0.0);
  const double seconds = clock.Lap();
  volatile double keep = fresh.empty() ? 0.0 : fresh.back();  // the fill must not be optimised away
  (void)keep;
  return seconds;
}

void Run(int rings) {
  ScratchFolder folder("morvis_static_benchmark");
  fixtures::TestRegion pzt{fixtures::PiezoFlags(), 0.0, fixtures::Pzt4Material()};
  fixtures::SolverInputModel m = fixtures::DiskModel(0.01, rings, pzt);
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[1].phi_kind = 1;
  m.model_edges[1].phi[0] = m.model_edges[1].phi[1] = 100;
  m.Write(folder.path());

  std::vector<std::pair<std::string, double>> stages;
  std::vector<double> memory;
  Stopwatch clock;
  morvis::solvers::piezo::RunPiezoplane(folder.path(), [&](const char* stage) {
    stages.emplace_back(stage, clock.Lap());
    memory.push_back(MemoryInUseMiB());
  });
  double total = 0;
  for (const auto& s : stages) total += s.second;
  std::printf("\n%d rings, %zu vertices: full static solve %.3f s\n", rings, m.vertices.size(), total);
  for (size_t k = 0; k < stages.size(); ++k)
    std::printf("  %-12s %9.3f s   in use %6.0f MiB\n", stages[k].first.c_str(), stages[k].second, memory[k]);
  const long long entries = EnvelopeEntries(folder.path());
  for (size_t k = 0; k < stages.size(); ++k) {
    if (stages[k].first != "assemble" || entries <= 0) continue;
    std::printf("  envelope %lld entries (%.0f MiB): assembly %.1f ns per entry;", entries,
                static_cast<double>(entries) * 8.0 / 1048576.0, stages[k].second * 1e9 / static_cast<double>(entries));
    std::printf(" a zero fill of that size alone %.3f s\n", ZeroFillSeconds(entries));
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("OPENBLAS_NUM_THREADS", "1", 1);  // nothing here calls BLAS; keep it so
  const double largest = argc > 1 ? std::atof(argv[1]) : 1e5;
  try {
    for (auto [rings, unknowns] : {std::pair{17, 1e4}, std::pair{53, 1e5}}) {
      if (unknowns > largest * 1.01) break;
      Run(rings);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
