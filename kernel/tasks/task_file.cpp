#include "kernel/tasks/task_file.h"

#include "kernel/tasks/ini_file.h"
#include "platform/app_dir.h"

namespace morvis {
namespace {

// The switches read as false when the file cannot be read: a task then shows
// as a single-solution task, and the reader of its solution reports what it misses.
bool ReadTaskSwitch(const std::string& task, const char* key) {
  try {
    return IniFile::Load(TaskFilePath()).ReadInteger(task, key, 0) != 0;
  } catch (const IniFileError&) {
    return false;
  }
}

}  // namespace

std::filesystem::path TaskFilePath() { return AppDirPath() / kTaskFileName; }

std::vector<std::string> TaskTypeNames() {
  try {
    return IniFile::Load(TaskFilePath()).SectionNames();
  } catch (const IniFileError&) {
    return {};
  }
}

std::string ReadTaskKey(const std::string& task, const std::string& key) {
  try {
    return IniFile::Load(TaskFilePath()).ReadString(task, key, "");
  } catch (const IniFileError&) {
    return "";
  }
}

int ReadTaskSolverNames(const std::string& task, std::string& message, std::string& solver,
                        std::string& solver_program) {
  try {
    const IniFile ini = IniFile::Load(TaskFilePath());
    solver = ini.ReadString(task, "Solver", "");
    solver_program = ini.ReadString(task, "SolverEXE", "");
    return 0;
  } catch (const IniFileError&) {
    message = "Ошибка !";
    return 2;
  }
}

bool IsTaskMultiValue(const std::string& task) { return ReadTaskSwitch(task, "MultiValue"); }
bool IsTaskEGMultiValue(const std::string& task) { return ReadTaskSwitch(task, "EGMultiValue"); }
bool IsTaskTMMultiValue(const std::string& task) { return ReadTaskSwitch(task, "TMMultiValue"); }
bool IsTaskValue2D(const std::string& task) { return ReadTaskSwitch(task, "Value_2D"); }

}  // namespace morvis
