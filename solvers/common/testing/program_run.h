#pragma once
// Running a console solver in a folder, as morvis does, and reading back what
// it wrote.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "solvers/common/symmetric_factorization.h"

namespace morvis::solvers::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string output;  ///< what the program printed on standard output
};

/// Runs `program` with `folder` as its working folder and no arguments;
/// `engine` forces the factorisation engine through a settings file of the
/// run's own (otherwise the program chooses by size).
ProgramResult RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                         std::optional<FactorEngine> engine = {});

/// The two engines, for tests that run every model on both.
inline constexpr FactorEngine kBothEngines[] = {FactorEngine::kEnvelope, FactorEngine::kMumps};
inline const char* EngineName(FactorEngine engine) {
  return engine == FactorEngine::kMumps ? "MUMPS" : engine == FactorEngine::kEnvelope ? "envelope" : "automatic";
}

/// One DEFORM.TXT line per node: u, v, fi (index 0 is node 1).
std::vector<std::array<double, 3>> ReadDeform(const std::filesystem::path& folder);

/// Node coordinates of DATA21.TXT (index 0 is node 1).
std::vector<std::array<double, 2>> ReadNodes(const std::filesystem::path& folder);

/// The lines of a text file without their line ends.
std::vector<std::string> FileLines(const std::filesystem::path& file);

}  // namespace morvis::solvers::testing
