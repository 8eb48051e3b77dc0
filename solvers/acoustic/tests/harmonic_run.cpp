/*
 * Launches a solver program with a chosen thread count and reads the numbered step files in its
 * folder back into a frequency and complex values per node. Reading and counting share one file
 * name builder, so they agree on the numbering.
 */
#include "solvers/acoustic/tests/harmonic_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace morvis::solvers::acoustic::testing {
namespace {

std::filesystem::path StepPath(const std::filesystem::path& folder, int step) {
  char name[32];
  std::snprintf(name, sizeof name, "%08d.EG", step);
  return folder / name;
}

}  // namespace

ProgramResult RunSweep(const char* program, const std::filesystem::path& folder, int threads,
                       std::optional<FactorEngine> engine) {
  setenv("MORVIS_SWEEP_THREADS", std::to_string(threads).c_str(), 1);
  ProgramResult result = ::morvis::solvers::testing::RunProgram(program, folder, engine);
  // The environment is process-wide: removing the variable keeps this thread count out of later
  // launches, and a value set before the call is not restored.
  unsetenv("MORVIS_SWEEP_THREADS");
  return result;
}

StepFile ReadStepFile(const std::filesystem::path& folder, int step) {
  const std::vector<std::string> lines = FileLines(StepPath(folder, step));
  if (lines.empty()) throw std::runtime_error("no step file " + StepPath(folder, step).string());
  StepFile file;
  file.frequency = std::stod(lines[0]);
  for (size_t k = 1; k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    int node = 0;
    double v[8];
    in >> node;
    for (double& x : v) in >> x;
    // A failed extraction makes the following ones fail too, so one check covers the node number
    // and its eight values.
    if (!in) throw std::runtime_error("bad line " + lines[k]);
    file.nodes[node] = {Complex(v[0], v[1]), Complex(v[2], v[3]), Complex(v[4], v[5]), Complex(v[6], v[7])};
  }
  return file;
}

int CountStepFiles(const std::filesystem::path& folder) {
  // With steps 1, 2 and 4 present the count is 2.
  int count = 0;
  while (std::filesystem::exists(StepPath(folder, count + 1))) ++count;
  return count;
}

}  // namespace morvis::solvers::acoustic::testing
