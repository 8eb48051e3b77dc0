/*
 * Lists plug-ins as rows of plain text and edits the task file, with no widgets involved. The
 * editor holds just the path: each read and each change loads the file again, and a change is
 * saved before the method returns, so edits made to the file elsewhere are picked up. IniFileError
 * does not leave this code; it turns into an empty result or a failure value.
 */
#include "ui/windows/taskmanager/task_file_editor.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/case_path.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/ini_file.h"
#include "kernel/tasks/solver_plugin.h"

namespace morvis {

std::string PluginFileDate(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return "";
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before a time_t is taken from it.
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 124 on the 5th at 09:07 give
  // "5/3/2024 9:7".
  return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
         std::to_string(local.tm_year + 1900) + " " + std::to_string(local.tm_hour) + ":" +
         std::to_string(local.tm_min);
}

std::vector<PluginRow> ListPluginFiles(const std::filesystem::path& folder) {
  std::vector<PluginRow> rows;
  std::vector<std::filesystem::path> files = ListMatchingNoCase(folder, "*.slv");
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    const Morvis_Solver_DLL plugin(std::filesystem::absolute(file, error));
    if (!plugin.IsValid()) continue;
    rows.push_back({file.filename().string(), plugin.GetDescription(), PluginFileDate(file),
                    std::to_string(plugin.GetVerMajor()) + "." + std::to_string(plugin.GetVerMinor()),
                    plugin.IsSolver(), plugin.IsMeshGenerator()});
  }
  // Each plug-in object of the loop is gone by now, so none is alive when the module is unloaded.
  UnloadSolverPlugin();
  return rows;
}

std::string TaskNameProblem(const std::string& name) {
  if (name.find_first_not_of(" \t") == std::string::npos) return "Название задачи не может быть пустым";
  // The unsigned type matters: the UTF-8 bytes of a Cyrillic letter, such as 0xD0, would be
  // negative as signed char and be refused as control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '\\' || c == '=')
      return "Название задачи не может содержать символы [ ] \\ = и управляющие символы";
  return "";
}

TaskFileEditor::TaskFileEditor(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<std::string> TaskFileEditor::TaskTypes() const {
  try {
    return IniFile::Load(file_).SectionNames();
  } catch (const IniFileError&) {
    return {};
  }
}

std::string TaskFileEditor::Key(const std::string& task, const std::string& key) const {
  try {
    return IniFile::Load(file_).ReadString(task, key, "");
  } catch (const IniFileError&) {
    return "";
  }
}

TaskFileEditor::AddResult TaskFileEditor::Add(const std::string& task) {
  try {
    IniFile ini = IniFile::Load(file_);
    // Tested before the writes, which would otherwise blank the three bindings of an existing task
    // type.
    if (ini.HasSection(task)) return AddResult::kExists;
    for (const char* key : {"Triangulator", "Solver", "Postprocessor"}) ini.WriteString(task, key, "");
    ini.Save(file_);
    return AddResult::kAdded;
  } catch (const IniFileError&) {
    return AddResult::kFailed;
  }
}

bool TaskFileEditor::Delete(const std::string& task) {
  try {
    IniFile ini = IniFile::Load(file_);
    ini.EraseSection(task);
    ini.Save(file_);
    return true;
  } catch (const IniFileError&) {
    return false;
  }
}

bool TaskFileEditor::SetKey(const std::string& task, const std::string& key, const std::string& value) {
  try {
    IniFile ini = IniFile::Load(file_);
    ini.WriteString(task, key, value);
    ini.Save(file_);
    return true;
  } catch (const IniFileError&) {
    return false;
  }
}

}  // namespace morvis
