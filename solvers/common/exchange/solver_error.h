#pragma once
// Failures of the console solvers. Every check of the input and every
// numerical breakdown raises one of these; the program frame prints the
// message on standard output and ends with a non-zero exit code.
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace morvis::solvers {

/// What the run-time library prints when a program ends normally.
inline constexpr const char* kStopMessage = "Stop - Program terminated.";

/// Bad or missing input: the message names the file and, where it helps, the
/// line ("DATA12.TXT, line 7: node 120 is not a mesh vertex (1..96)").
class SolverInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The computation cannot go on: a singular system, a zero pivot, a material
/// whose condensation has no inverse.
class SolverNumericError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An output file cannot be written. `error`: the system's error number
/// when the system refused the write (0 otherwise); a full disk or the
/// file-size limit gives the run its own exit code (program_frame.h).
class SolverOutputError : public std::runtime_error {
 public:
  explicit SolverOutputError(const std::string& what, int error = 0) : std::runtime_error(what), error_(error) {}
  int error() const { return error_; }

 private:
  int error_ = 0;
};

}  // namespace morvis::solvers

namespace morvis::solvers {

/// The model needs more memory than the bound of a process of the run
/// (MemoryBoundNow, platform/machine_memory.h): raised before the memory is
/// taken, with what the process would hold in all and the bound. A want of
/// memory like a refused allocation, and caught as one where no figures are
/// asked for.
class SolverMemoryError : public std::bad_alloc {
 public:
  SolverMemoryError(std::uint64_t needed, std::uint64_t bound) : needed_(needed), bound_(bound) {}
  const char* what() const noexcept override { return "the model needs more memory than the bound"; }
  std::uint64_t needed() const { return needed_; }
  std::uint64_t bound() const { return bound_; }

 private:
  std::uint64_t needed_ = 0;
  std::uint64_t bound_ = 0;
};

}  // namespace morvis::solvers
