// Benchmark of tranplane's time loop (not a test): a steel bar clamped at
// its left end and pulled at its right end, cut into rows x 5 rows cells of
// two 6-node triangles (default 50 x 250 cells: 101 202 unknowns), 1000 steps
// in three intervals: 400 and 400 steps of 1 us, then 200 of 0.5 us. The
// effective matrix is factorised once per step size, so twice in all; the
// run stops with an error if the listing shows another count.
//
// Runs the whole program (input, refinement, ordering, assembly, time loop,
// step files at the end of each interval) twice: once for a single step,
// once for the 1000 steps, and prints the listing's factorisation line of
// each. The time per step is the difference of the two runs less the second
// run's extra factorisation, over the 999 extra steps; it is set against
// the time of one factorisation. The engine is the user's setting
// (automatic: the one of less expected work for the run, as the printed
// listing line says); MORVIS_SETTINGS=file with [...Factorization]
// Engine=envelope or Engine=mumps forces one.
//
// Usage: transient_step_benchmark [rows of cells (default 50)] [--keep=FOLDER]
// --keep runs the 1000 steps in FOLDER and leaves its files there (to compare
// the step files of two builds byte for byte).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/transient_driver.h"

namespace {

using morvis::solvers::bench::ListingLine;
using morvis::solvers::bench::PeakMiB;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::Stopwatch;
namespace fixtures = morvis::solvers::testing;
namespace transient = morvis::solvers::transient;

fixtures::SolverInputModel ClampedBar(int rows) {
  const fixtures::TestRegion steel{fixtures::ElasticFlags(), 0, fixtures::IsotropicMaterial(2e11, 0.3, 7800)};
  const double cell = 0.01;
  fixtures::SolverInputModel m = fixtures::RectangleModel(0, 0, 5 * rows * cell, rows * cell, 5 * rows, rows, steel);
  m.model_edges[3].un_on = m.model_edges[3].ut_on = 1;
  m.model_edges[1].sigma_n_kind = 1;
  m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = 1e6;
  return m;
}

// What one run's listing says of its factorisations.
struct Run {
  double seconds = 0;
  std::string line;
  int factorisations = 0, solves = 0;
  double analyse_seconds = 0, factorise_seconds = 0, solve_seconds = 0;
};

// "analysis 0.210 s, 2 factorisations 3.064 s, 1000 solves 12.345 s"
void ReadFigures(Run& run) {
  std::smatch m;
  if (std::regex_search(run.line, m, std::regex("analysis ([0-9.]+) s"))) run.analyse_seconds = std::stod(m[1]);
  if (std::regex_search(run.line, m, std::regex("([0-9]+) factorisations? ([0-9.]+) s"))) {
    run.factorisations = std::stoi(m[1]);
    run.factorise_seconds = std::stod(m[2]);
  }
  if (std::regex_search(run.line, m, std::regex("([0-9]+) solves? ([0-9.]+) s"))) {
    run.solves = std::stoi(m[1]);
    run.solve_seconds = std::stod(m[2]);
  }
}

Run RunSteps(const fixtures::SolverInputModel& model, const std::vector<fixtures::TestTimeInterval>& intervals,
             const std::string& keep = "") {
  ScratchFolder scratch("morvis_transient_benchmark");
  const std::filesystem::path path = keep.empty() ? scratch.path() : std::filesystem::path(keep);
  std::filesystem::create_directories(path);
  model.Write(path);
  fixtures::WriteTimeIntervals(path, intervals);
  std::ofstream quiet("/dev/null");
  std::streambuf* progress = std::cout.rdbuf(quiet.rdbuf());  // the run's step lines
  Stopwatch clock;
  transient::RunTransient(path, transient::kPlaneBuild);
  Run run;
  run.seconds = clock.Lap();
  std::cout.rdbuf(progress);
  run.line = ListingLine(path, "Factorisation:");
  ReadFigures(run);
  static bool sizes_shown = false;
  if (!sizes_shown) {
    std::printf("%s\n", ListingLine(path, "ENVSZE=").c_str());
    sizes_shown = true;
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 50;
  std::string keep;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg.rfind("--keep=", 0) == 0)
      keep = arg.substr(7);
    else
      rows = std::atoi(argv[a]);
  }
  if (rows < 1) {
    std::fprintf(stderr, "usage: transient_step_benchmark [rows of cells >= 1] [--keep=FOLDER]\n");
    return 1;
  }
  const fixtures::SolverInputModel model = ClampedBar(rows);
  const double dt = 1e-6;
  const Run single = RunSteps(model, {{1, 1, 0, dt}});
  std::printf("1 step:     %.2f s in all; %s\n", single.seconds, single.line.c_str());
  const Run steps = RunSteps(model, {{400, 400, 0, 400 * dt}, {400, 400, 400 * dt, 800 * dt},
                                     {200, 200, 800 * dt, 900 * dt}},
                            keep);
  std::printf("1000 steps: %.2f s in all; %s\n", steps.seconds, steps.line.c_str());
  std::printf("peak memory: %.0f MiB\n", PeakMiB());

  const double one_factorisation = single.analyse_seconds + single.factorise_seconds;
  const double extra_factorisations = steps.analyse_seconds + steps.factorise_seconds - one_factorisation;
  const double per_step = (steps.seconds - single.seconds - extra_factorisations) / 999;
  const double solve_per_step = steps.solves > 0 ? steps.solve_seconds / steps.solves : 0;
  std::printf("one factorisation (with its analysis): %.3f s\n", one_factorisation);
  std::printf("per step: %.4f s (solve %.4f s, right-hand side and the rest %.4f s): %.1f steps cost one "
              "factorisation\n",
              per_step, solve_per_step, per_step - solve_per_step, one_factorisation / per_step);
  std::printf("factorisations for 3 intervals of 2 step sizes: %d\n", steps.factorisations);
  if (steps.factorisations != 2 || single.factorisations != 1) {
    std::fprintf(stderr, "the effective matrix must be factorised once per step size\n");
    return 2;
  }
  return 0;
}
