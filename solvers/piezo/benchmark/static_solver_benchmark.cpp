// Benchmark of a full static solve by piezoplane's driver on a 6-node PZT
// disk of about 1e4 and 1e5 unknowns (clamped lower rim at 0 V, upper rim at
// 100 V), with the time of every stage: read, refine, order, assemble,
// conditions, factor, solve, write. Every stage but the factorisation should
// grow about linearly with the model.
//
// Usage: piezo_static_benchmark [largest size: 1e4 | 1e5]
#include <cstdio>
#include <cstdlib>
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
