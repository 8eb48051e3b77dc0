#pragma once
// The task-type box of the page "Решение" without the box: the task types of
// the task file in file order and the one selected. The box shows this list
// and forwards the user's choice.
#include <functional>
#include <string>
#include <vector>

namespace morvis {

class TaskTypeList {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  /// -1 when nothing is selected.
  int Index() const { return index_; }
  /// The selected task type; empty when nothing is selected.
  std::string Text() const;

  /// Replaces the items and selects the first (nothing when there is none).
  void SetItems(std::vector<std::string> items);
  /// Selects item `index`; an index outside the items selects nothing.
  void Select(int index);
  /// Selects the item equal to `name` without regard to case; nothing is
  /// selected when there is none. True when one was found.
  bool SelectNoCase(const std::string& name);

  /// After every change, for the box.
  std::function<void()> on_change;

 private:
  void Changed() const;

  std::vector<std::string> items_;
  int index_ = -1;
};

/// Fills the list from the task file and selects the first task type. A
/// file without task types asks "В системе отсутсвуют описания задач.
/// Перейти к конфигурированию решателей?" (Yes/No): Yes runs `configure`,
/// which returns once the user has finished with the solver configuration,
/// and reads the file again; No leaves the list empty and the program
/// running, as does Yes when there is no `configure`. True when the list has
/// task types.
bool LoadTaskTypes(TaskTypeList& list, const std::function<void()>& configure);

}  // namespace morvis
