// piezoplane: static and single-frequency solver for plane piezoelectric
// bodies. Takes no arguments; works in the current folder (morvis's solvers).
#include <filesystem>

#include "solvers/common/exchange/program_frame.h"
#include "solvers/piezo/static_driver.h"

int main() {
  return morvis::solvers::RunSolverProgram(
      [] { morvis::solvers::piezo::RunPiezoplane(std::filesystem::current_path()); });
}
