#pragma once
// What the sweep learns of one frequency (harmonic_driver.h), and the same
// as bytes, for a worker process to send it to the process that writes the
// listing: the envelope after the conditions, the factorisation's outcome,
// whether the worker wrote the step file aside (step_files.h), a failure
// (its kind and message), and the worker's factorisation figures so far.
// The listing lines of a written frequency travel beside these bytes, as
// they lie (worker_processes.h).
//
// The bytes are made and read by the same program on the same machine:
// numbers go as they lie in memory. Bytes that end early or carry an
// unknown failure kind raise std::runtime_error.
#include <exception>
#include <memory>
#include <string>

#include "solvers/acoustic/step_files.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers::acoustic {

struct FrequencySolution {
  EnvIndex xenvs_end = 0;
  FactorOutcome report;
  std::unique_ptr<StepOutput> output;  ///< a written frequency's step file and listing lines
  /// Solved in a worker process: its step file is written aside, and its
  /// listing lines are `listing`.
  bool staged = false;
  std::string listing;
  std::exception_ptr error;
};

/// `solution` (but its texts) and the figures of the worker's
/// factorisation (null before its first) as bytes. A failure keeps its
/// kind: the solvers' own errors, FactorisationError, std::bad_alloc (a
/// SolverMemoryError with its figures); any other becomes std::runtime_error.
std::string SolutionBytes(const FrequencySolution& solution, const FactorStatistics* statistics);

/// The solution and figures back from SolutionBytes.
void ReadSolutionBytes(const std::string& bytes, FrequencySolution& solution, FactorStatistics& statistics);

}  // namespace morvis::solvers::acoustic
