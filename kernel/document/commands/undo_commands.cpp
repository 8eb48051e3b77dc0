/*
 * Offers the document's undo object as console commands. UNDO, REDO and #FORCE pass on the status
 * that object returns, while UNDOLIST only reads its two journals and hands them back as a
 * message. Registration gives the commands one common text for the case that no document is open.
 */
#include "kernel/document/commands/undo_commands.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"

namespace morvis {
namespace {

constexpr const char* kNoDocumentMessage = "Нет открытого документа";

}  // namespace

void RegisterUndoCommands() {
  DeclareCommand("UNDO;UNDO");
  RegisterCommandProc("UNDO", Cmd_UNDO, {.no_document = kNoDocumentMessage});
  DeclareCommand("REDO;UNDO");
  RegisterCommandProc("REDO", Cmd_REDO, {.no_document = kNoDocumentMessage});
  DeclareCommand("#FORCE;UNDO");
  RegisterCommandProc("#FORCE", Cmd__FORCE, {.no_document = kNoDocumentMessage});
  DeclareCommand("UNDOLIST;UNDO");
  RegisterCommandProc("UNDOLIST", Cmd_UNDOLIST, {.no_document = kNoDocumentMessage});
}

int Cmd_UNDO(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  return CurrentDocument->Undo.Undo(message);
}

int Cmd_REDO(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  // Redo returns a status and no text, so `message` stays as the caller passed it.
  return CurrentDocument->Undo.Redo();
}

int Cmd__FORCE(tCommandParametersList&, int& flags, std::string& message, std::string&, int, std::string&) {
  const int status = CurrentDocument->Undo.RestoreSnapshot(message);
  // The views are marked for redrawing only after a successful restore; a failed one leaves
  // `flags` untouched.
  if (status == kCommandDone) flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing |
                                      kRefreshMainForm;
  return status;
}

int Cmd_UNDOLIST(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  const tUndoObject& journal = CurrentDocument->Undo;
  // Both headings appear even when the journals are empty.
  message = "UNDOList:\r\n";
  for (const std::string& entry : journal.UndoLog) message += entry + "\r\n";
  message += "CommandList:\r\n";
  for (const std::string& entry : journal.CommandLog) message += entry + "\r\n";
  // A hint rather than plain done, because the listing travels in `message`; LOADFILE likewise
  // returns a hint when a finished load has something to say.
  return kCommandHint;
}

}  // namespace morvis
