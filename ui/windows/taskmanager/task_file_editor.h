#pragma once
// What the task manager does, without its window: the task types of the task
// file "morvis_tasks.ini" added, deleted and bound to plug-ins, and the
// plug-ins of the "solvers" folder with what they say about themselves. Every
// change is written to the file at once (replacing it whole).
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

/// One valid plug-in as the grid lists it.
struct PluginRow {
  std::string file;         // file name, no folder
  std::string description;  // GETDESCRIPTION
  std::string date;         // "d/m/yyyy h:m", no leading zeros
  std::string version;      // "major.minor"
  bool solver = false;
  bool mesher = false;
};

/// The valid plug-ins ("*.slv", any case) of `folder` in file-name order.
/// Each is loaded only to be asked, and released again; the current plug-in
/// is released too. A file that is not a task plug-in is left out.
std::vector<PluginRow> ListPluginFiles(const std::filesystem::path& folder);

/// A file's modification time as the grid shows it.
std::string PluginFileDate(const std::filesystem::path& file);

/// Why a new task-type name cannot be used (a section name of the task file
/// and a settings key of the solver configuration: no "[", "]", "\\", "=",
/// no control characters, not blank); empty when it can.
std::string TaskNameProblem(const std::string& name);

class TaskFileEditor {
 public:
  enum class AddResult { kAdded, kExists, kFailed };

  explicit TaskFileEditor(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }
  /// Section names in file order; empty when the file is missing or unreadable.
  std::vector<std::string> TaskTypes() const;
  /// A key of a task type; empty when missing.
  std::string Key(const std::string& task, const std::string& key) const;
  /// A new section with "Triangulator", "Solver" and "Postprocessor" empty;
  /// kExists (nothing written) when a section of that name (any case) exists.
  AddResult Add(const std::string& task);
  /// Removes the section. False when the file could not be written.
  bool Delete(const std::string& task);
  /// Sets a key of a task type. False when the file could not be written.
  bool SetKey(const std::string& task, const std::string& key, const std::string& value);

 private:
  std::filesystem::path file_;
};

}  // namespace morvis
