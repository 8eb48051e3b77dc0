#pragma once
// Running acouplane or acouaxi on a model written into a scratch folder, as
// morvis does, and reading back its step files.
#include <array>
#include <complex>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solvers/common/testing/program_run.h"

namespace morvis::solvers::acoustic::testing {

using Complex = std::complex<double>;
using ::morvis::solvers::testing::EngineName;
using ::morvis::solvers::testing::FileLines;
using ::morvis::solvers::testing::kBothEngines;
using ::morvis::solvers::testing::ProgramResult;

inline const char* const kAcouplane = ACOUPLANE_PROGRAM;
inline const char* const kAcouaxi = ACOUAXI_PROGRAM;

/// Runs `program` in `folder` on `threads` threads (MORVIS_SWEEP_THREADS),
/// `engine` forcing the factorisation engine (else chosen by size).
ProgramResult RunSweep(const char* program, const std::filesystem::path& folder, int threads = 1,
                       std::optional<FactorEngine> engine = {});

/// One step file: its frequency and, per node, u, v, fi, psi.
struct StepFile {
  double frequency = 0;
  std::map<int, std::array<Complex, 4>> nodes;
};
StepFile ReadStepFile(const std::filesystem::path& folder, int step);

/// The step files 00000001.EG, 00000002.EG, ... of the folder up to the first gap.
int CountStepFiles(const std::filesystem::path& folder);

}  // namespace morvis::solvers::acoustic::testing
