// Benchmark of acouaxi's frequency sweep: a PZT-4 disc 40 mm across and 2 mm
// thick under a water column, about 1e5 unknowns (the column's potential and
// the disc's u, v, fi), driven by 100 V, 64 frequencies from 80 kHz by 1 kHz.
// Runs the sweep without frequencies (the fixed stage: input, refinement,
// ordering, assembly), then with all 64 frequencies on one thread and on
// `threads` threads, and prints the time per frequency and the speed-up of
// the sweep itself against one thread. The engine is the user's setting
// (automatic: chosen for the whole sweep, see sweep_plan.h);
// MORVIS_SETTINGS=file with [...Factorization] Engine=envelope or
// Engine=mumps forces one. Workers are threads on the envelope engine and
// processes on MUMPS. On a shared machine the cores on offer (measured by
// spinning threads before and after) bound what any sweep can reach.
//
// Usage: harmonic_sweep_benchmark [workers (default: all cores)] [rows of
//        cells in the column (default 1200: about 1e5 unknowns)] [columns
//        (default 20: the disc's radius in mm; the envelope's band grows with
//        them)] [frequencies (default 64)] [folder: the files of both sweeps
//        are kept there, in 1/ and N/, to be compared byte for byte]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "platform/processor_count.h"
#include "solvers/acoustic/harmonic_driver.h"
#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/testing/solver_input_model.h"

namespace {

using morvis::solvers::OneBased;
using morvis::solvers::bench::ListingLine;
using morvis::solvers::bench::MemoryInUseMiB;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::Stopwatch;
namespace fixtures = morvis::solvers::testing;
namespace acoustic = morvis::solvers::acoustic;

struct Size {
  int rows, columns, frequencies;
};

fixtures::SolverInputModel DiscUnderWater(const Size& size, bool sweep) {
  const int rows = size.rows;
  const double height = 2e-4 * rows;  // cells 0.2 mm high: the disc is ten rows
  fixtures::TestRegion pzt{fixtures::PiezoFlags(), 0, fixtures::Pzt4Material()};
  fixtures::TestRegion water{fixtures::AcousticFlags(), 0, fixtures::AcousticMaterial(1000, 1500, 1e-3)};
  water.damping[0] = 1e6;
  water.damping[1] = 1e-3 / (1000.0 * 1500 * 1500);
  fixtures::SolverInputModel m = fixtures::RectangleModel(0, 0, 1e-3 * size.columns, height, size.columns, rows, pzt);
  m.regions = {pzt, water};
  fixtures::AssignRegions(m, [](double, double y) { return y < 2e-3 ? 1 : 2; });
  const int face = fixtures::AddModelEdge(m, 1, 2, [](double, double y) { return std::abs(y - 2e-3) < 1e-9; });
  OneBased(m.model_edges, face).phi_kind = 1;
  OneBased(m.model_edges, face).phi[0] = 100;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[0].un_on = 1;
  m.model_edges[2].acoustic_kind = 2;
  const int steps = size.frequencies - 1;
  if (sweep) m.intervals = {fixtures::TestInterval{steps, 1, 80e3, 80e3 + 1e3 * steps}};
  return m;
}

// Processor seconds and page faults of this process so far (all threads,
// user and system) and of its ended worker processes.
struct Usage {
  double seconds = 0;
  double faults = 0;
};
Usage UsageSoFar() {
  Usage total;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    total.seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    total.faults += static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  }
  return total;
}
double ProcessorSeconds() { return UsageSoFar().seconds; }

// The cores the machine gives this process now when it asks for `threads`:
// as many threads spin for a second, and their processor time is measured.
// On a machine shared with others' work (whose share the scheduler keeps
// per session) it is well below `threads`, and no sweep can do better.
double CoresOnOffer(int threads) {
  const double before = ProcessorSeconds();
  Stopwatch clock;
  std::vector<std::thread> spinners;
  for (int t = 0; t < threads; ++t)
    spinners.emplace_back([] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      volatile unsigned long spins = 0;
      while (std::chrono::steady_clock::now() < end) spins = spins + 1;
    });
  for (std::thread& s : spinners) s.join();
  return (ProcessorSeconds() - before) / clock.Lap();
}

struct Times {
  double wall, processor, faults;
};

Times Run(const Size& size, bool sweep, int threads, bool show_sizes, const char* keep = nullptr) {
  ScratchFolder folder("morvis_harmonic_benchmark");
  DiscUnderWater(size, sweep).Write(folder.path());
  setenv("MORVIS_SWEEP_THREADS", std::to_string(threads).c_str(), 1);
  std::ofstream quiet("/dev/null");
  std::streambuf* progress = std::cout.rdbuf(quiet.rdbuf());  // the sweep's progress lines
  Stopwatch clock;
  const Usage before = UsageSoFar();
  acoustic::RunHarmonic(folder.path(), acoustic::kAxisymmetricBuild);
  const Usage after = UsageSoFar();
  const Times seconds{clock.Lap(), after.seconds - before.seconds, after.faults - before.faults};
  std::cout.rdbuf(progress);
  if (show_sizes)
    std::printf("%s\n%s\nmemory in use after the run: %.0f MiB\n", ListingLine(folder.path(), "ENVSZE=").c_str(),
                ListingLine(folder.path(), "CHADJ").c_str(), MemoryInUseMiB());
  if (sweep) std::printf("%d thread(s): %s\n", threads, ListingLine(folder.path(), "Factorisation:").c_str());
  if (keep) {
    const std::filesystem::path copy = std::filesystem::path(keep) / std::to_string(threads);
    std::filesystem::create_directories(copy);
    std::filesystem::copy(folder.path(), copy, std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : morvis::AllowedProcessors();
  const Size size{argc > 2 ? std::atoi(argv[2]) : 1200, argc > 3 ? std::atoi(argv[3]) : 20,
                  argc > 4 ? std::atoi(argv[4]) : 64};
  if (threads < 1 || size.rows < 10 || size.columns < 1 || size.frequencies < 2) {
    std::fprintf(stderr, "usage: harmonic_sweep_benchmark [threads] [rows >= 10] [columns] [frequencies >= 2]\n");
    return 1;
  }
  const char* keep = argc > 5 ? argv[5] : nullptr;
  const int frequencies = size.frequencies;
  const Times fixed = Run(size, false, 1, true);
  std::printf("fixed stage (input, refinement, ordering, assembly): %.2f s\n", fixed.wall);
  const double offered_before = CoresOnOffer(threads);
  const Times one = Run(size, true, 1, false, keep), many = Run(size, true, threads, false, keep);
  const double offered_after = CoresOnOffer(threads);
  const double serial = one.wall - fixed.wall, parallel = many.wall - fixed.wall;
  std::printf("sweep of %d frequencies on 1 worker: %.2f s, %.3f s per frequency (processor %.2f s)\n",
              frequencies, serial, serial / frequencies, one.processor - fixed.processor);
  std::printf("sweep of %d frequencies on %d workers: %.2f s, %.3f s per frequency (processor %.2f s: %.1f cores "
              "busy)\n",
              frequencies, threads, parallel, parallel / frequencies, many.processor - fixed.processor,
              (many.processor - fixed.processor) / parallel);
  std::printf("speed-up %.2f on %d workers (%.2f of the workers; goal 0.7)\n", serial / parallel, threads,
              serial / parallel / threads);
  std::printf("cores on offer to %d spinning threads: %.1f before, %.1f after; processor time per frequency "
              "%.3f s on one worker, %.3f s on %d\n",
              threads, offered_before, offered_after, (one.processor - fixed.processor) / frequencies,
              (many.processor - fixed.processor) / frequencies, threads);
  std::printf("page faults per frequency (all processes): %.0f on one worker, %.0f on %d\n",
              (one.faults - fixed.faults) / frequencies, (many.faults - fixed.faults) / frequencies, threads);
  return 0;
}
