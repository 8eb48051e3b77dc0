#pragma once
// A program folder of its own for one test: "solvers" inside it, a settings
// file of its own, and, on request, the test plug-ins, our shipped plug-ins
// and the shipped task file copied in. Everything is put back afterwards:
// the plug-in unloaded, the view options as a fresh start has them.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/testing/temp_dir.h"

namespace morvis::testing {

class TaskTestEnvironment {
 public:
  TaskTestEnvironment();
  ~TaskTestEnvironment();
  TaskTestEnvironment(const TaskTestEnvironment&) = delete;
  TaskTestEnvironment& operator=(const TaskTestEnvironment&) = delete;

  const std::filesystem::path& app_dir() const { return dir_.path(); }
  std::filesystem::path solvers() const { return dir_.path() / "solvers"; }

  void WriteTaskFile(std::string_view text) const;
  /// Copies test plug-in `flavour` ("full", "no_identity", "bare", "throwing",
  /// "layered")
  /// into solvers/ as `name`; returns its absolute path.
  std::filesystem::path InstallTestPlugin(const std::string& flavour, const std::string& name) const;
  /// Copies the shipped task file and plug-ins into the program folder.
  void InstallShippedTasks() const;
  /// An executable file standing for a console program in the program folder.
  void InstallProgram(const std::string& name) const;

 private:
  TempDir dir_;
};

}  // namespace morvis::testing
