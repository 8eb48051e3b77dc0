#include "kernel/command/registry/command_handlers.h"

#include "kernel/command/registry/command_names.h"
#include "kernel/global/internal_error.h"

namespace morvis {

void ClearCommandTexts(std::string& message, std::string& undo, std::string& result) {
  message.clear();
  undo.clear();
  result.clear();
}

tMVCommanProc::tMVCommanProc(std::string name, CommandProc proc)
    : tMVCommand(std::move(name)), kind(kProcedure), Proc(proc) {}

tMVCommanProc::tMVCommanProc(std::string name, CommandMethod method)
    : tMVCommand(std::move(name)), kind(kMethod), Method(std::move(method)) {}

int tMVCommanProc::Execute(tCommandParametersList& parameters, int& flags, std::string& message,
                           std::string& undo, int journalling, std::string& result) {
  message.clear();
  if (kind == kProcedure && Proc != nullptr) return Proc(parameters, flags, message, undo, journalling, result);
  if (kind == kMethod && Method) return Method(parameters, flags, message, undo, journalling, result);
  message = "Команде не сопоставлена ее реализация";
  return kCommandFailed;
}

void tMVCommandList::Insert(std::unique_ptr<tMVCommand> command) {
  auto at = items_.begin();
  while (at != items_.end() && CompareCommandNames((*at)->Name, command->Name) <= 0) ++at;
  items_.insert(at, std::move(command));
}

tMVCommand* tMVCommandList::FindCommand(std::string_view name) const {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i]->Name == name) return items_[i].get();
  return nullptr;
}

tMVCommand& tMVCommandList::GetItem(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Command handler", static_cast<long long>(i));
  return *items_[i];
}

tMVCommandList& CommandHandlers() {
  static tMVCommandList list;
  return list;
}

void RegisterCommandProc(std::string_view name, CommandProc proc) {
  CommandHandlers().Insert(std::make_unique<tMVCommanProc>(std::string(name), proc));
}

void RegisterCommandMethod(std::string_view name, CommandMethod method) {
  CommandHandlers().Insert(std::make_unique<tMVCommanProc>(std::string(name), std::move(method)));
}

}  // namespace morvis
