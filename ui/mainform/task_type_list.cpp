/*
 * Keeps the task type names and the selected index in step, and calls on_change once both are set.
 * SetItems and Select change the index themselves, SelectNoCase goes through Select, and
 * LoadTaskTypes refills the list in a loop until it has items or the user gives up.
 */
#include "ui/mainform/task_type_list.h"

#include "kernel/services/user_services.h"
#include "kernel/tasks/task_file.h"
#include "platform/text_case.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {

std::string TaskTypeList::Text() const {
  return index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index_)] : "";
}

void TaskTypeList::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  index_ = items_.empty() ? -1 : 0;
  Changed();
}

void TaskTypeList::Select(int index) {
  index_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  Changed();
}

bool TaskTypeList::SelectNoCase(const std::string& name) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (SameText(items_[i], name)) {
      Select(static_cast<int>(i));
      return true;
    }
  }
  // A failed search drops the earlier selection and still notifies, so Text() turns empty instead
  // of keeping the old name.
  Select(-1);
  return false;
}

void TaskTypeList::Changed() const {
  if (on_change) on_change();
}

bool LoadTaskTypes(TaskTypeList& list, const std::function<void()>& configure) {
  for (;;) {
    list.SetItems(TaskTypeNames());
    if (!list.Items().empty()) return true;
    const MessageAnswer answer = Services().MessageBox(texts::kNoTaskTypes, texts::kNotifyCaption,
                                                       MessageButtons::YesNo, MessageKind::Question);
    // Without a configuration window another round could only ask again.
    if (answer != MessageAnswer::Yes || !configure) return false;
    configure();
  }
}

}  // namespace morvis
