// Benchmark of a full static solve by piezoplane's driver on a 6-node PZT
// disk (clamped lower rim at 0 V, upper rim at 100 V) of about 1e4 to 1e6
// unknowns, on each factorisation engine: the time and the peak memory of
// every stage (read, refine, order, assemble, conditions, factor, solve,
// write), the whole solve, and MUMPS's own analysis, factorisation and solve
// from the listing; beside the wall times, the CPU time of each stage (a
// steadier figure on a loaded machine) and the whole solve's CPU time over
// that of the factor and solve stages.
//
// Each case runs in a process of its own, so that its peak memory is its own;
// the peak of a stage is the process's high-water mark over that stage
// (reset at the start of each stage through /proc/self/clear_refs).
//
// Usage: piezo_static_benchmark [largest size, e.g. 3e5, or =size for that
//        size alone] [engines] [runs]
//   engines: a comma-separated list of envelope, mumps, auto, and mumps:ORDER
//   (ORDER scotch, pord, amd, amf, qamd); default envelope,mumps,auto. The
//   envelope engine is left out above 3e5 unknowns (it would need some 10 GB
//   and many minutes at 1e6) unless it is named in the list.
//   runs: each case this many times (default 3); the run of the median whole
//   solve is printed, with the other runs' whole solves.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

using morvis::solvers::bench::CpuStopwatch;
using morvis::solvers::bench::MemoryInUseMiB;
using morvis::solvers::bench::PeakMiB;
using morvis::solvers::bench::ResetPeak;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::SplitList;
using morvis::solvers::bench::Stopwatch;
namespace fixtures = morvis::solvers::testing;

/// The listing's "Factorisation: ..." line.
std::string FactorisationLine(const std::filesystem::path& folder) {
  std::ifstream listing(folder / "REZULT1.TXT");
  for (std::string line; std::getline(listing, line);)
    if (line.rfind("Factorisation: ", 0) == 0) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
  return "";
}

/// Sum of the seconds the factorisation line gives (analysis, factorisation, solve).
double EngineSeconds(const std::string& line) {
  double total = 0;
  std::istringstream words(line);
  std::string previous, word;
  while (words >> word) {
    if (word == "s" || word == "s,") total += std::atof(previous.c_str());
    previous = word;
  }
  return total;
}

/// One run in a child process: the disk in `input`, copied, solved with
/// `engine`; its report goes to `report` and its whole solve's seconds are
/// the report's first line.
void RunOnce(const std::filesystem::path& input, const std::string& engine, const std::filesystem::path& report) {
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return;
  }
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::ofstream out(report, std::ios::app);
      out << "  " << engine << " failed\n";
    }
    return;
  }
  if (!std::freopen(report.c_str(), "w", stdout)) _exit(2);
  ScratchFolder folder("morvis_static_case");
  for (const auto& entry : std::filesystem::directory_iterator(input))
    std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
  morvis::SetSettingsFile(folder.path() / "settings.ini");
  const std::string name = engine.substr(0, engine.find(':'));
  morvis::Settings().WriteString(morvis::solvers::kFactorisationKey, "Engine", name == "auto" ? "auto" : name);
  if (engine.find(':') != std::string::npos)
    morvis::Settings().WriteString(morvis::solvers::kFactorisationKey, "Ordering", engine.substr(engine.find(':') + 1));

  std::vector<std::string> stages;
  std::vector<double> seconds, cpu, peaks, in_use;
  const double start_in_use = MemoryInUseMiB();
  ResetPeak();
  Stopwatch clock;
  CpuStopwatch cpu_clock;
  try {
    morvis::solvers::piezo::RunPiezoplane(folder.path(), [&](const char* stage) {
      stages.emplace_back(stage);
      seconds.push_back(clock.Lap());
      cpu.push_back(cpu_clock.Lap());
      peaks.push_back(PeakMiB());
      in_use.push_back(MemoryInUseMiB());
      ResetPeak();
      clock.Lap();  // the memory probes are not the stage's
      cpu_clock.Lap();
    });
  } catch (const std::exception& e) {
    std::printf("0\n  %-14s failed: %s\n", engine.c_str(), e.what());
    std::fprintf(stderr, "%s failed: %s\n", engine.c_str(), e.what());
    std::fflush(stdout);
    _exit(1);
  }
  double total = 0, total_cpu = 0, engine_cpu = 0, peak = 0;
  for (size_t k = 0; k < stages.size(); ++k) {
    total += seconds[k];
    total_cpu += cpu[k];
    if (stages[k] == "factor" || stages[k] == "solve") engine_cpu += cpu[k];
    peak = std::max(peak, peaks[k]);
  }
  const std::string line = FactorisationLine(folder.path());
  std::printf("%.6f\n", total);
  std::printf("  %-14s whole solve %8.3f s (CPU %8.3f s), peak %7.0f MiB (at start %4.0f MiB)\n", engine.c_str(), total,
              total_cpu, peak, start_in_use);
  for (size_t k = 0; k < stages.size(); ++k)
    std::printf("    %-12s %9.3f s  CPU %8.3f s   peak %7.0f MiB   after %7.0f MiB\n", stages[k].c_str(), seconds[k],
                cpu[k], peaks[k], in_use[k]);
  const double engine_seconds = EngineSeconds(line);
  std::printf("    %s\n    whole solve / the engine's own analysis + factorisation + solve: %.2f\n", line.c_str(),
              engine_seconds > 0 ? total / engine_seconds : 0.0);
  // The factor and solve stages are the engine's calls but for the scaling
  // around them, so their CPU time stands for the engine's.
  std::printf("    CPU: whole solve / the factor and solve stages: %.2f\n",
              engine_cpu > 0 ? total_cpu / engine_cpu : 0.0);
  std::fflush(stdout);
  _exit(0);
}

/// `runs` runs of one case: prints the report of the median one and the
/// whole solves of all.
void RunCase(const std::filesystem::path& input, const std::string& engine, int runs) {
  std::vector<std::pair<double, std::string>> reports;
  for (int r = 0; r < runs; ++r) {
    const std::filesystem::path file = input.parent_path() / ("morvis_case_" + std::to_string(::getpid()) + ".txt");
    RunOnce(input, engine, file);
    std::ifstream in(file);
    std::string first, rest, line;
    std::getline(in, first);
    while (std::getline(in, line)) rest += line + "\n";
    std::filesystem::remove(file);
    reports.emplace_back(std::atof(first.c_str()), rest.empty() ? first + "\n" : rest);
  }
  std::sort(reports.begin(), reports.end());
  std::fputs(reports[reports.size() / 2].second.c_str(), stdout);
  if (runs > 1) {
    std::printf("    whole solves of the %d runs:", runs);
    for (const auto& r : reports) std::printf(" %.3f", r.first);
    std::printf(" s\n");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool alone = argc > 1 && argv[1][0] == '=';
  const double largest = argc > 1 ? std::atof(argv[1] + (alone ? 1 : 0)) : 3e5;
  const bool engines_named = argc > 2;
  const std::vector<std::string> engines = SplitList(engines_named ? argv[2] : "envelope,mumps,auto");
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  // Rings of the disk (ring k has 6k vertices) for about 1e4 .. 1e6 unknowns.
  const std::pair<int, double> sizes[] = {{17, 1e4}, {29, 3e4}, {37, 5e4}, {53, 1e5}, {92, 3e5}, {167, 1e6}};
  try {
    for (const auto& [rings, unknowns] : sizes) {
      if (unknowns > largest * 1.01) break;
      if (alone && unknowns < largest * 0.99) continue;
      ScratchFolder input("morvis_static_input");
      fixtures::TestRegion pzt{fixtures::PiezoFlags(), 0.0, fixtures::Pzt4Material()};
      fixtures::SolverInputModel m = fixtures::DiskModel(0.01, rings, pzt);
      m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;
      m.model_edges[0].phi_kind = 1;
      m.model_edges[1].phi_kind = 1;
      m.model_edges[1].phi[0] = m.model_edges[1].phi[1] = 100;
      m.Write(input.path());
      std::printf("\n%d rings, %zu vertices, %zu triangles (about %.0e unknowns)\n", rings, m.vertices.size(),
                  m.triangles.size(), unknowns);
      std::fflush(stdout);
      for (const std::string& engine : engines) {
        if (engine == "envelope" && unknowns > 3.1e5 && !engines_named) continue;
        RunCase(input.path(), engine, runs);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
