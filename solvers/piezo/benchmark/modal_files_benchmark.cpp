// Benchmark of a whole natural-frequency run (not a test): the modalaxi
// program on a PZT disc of revolution, r in [0, 10 mm], z in [0, 2.5 mm],
// both faces electroded at 0 V, the bottom on a roller; six modes nearest
// to 0 (one pass, LM). Prints the median wall time of the program and the
// size of its internal block files DATA100.TXT to DATA116.TXT, which it
// writes in the run.
//
// Usage: modal_files_benchmark [cells across the radius, default 100]
//        [runs, default 3] [program, default the modalaxi of this build]
// (100 cells across and 25 through give about 31 000 equations).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/testing/solver_input_model.h"

namespace {

namespace fixtures = morvis::solvers::testing;
using morvis::solvers::bench::RunIn;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::Stopwatch;

}  // namespace

int main(int argc, char** argv) {
  const int across = argc > 1 ? std::max(4, std::atoi(argv[1])) : 100;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string program = argc > 3 ? argv[3] : MODALAXI_PROGRAM;

  fixtures::SolverInputModel m = fixtures::RectangleModel(0, 0, 0.01, 0.0025, across, std::max(2, across / 4),
                                                          {fixtures::PiezoFlags(), 0, fixtures::Pzt4Material()});
  m.model_edges[0].un_on = 1;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 1;
  std::vector<double> seconds, cpu;
  long long block_bytes = 0;
  int equations = 0;
  for (int r = 0; r < runs; ++r) {
    ScratchFolder folder("morvis_modal_case");
    m.Write(folder.path());
    fixtures::WriteEigenInput(folder.path(), {.max_iterations = 5000, .shift = 0.0, .count = 6});
    Stopwatch clock;
    double cpu_seconds = 0;
    const int code = RunIn(program, folder.path(), "", cpu_seconds);
    seconds.push_back(clock.Lap());
    cpu.push_back(cpu_seconds);
    if (code != 0) {
      std::fprintf(stderr, "%s ended with %d; see its output in a run of its own\n", program.c_str(), code);
      return 1;
    }
    block_bytes = 0;
    for (int k = 100; k <= 116; ++k) {
      std::error_code error;
      const auto size = std::filesystem::file_size(folder.path() / ("DATA" + std::to_string(k) + ".TXT"), error);
      if (!error) block_bytes += static_cast<long long>(size);
    }
    if (FILE* f = std::fopen((folder.path() / "DATA100.TXT").c_str(), "r")) {
      if (std::fscanf(f, "%d", &equations) != 1) equations = 0;
      std::fclose(f);
    }
  }
  std::sort(seconds.begin(), seconds.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%s\n  %d equations, block files DATA100-116: %.1f MB\n  whole run: median %.3f s of", program.c_str(),
              equations, static_cast<double>(block_bytes) / 1e6, seconds[seconds.size() / 2]);
  for (double s : seconds) std::printf(" %.3f", s);
  std::printf(" s\n  processor time (user + system): median %.3f s\n", cpu[cpu.size() / 2]);
  return 0;
}
