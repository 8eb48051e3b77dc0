// harmpost: the post-processor of an axisymmetric harmonic run (acouaxi).
// No arguments; works in the current folder (harmonic_program.h).
#include <filesystem>

#include "postprocessors/harmonic/harmonic_program.h"
#include "solvers/common/exchange/program_frame.h"

int main() {
  return morvis::solvers::RunSolverProgram(
      [] { morvis::harmonic::RunHarmonicProgram(std::filesystem::current_path()); });
}
