#include "kernel/document/commands/document_commands.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/layered_tasks.h"
#include "kernel/document/format/sdo_format.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr int kRefreshAll = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing |
                            kRefreshMainForm;
constexpr const char* kNoDocumentMessage = "Нет открытого документа";

// A failure escaping the file routines: its class and its text.
std::string EscapedFailure(const std::exception& e) { return ExceptionClassName(e) + "\r\n" + e.what(); }

}  // namespace

void RegisterDocumentCommands() {
  DeclareCommand("SAVEFILE,FILENAME;UNDO");
  RegisterCommandProc("SAVEFILE", Cmd_SAVEFILE, {.no_document = kNoDocumentMessage, .failure = EscapedFailure});
  DeclareCommand("LOADFILE,FILENAME,WARNING=1;UNDO");
  RegisterCommandProc("LOADFILE", Cmd_LOADFILE,
                      {.flags = kRefreshAll, .no_document = kNoDocumentMessage, .failure = EscapedFailure});
  DeclareCommand("NEWFILE,TYPE=PLANE;UNDO");
  RegisterCommandProc("NEWFILE", Cmd_NEWFILE,
                      {.flags = kRefreshAll, .no_document = kNoDocumentMessage, .failure = EscapedFailure});
}

int Cmd_SAVEFILE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string file_name = parameters.Value("FILENAME");
  std::string reason;
  if (!SaveSdoFile50(*CurrentDocument, file_name, &reason)) {
    // As the writer's box has said it: the file and why.
    message = reason.empty() ? FormatText(kSdoWriteMessage, {file_name}) : reason;
    return kCommandFailed;
  }
  // Written whole, and the project now bears the file's name: saved.
  CurrentDocument->RunSavedCallback();
  return kCommandDone;
}

int Cmd_LOADFILE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string file_name = parameters.Value("FILENAME");
  const bool warn = Trim(parameters.Value("WARNING")) != "0";
  // A load that had something to say (areas kept without a contour) is done
  // with a hint.
  if (!CurrentDocument->RunLoadCallback(file_name, warn, message)) return kCommandFailed;
  return message.empty() ? kCommandDone : kCommandHint;
}

int Cmd_NEWFILE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string type = parameters.Value("TYPE");
  std::uint8_t task_class = kPlaneTask;
  if (type == "PLANE")
    task_class = kPlaneTask;
  else if (type == "LAYERS")
    task_class = kLayersTask;
  else if (type == "3D")
    task_class = k3DTask;
  else {
    message = "Неверный тип задачи. Ожидается PLANE, LAYERS или 3D";
    return kCommandFailed;
  }
  Object_2D& document = *CurrentDocument;
  if (document.OnNew()) document.OnNew()(document, task_class, "noname.sdo", std::nullopt);
  // Done, but the task's solver will not solve the layers: said at once.
  if (document.GetTaskClass() == kLayersTask) message = LayersNotSolvedHint(document.TaskType);
  return message.empty() ? kCommandDone : kCommandHint;
}

}  // namespace morvis
