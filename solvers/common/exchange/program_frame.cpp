#include "solvers/common/exchange/program_frame.h"

#include <iostream>
#include <new>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {

int RunSolverProgram(const std::function<void()>& work) {
  try {
    work();
    std::cout << kStopMessage << std::endl;
    return 0;
  } catch (const SolverInputError& e) {
    std::cout << "Error in the input files: " << e.what() << std::endl;
    return 1;
  } catch (const SolverNumericError& e) {
    std::cout << "The solution failed: " << e.what() << std::endl;
    return 2;
  } catch (const SolverOutputError& e) {
    std::cout << "Error writing the results: " << e.what() << std::endl;
    return 3;
  } catch (const std::bad_alloc&) {
    std::cout << "Not enough memory for this model." << std::endl;
    return 4;
  } catch (const std::exception& e) {
    std::cout << "Internal error: " << e.what() << std::endl;
    return 4;
  }
}

}  // namespace morvis::solvers
