#pragma once
// Failures of the console solvers. Every check of the input and every
// numerical breakdown raises one of these; the program frame prints the
// message on standard output and ends with a non-zero exit code.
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

/// An output file cannot be written.
class SolverOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvis::solvers
