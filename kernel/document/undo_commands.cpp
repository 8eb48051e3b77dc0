/*
 * Connects the console commands for undo, redo, snapshot reload and journal listing to the current
 * document's undo object. Each handler first clears its output texts and flags, then fails with a
 * message if no document is open. UNDO replays the newest undo entry as console lines, so a
 * "#force" marker comes back in through Cmd__FORCE, which does the actual reload.
 */
#include "kernel/document/undo_commands.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/object_2d.h"
#include "kernel/services/user_services.h"

namespace morvis {
namespace {

constexpr const char* kNoDocumentMessage = "Нет открытого документа";

}  // namespace

void RegisterUndoCommands() {
  // The UNDO word after the semicolon keeps the console from taking a snapshot before the command.
  // Without it, UNDO would first push a fresh marker and then undo only that.
  DeclareCommand("UNDO;UNDO");
  RegisterCommandProc("UNDO", Cmd_UNDO);
  DeclareCommand("REDO;UNDO");
  RegisterCommandProc("REDO", Cmd_REDO);
  DeclareCommand("#FORCE;UNDO");
  RegisterCommandProc("#FORCE", Cmd__FORCE);
  DeclareCommand("UNDOLIST;UNDO");
  RegisterCommandProc("UNDOLIST", Cmd_UNDOLIST);
}

int Cmd_UNDO(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int journalling,
             std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  if (CurrentDocument == nullptr) {
    message = kNoDocumentMessage;
    return kCommandFailed;
  }
  // Nonzero journalling means the console has already logged this UNDO line. With one command
  // logged, the level is then 2 and the pop returns it to 1; otherwise Undo raises the level
  // itself first, with the same result.
  return CurrentDocument->Undo.Undo(message, journalling != 0);
}

int Cmd_REDO(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int journalling,
             std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  if (CurrentDocument == nullptr) {
    message = kNoDocumentMessage;
    return kCommandFailed;
  }
  // Journalled, REDO came through the console, which logged it just now.
  return CurrentDocument->Undo.Redo(journalling != 0);
}

int Cmd__FORCE(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
               std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  if (CurrentDocument == nullptr) {
    message = kNoDocumentMessage;
    return kCommandFailed;
  }
  const int status = CurrentDocument->Undo.RestoreSnapshot(message);
  // A reload replaces the whole model, so every view must be redrawn; on failure the document is
  // untouched and the flags stay 0.
  if (status == kCommandDone) flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing |
                                      kRefreshMainForm;
  return status;
}

int Cmd_UNDOLIST(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                 std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  if (CurrentDocument == nullptr) {
    message = kNoDocumentMessage;
    return kCommandFailed;
  }
  const tUndoObject& journal = CurrentDocument->Undo;
  message = "UNDOList:\r\n";
  for (const std::string& entry : journal.UndoLog) message += entry + "\r\n";
  message += "CommandList:\r\n";
  for (const std::string& entry : journal.CommandLog) message += entry + "\r\n";
  return kCommandHint;
}

}  // namespace morvis
