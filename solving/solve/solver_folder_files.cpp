#include "solving/solve/solver_folder_files.h"

#include <optional>
#include <system_error>
#include <vector>

#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/text_case.h"
#include "solving/results/run_identity.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

const char* const kKeptMaskFiles[] = {"maskau.txt", "maskae.txt"};

bool IsKeptMaskFile(const fs::path& file) {
  const std::string name = AsciiLower(file.filename().string());
  for (const char* kept : kKeptMaskFiles)
    if (name == kept) return true;
  return false;
}

void ShowSolverFolderError(const std::string& why) {
  Services().MessageBox("Произошла стандартная ошибка:\r" + why, "MORVIS solver", MessageButtons::Ok,
                        MessageKind::Error);
}

// The files of one pattern, masks left out; a folder that cannot be listed
// is reported and gives none.
std::vector<fs::path> SolutionFilesOf(const fs::path& folder, const char* pattern) {
  std::vector<fs::path> files;
  try {
    for (const fs::path& file : ListMatchingNoCase(folder, pattern))
      if (!IsKeptMaskFile(file)) files.push_back(file);
  } catch (const std::exception& error) {
    ShowSolverFolderError(error.what());
  }
  return files;
}

bool CopyOneSolutionFile(const fs::path& from, const fs::path& to) {
  const fs::path part = to.string() + ".copying";
  std::error_code error;
  fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(part, to, error);  // replaces the old target in one step
  if (error) {
    std::error_code ignored;
    fs::remove(part, ignored);
    ShowSolverFolderError(from.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace

bool DiscardAsideFiles() {
  bool all = true;
  for (const fs::path& file : SolutionFilesOf(SolversFolderPath(), "~*")) {
    std::error_code error;
    fs::remove(file, error);
    all = all && !error;
  }
  return all;
}

bool ClearSolverFolder() {
  const fs::path folder = SolversFolderPath();
  // The results go: they are no run's that anyone read; so does what a run
  // killed halfway left half-written.
  bool all = DiscardFolderRunIdentity();
  all = DiscardHalfWrittenFiles() && all;
  for (const char* pattern : {"*.tm", "*.eg", "*.txt", "deform.*", "~*"}) {
    for (const fs::path& file : SolutionFilesOf(folder, pattern)) {
      std::error_code error;
      fs::remove(file, error);
      if (error) {
        ShowSolverFolderError(file.string() + ": " + error.message());
        all = false;
      }
    }
  }
  return all;
}

bool CopySolverFiles(const fs::path& source, const fs::path& target) {
  // Copying out of "solvers" or into it is a run's work like any other:
  // another process sharing the folder waits, and is not waited for halfway.
  const auto is_solvers = [](const fs::path& folder) {
    std::error_code ignored;
    return fs::equivalent(folder, SolversFolderPath(), ignored);
  };
  FolderLock lock;
  if (is_solvers(source) || is_solvers(target)) {
    lock = LockSolversFolder("копия решения");
    if (!lock.held()) {
      ShowSolverFolderError(lock.failure());
      return false;
    }
  }
  // A run cut short left no solution: its step files are no package.
  if (is_solvers(source)) {
    if (const std::optional<RunIdentity> identity = FolderRunIdentity(); identity && !identity->finished) {
      ShowSolverFolderError(UnfinishedRunText(*identity));
      return false;
    }
  }
  // The files copied in are no run that a process has read: each must
  // read them anew (SOLVE,true) before it takes a step or a field of them.
  bool all = !is_solvers(target) || DiscardFolderRunIdentity();
  for (const char* pattern : {"*.tm", "*.eg", "*.txt", "deform.*", "a_poly.*"}) {
    for (const fs::path& file : SolutionFilesOf(source, pattern)) {
      if (IsHalfWrittenFile(file)) continue;
      fs::path to;
      try {
        to = PathForWrite(target / file.filename());  // an existing case-variant is replaced, not twinned
      } catch (const std::exception& error) {
        ShowSolverFolderError(error.what());
        all = false;
        continue;
      }
      if (!CopyOneSolutionFile(file, to)) all = false;
    }
  }
  return all;
}

}  // namespace morvis
