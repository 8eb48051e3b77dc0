/*
 * Runs a solver's work inside one try block and turns the way it ends, by return or by exception,
 * into one printed line and an exit code.
 */
#include "solvers/common/exchange/program_frame.h"

#include <iostream>
#include <new>

#include "platform/console_exit_codes.h"
#include "platform/file_replace.h"
#include "platform/memory_refusal.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {

int RunSolverProgram(const std::function<void()>& work) {
  try {
    work();
    std::cout << kStopMessage << std::endl;
    return kExitDone;
  } catch (const SolverInputError& e) {
    std::cout << "Error in the input files: " << e.what() << std::endl;
    return kExitBadInput;
  } catch (const SolverNumericError& e) {
    std::cout << "The solution failed: " << e.what() << std::endl;
    return kExitComputationFailed;
  } catch (const SolverOutputError& e) {
    std::cout << kOutputNotWrittenHead << e.what() << std::endl;
    return IsNoRoomError(e.error()) ? kExitNoRoomForOutput : kExitOutputNotWritten;
  } catch (const SolverMemoryError& e) {
    std::cout << NotEnoughMemoryLine({e.needed(), e.bound()}) << std::endl;
    return kExitNotEnoughMemory;
  } catch (const std::bad_alloc&) {
    // bad_alloc carries no sizes, so this line gives the head alone.
    std::cout << kNotEnoughMemoryHead << "." << std::endl;
    return kExitNotEnoughMemory;
  } catch (const std::exception& e) {
    // Handlers are tried in order, so this general one must stay last. The logic_error and
    // invalid_argument of the record classes end here.
    std::cout << "Internal error: " << e.what() << std::endl;
    return kExitOther;
  }
}

}  // namespace morvis::solvers
