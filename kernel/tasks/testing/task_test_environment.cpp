/*
 * Points the process-wide program folder, settings file and view options at a temporary folder for
 * one test, and resets them when the test ends. The install methods then fill that folder with a
 * task file, plug-ins or programs. Because this state is global, two environments must not be
 * alive at once.
 */
#include "kernel/tasks/testing/task_test_environment.h"

#include "kernel/global/view_options.h"
#include "kernel/tasks/current_plugin.h"
#include "platform/app_dir.h"
#include "platform/settings_store.h"

namespace morvis::testing {
namespace fs = std::filesystem;

TaskTestEnvironment::TaskTestEnvironment() {
  fs::create_directories(solvers());
  SetAppDirOverride(dir_.path());
  SetSettingsFile(dir_.path() / "settings" / "morvis.ini");
  ViewOptions() = ViewOptionsRecord{};
}

// The body runs before dir_ is destroyed, so the plug-in is unloaded and the global paths let go
// while the folder still exists.
TaskTestEnvironment::~TaskTestEnvironment() {
  UnloadSolverPlugin();
  ViewOptions() = ViewOptionsRecord{};
  SetSettingsFile({});
  SetAppDirOverride({});
}

void TaskTestEnvironment::WriteTaskFile(std::string_view text) const { dir_.Write("morvis_tasks.ini", text); }

fs::path TaskTestEnvironment::InstallTestPlugin(const std::string& flavour, const std::string& name) const {
  const fs::path target = solvers() / name;
  fs::copy_file(fs::path(TEST_TASK_PLUGIN_DIR) / ("test_" + flavour + ".so"), target,
                fs::copy_options::overwrite_existing);
  return target;
}

void TaskTestEnvironment::InstallShippedTasks() const {
  const fs::path program_dir = MORVIS_PROGRAM_DIR;
  fs::copy_file(program_dir / "morvis_tasks.ini", app_dir() / "morvis_tasks.ini",
                fs::copy_options::overwrite_existing);
  // Only files ending in ".slv" are copied, so other content of the shipped "solvers" does not
  // reach the test.
  for (const auto& entry : fs::directory_iterator(program_dir / "solvers"))
    if (entry.path().extension() == ".slv")
      fs::copy_file(entry.path(), solvers() / entry.path().filename(), fs::copy_options::overwrite_existing);
}

void TaskTestEnvironment::InstallProgram(const std::string& name) const {
  // The script has no commands; the execute permission added below is what lets a lookup accept it
  // as a program.
  const fs::path file = dir_.Write(name, "#!/bin/sh\n");
  fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace morvis::testing
