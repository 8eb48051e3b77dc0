/*
 * Keeps the table of command handlers and runs each inside a common frame. The register functions
 * wrap a plain function or a callable object in a tMVCommanProc and insert it into the list that
 * CommandHandlers returns, which owns it. Execute prepares the outputs, checks for a document
 * where the frame asks for one, and calls Run, turning the exceptions it knows into a message and
 * kCommandFailed.
 */
#include "kernel/command/registry/command_handlers.h"

#include <new>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_names.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/global/internal_error.h"
#include "platform/text_case.h"

namespace morvis {

// Returns the error instead of throwing it. For name N, value 5 and takes "1 to 3" the text is
// "N=5 (1 to 3)"; an empty value or "#" counts as not given.
BadParameter BadParameterValue(tCommandParametersList& parameters, std::string_view name, const std::string& takes) {
  const std::string value = Trim(parameters.Value(name));
  if (value.empty() || value == "#") return BadParameter(std::string(name) + " not given (" + takes + ")");
  return BadParameter(std::string(name) + "=" + value + " (" + takes + ")");
}

int tMVCommand::Execute(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                        int journalling, std::string& result) {
  message.clear();
  undo.clear();
  if (!Frame.keeps_result) result.clear();
  // Set before the document check and before Run, so the frame's flags stand even after a failure
  // unless the handler changes them.
  flags = Frame.flags;
  if (Frame.no_document != nullptr && CurrentDocument == nullptr) {
    message = Frame.no_document;
    return kCommandFailed;
  }
  // The order of the clauses matters: std::bad_alloc derives from std::exception, so after the
  // general clause it would become an ordinary failure whenever Frame.failure is set.
  try {
    return Run(parameters, flags, message, undo, journalling, result);
  } catch (const BadParameter& error) {
    message = error.what();
  } catch (const EParListException&) {
    message = kBadParameterMessage;
  } catch (const TextTooLong& refusal) {
    message = refusal.what();
  } catch (const NumberOutOfRange& refusal) {
    message = refusal.what();
  } catch (const std::bad_alloc&) {
    // No failure of the handler's own: the executor says it, and a command
    // file ends there.
    throw;
  } catch (const std::exception& error) {
    if (Frame.failure == nullptr) throw;
    message = Frame.failure(error);
  }
  return kCommandFailed;
}

tMVCommanProc::tMVCommanProc(std::string name, CommandProc proc, HandlerFrame frame)
    : tMVCommand(std::move(name), frame), kind(kProcedure), Proc(proc) {}

tMVCommanProc::tMVCommanProc(std::string name, CommandMethod method, HandlerFrame frame)
    : tMVCommand(std::move(name), frame), kind(kMethod), Method(std::move(method)) {}

int tMVCommanProc::Run(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                       int journalling, std::string& result) {
  // A null function or an empty callable is not called but falls through to the message below.
  if (kind == kProcedure && Proc != nullptr) return Proc(parameters, flags, message, undo, journalling, result);
  if (kind == kMethod && Method) return Method(parameters, flags, message, undo, journalling, result);
  message = "Команде не сопоставлена ее реализация";
  return kCommandFailed;
}

// Keeps the list ordered by CompareCommandNames; a name that compares equal goes after those
// already there.
void tMVCommandList::Insert(std::unique_ptr<tMVCommand> command) {
  auto at = items_.begin();
  while (at != items_.end() && CompareCommandNames((*at)->Name, command->Name) <= 0) ++at;
  items_.insert(at, std::move(command));
}

// Searches from the back, so when a name was registered twice the later handler is found. The
// match is exact, letter case included.
tMVCommand* tMVCommandList::FindCommand(std::string_view name) const {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i]->Name == name) return items_[i].get();
  return nullptr;
}

tMVCommand& tMVCommandList::GetItem(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Command handler", static_cast<long long>(i));
  return *items_[i];
}

// The list is built on the first call, so a registration made during static initialisation already
// finds it constructed.
tMVCommandList& CommandHandlers() {
  static tMVCommandList list;
  return list;
}

void RegisterCommandProc(std::string_view name, CommandProc proc, HandlerFrame frame) {
  CommandHandlers().Insert(std::make_unique<tMVCommanProc>(std::string(name), proc, frame));
}

void RegisterCommandMethod(std::string_view name, CommandMethod method, HandlerFrame frame) {
  CommandHandlers().Insert(std::make_unique<tMVCommanProc>(std::string(name), std::move(method), frame));
}

}  // namespace morvis
