// Benchmark of a band walk (not a test): the modalaxi program in band mode on
// a PZT disc of revolution, r in [0, 10 mm], z in [0, 2.5 mm], both faces
// electroded at 0 V, the bottom on a roller; every natural frequency from 0
// to the band's top (800 kHz by default), EigenNum per pass (9 by default),
// convergence tolerance 1e-6 (morvis's default; --tolerance sets another).
//
// Prints, for the median of the runs: the wall and processor time of the
// whole program, the program's own account of its shifted factorisations
// and solves (the listing's factorisation line), the products with OP of
// every pass, and the frequencies found (Hz). With a file of reference
// frequencies (one value in Hz per line, such as this program writes with
// --write) it prints the largest relative difference from them.
//
// Usage: modal_band_benchmark [cells across the radius, default 99]
//        [runs, default 3] [top of the band in kHz, default 800]
//        [EigenNum, default 9] [--engine=auto|envelope|mumps]
//        [--reference=FILE] [--write=FILE] [--program=PATH] [--keep=FOLDER]
//        [--tolerance=TOL]
// (99 cells across and 24 through give 29 253 equations; --program runs
// another build of modalaxi, such as an earlier one, on the same disc;
// --keep copies the last run's folder there, inputs and outputs.)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/testing/solver_input_model.h"

namespace {

namespace fixtures = morvis::solvers::testing;
using morvis::solvers::bench::RunIn;
using morvis::solvers::bench::ScratchFolder;
using morvis::solvers::bench::Stopwatch;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The numbers after every occurrence of `label` in `text`.
std::vector<long long> CountsAfter(const std::string& text, const std::string& label) {
  std::vector<long long> counts;
  for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
    counts.push_back(std::atoll(text.c_str() + at + label.size()));
  return counts;
}

/// The line of `text` that starts with `prefix`, or empty.
std::string LineStarting(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(prefix, 0) == 0) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
  return {};
}

std::vector<double> ReadValues(const std::filesystem::path& path) {
  std::vector<double> values;
  std::ifstream in(path);
  std::string word;
  while (in >> word) {
    std::replace(word.begin(), word.end(), 'D', 'E');
    values.push_back(std::strtod(word.c_str(), nullptr));
  }
  return values;
}

struct Run {
  double seconds = 0, cpu = 0;
  std::string log, factorisation;
  std::vector<double> hertz;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> numbers;
  std::string engine = "auto", reference, write, keep, program = MODALAXI_PROGRAM;
  double tolerance = 1e-6;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--engine=", 0) == 0) engine = a.substr(9);
    else if (a.rfind("--reference=", 0) == 0) reference = a.substr(12);
    else if (a.rfind("--write=", 0) == 0) write = a.substr(8);
    else if (a.rfind("--program=", 0) == 0) program = a.substr(10);
    else if (a.rfind("--keep=", 0) == 0) keep = a.substr(7);
    else if (a.rfind("--tolerance=", 0) == 0) tolerance = std::atof(a.c_str() + 12);
    else numbers.push_back(a);
  }
  auto number = [&](size_t k, double fallback) { return k < numbers.size() ? std::atof(numbers[k].c_str()) : fallback; };
  const int across = std::max(4, static_cast<int>(number(0, 99)));
  const int runs = std::max(1, static_cast<int>(number(1, 3)));
  const double top_khz = number(2, 800);
  const int per_pass = static_cast<int>(number(3, 9));

  fixtures::SolverInputModel m = fixtures::RectangleModel(0, 0, 0.01, 0.0025, across, std::max(2, across / 4),
                                                          {fixtures::PiezoFlags(), 0, fixtures::Pzt4Material()});
  m.model_edges[0].un_on = 1;
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 1;
  const double two_pi = 2 * std::numbers::pi;

  ScratchFolder settings_folder("morvis_modal_band_settings");
  const std::string settings = (settings_folder.path() / "settings.ini").string();
  {
    std::ofstream ini(settings);
    ini << "[\\Software\\Halvik\\Morvis\\Factorization]\nEngine=" << engine << "\n";
  }

  std::vector<Run> done;
  int equations = 0;
  for (int r = 0; r < runs; ++r) {
    ScratchFolder folder("morvis_modal_band");
    m.Write(folder.path());
    fixtures::WriteEigenInput(folder.path(), {.task_type = 1, .max_iterations = 5000, .tolerance = tolerance,
                                              .count = per_pass, .w1 = 0.0, .w2 = two_pi * top_khz * 1e3});
    Stopwatch clock;
    Run run;
    const int code = RunIn(program, folder.path(), settings, run.cpu);
    run.seconds = clock.Lap();
    run.log = ReadAll(folder.path() / "run.log");
    if (code != 0) {
      std::fprintf(stderr, "%s ended with %d:\n%s\n", program.c_str(), code, run.log.c_str());
      return 1;
    }
    run.factorisation = LineStarting(ReadAll(folder.path() / "REZULT1.TXT"), "Factorisation:");
    for (double w : ReadValues(folder.path() / "DATA1000.TXT")) run.hertz.push_back(w / two_pi);
    if (FILE* f = std::fopen((folder.path() / "DATA100.TXT").c_str(), "r")) {
      if (std::fscanf(f, "%d", &equations) != 1) equations = 0;
      std::fclose(f);
    }
    done.push_back(std::move(run));
    if (!keep.empty()) {
      std::filesystem::remove_all(keep);
      std::filesystem::copy(folder.path(), keep, std::filesystem::copy_options::recursive);
    }
  }

  std::vector<size_t> order(done.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return done[a].seconds < done[b].seconds; });
  const Run& median = done[order[order.size() / 2]];
  std::vector<double> cpu;
  for (const Run& run : done) cpu.push_back(run.cpu);
  std::sort(cpu.begin(), cpu.end());

  std::printf("%s\n  %d equations, band 0 to %g kHz, EigenNum %d, tolerance %g, engine setting %s\n", program.c_str(),
              equations, top_khz, per_pass, tolerance, engine.c_str());
  std::printf("  whole run: median %.3f s of", median.seconds);
  for (size_t k : order) std::printf(" %.3f", done[k].seconds);
  std::printf(" s; processor time median %.3f s\n", cpu[cpu.size() / 2]);
  std::printf("  %s\n  OP*x per pass:", median.factorisation.c_str());
  for (long long c : CountsAfter(median.log, "The number of OP*x is")) std::printf(" %lld", c);
  std::printf("\n  %zu frequencies (Hz):", median.hertz.size());
  for (double f : median.hertz) std::printf(" %.6f", f);
  std::printf("\n");
  for (const Run& run : done)
    if (run.hertz != median.hertz) std::printf("  (another run gave other frequencies)\n");

  if (!write.empty()) {
    std::ofstream out(write);
    out.precision(17);
    for (double f : median.hertz) out << f << "\n";
  }
  if (!reference.empty()) {
    const std::vector<double> ref = ReadValues(reference);
    if (ref.size() != median.hertz.size()) {
      std::printf("  reference: %zu frequencies, this run %zu\n", ref.size(), median.hertz.size());
      return 1;
    }
    double worst = 0;
    for (size_t k = 0; k < ref.size(); ++k) worst = std::max(worst, std::fabs(median.hertz[k] - ref[k]) / ref[k]);
    std::printf("  largest relative difference from %s: %.3g\n", reference.c_str(), worst);
  }
  return 0;
}
