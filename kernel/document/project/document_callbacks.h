#pragma once
// The load and new-task callbacks a document has until the main window
// installs its own: they work without any window, so command files can
// LOADFILE and NEWFILE headless.
#include <cstdint>
#include <optional>
#include <string>

namespace morvis {

class Object_2D;

/// Loads the project transactionally (project_load.h) and then matches the
/// area materials with the global material base, when there is one (not for
/// an undo snapshot, whose materials Object_2D::LoadSnapshot puts back).
bool HeadlessLoadProject(Object_2D& document, const std::string& file_name, bool warn, std::string& message);

/// Sets the task class, clears the document, names it `file_name` and sets
/// the task type when one is given.
void HeadlessStartNewTask(Object_2D& document, std::uint8_t task_class, const std::string& file_name,
                          const std::optional<std::string>& task_type);

}  // namespace morvis
