#pragma once
// Running a console solver in a folder, as morvis does, and reading back what
// it wrote.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "solvers/common/factorisation/symmetric_factorisation.h"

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

/// The exit code of `run` (a program run, say) made in a process of its own
/// in which no file may grow past `bytes`: a write beyond fails, as on a
/// full disk, instead of ending the process. Nothing when the system sets no
/// such limit here.
std::optional<int> ExitCodeUnderFileSizeLimit(long bytes, const std::function<int()>& run);

/// A run whose result file `result` cannot be written whole, as on a full
/// disk: `run` (a program run in the folder it is given) is made once in
/// `scratch` to learn the size of `result`, then in `folder` under a limit
/// one byte short of it. Every file written before `result` must be smaller
/// (the result files checked this way are a run's largest). What the second
/// run printed, its exit code, and the names of the files it left; nothing
/// when the system sets no file-size limit here.
struct FailedWrite {
  int exit_code = -1;
  std::string output;
  std::set<std::string> files;
};
std::optional<FailedWrite> RunFailingToWrite(const std::string& result, const std::filesystem::path& scratch,
                                             const std::filesystem::path& folder,
                                             const std::function<ProgramResult(const std::filesystem::path&)>& run);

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
