// acouaxi: harmonic response of a piezoelectric or elastic body of revolution
// in an acoustic medium over frequency intervals. Takes no arguments; works in
// the current folder (morvis's solvers).
#include <filesystem>

#include "solvers/acoustic/harmonic_driver.h"
#include "solvers/common/exchange/program_frame.h"

int main() {
  return morvis::solvers::RunSolverProgram([] {
    morvis::solvers::acoustic::RunHarmonic(std::filesystem::current_path(),
                                           morvis::solvers::acoustic::kAxisymmetricBuild);
  });
}
