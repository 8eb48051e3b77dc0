// tranplane: the response in time of plane bodies, piezoelectric or elastic, alone or
// in an acoustic medium. Takes no arguments; works in the current folder
// (morvis's solvers).
#include <filesystem>

#include "solvers/common/exchange/program_frame.h"
#include "solvers/transient/transient_driver.h"

int main() {
  return morvis::solvers::RunSolverProgram([] {
    morvis::solvers::transient::RunTransient(std::filesystem::current_path(),
                                             morvis::solvers::transient::kPlaneBuild);
  });
}
