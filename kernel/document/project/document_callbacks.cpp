/*
 * Does the load and new-task work on the document alone: a successful load is followed by material
 * matching, and a new task is a cleared document under its new class and name.
 */
#include "kernel/document/project/document_callbacks.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"

namespace morvis {

bool HeadlessLoadProject(Object_2D& document, const std::string& file_name, bool warn, std::string& message) {
  if (!LoadProject(document, file_name, warn, message)) return false;
  // An undo snapshot gets its materials back from what Undo kept of it.
  if (document.LoadingSnapshot()) return true;
  if (MaterialObject* base = GlobalMaterialBase()) MatchAreaMaterials(base, document.Areas);
  return true;
}

void HeadlessStartNewTask(Object_2D& document, std::uint8_t task_class, const std::string& file_name,
                          const std::optional<std::string>& task_type) {
  // Clear looks at the task class to decide whether the lists get their item 0, so the class has
  // to be set first.
  document.SetTaskClass(task_class);
  document.Clear();
  document.FileName = file_name;
  if (task_type) document.TaskType = *task_type;
}

}  // namespace morvis
