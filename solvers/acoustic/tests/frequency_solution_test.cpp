// A frequency's outcome as a worker process sends it back: a failure comes
// back of its kind, a want of memory against the bound with its figures,
// which the program's last line names.
#include "solvers/acoustic/frequency_solution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::acoustic {
namespace {

// What `error` comes back as: its kind's name and, for a want of memory
// against the bound, its figures.
std::string CameBack(std::exception_ptr error) {
  FrequencySolution sent;
  sent.error = std::move(error);
  FrequencySolution got;
  FactorStatistics statistics;
  ReadSolutionBytes(SolutionBytes(sent, nullptr), got, statistics);
  if (!got.error) return "none";
  try {
    std::rethrow_exception(got.error);
  } catch (const SolverMemoryError& e) {
    return "bound " + std::to_string(e.needed()) + " " + std::to_string(e.bound());
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (const SolverNumericError& e) {
    return std::string("numeric ") + e.what();
  } catch (...) {
    return "other";
  }
}

TEST(FrequencySolutionBytes, AFailureComesBackOfItsKindWithItsFigures) {
  const std::uint64_t MiB = std::uint64_t{1} << 20;
  struct Case {
    const char* what;
    std::exception_ptr error;
    std::string came_back;
  };
  const Case cases[] = {
      {"no failure", nullptr, "none"},
      {"a factor past the memory bound", std::make_exception_ptr(SolverMemoryError(300 * MiB, 100 * MiB)),
       "bound " + std::to_string(300 * MiB) + " " + std::to_string(100 * MiB)},
      {"an allocation refused", std::make_exception_ptr(std::bad_alloc()), "bad_alloc"},
      {"a singular system", std::make_exception_ptr(SolverNumericError("singular")), "numeric singular"},
  };
  for (const Case& c : cases) EXPECT_EQ(CameBack(c.error), c.came_back) << c.what;
}

}  // namespace
}  // namespace morvis::solvers::acoustic
