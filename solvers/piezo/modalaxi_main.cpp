// modalaxi: natural frequencies and mode shapes of axisymmetric piezoelectric
// bodies. Takes no arguments; works in the current folder (morvis's solvers).
#include <filesystem>

#include "solvers/common/exchange/program_frame.h"
#include "solvers/piezo/modal_driver.h"

int main() {
  return morvis::solvers::RunSolverProgram(
      [] { morvis::solvers::piezo::MODDRV(std::filesystem::current_path()); });
}
