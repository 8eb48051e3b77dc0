// MESH and AUTOAREA, and the registration of the meshing commands.
#include "preprocessing/meshing/mesh_commands.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/object_2d.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "preprocessing/meshing/mesh_model.h"
#include "solving/tasks/current_plugin.h"
#include "solving/tasks/solvers_folder.h"

namespace morvis {
namespace {

constexpr const char* kNoDocument = "Нет документа для разбиения на сетку";

}  // namespace

void RegisterMeshCommands() {
  DeclareCommand("MESH,LOAD=False;REM Триангуляция, либо загрузка старых результатов");
  RegisterCommandProc("MESH", &Cmd_MESH);
  DeclareCommand("SETMESHOPT,NAME,VALUE");
  RegisterCommandProc("SETMESHOPT", &Cmd_SETMESHOPT);
  DeclareCommand("GETMESHOPT");
  RegisterCommandProc("GETMESHOPT", &Cmd_GETMESHOPT);
  DeclareCommand("LISTMESHOPT");
  RegisterCommandProc("LISTMESHOPT", &Cmd_LISTMESHOPT);
  DeclareCommand("AUTOAREA;REM Авторазбиение на области");
  RegisterCommandProc("AUTOAREA", &Cmd_AUTOAREA);
}

int Cmd_MESH(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
             std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing;
  Object_2D* document = CurrentDocument;
  if (document == nullptr) {
    message = kNoDocument;
    return kCommandFailed;
  }
  if (CheckAreasForMeshing(*document, message) != kCommandDone) return kCommandFailed;
  try {
    LoadTriangulatorForTask(document->TaskType);
    if (CurrentSolverPlugin() == nullptr) {
      message = FormatText("Триангулятор для задачи (%s) не найден", {document->TaskType});
      return kCommandFailed;
    }
    const bool load = parameters.Value("LOAD") != "FALSE";
    // The .pol file, the mesher's run and its output files are this
    // process's alone until the mesh is read back.
    const FolderLock lock = LockSolversFolder("MESH");
    if (!lock.held()) {
      message = lock.failure();
      return kCommandFailed;
    }
    MeshOutcome outcome;
    {
      ScopedSolversFolder in_solvers;  // restored on every way out
      outcome = MeshModel(*document, load);
      if (outcome.status != kCommandFailed) MeshLayeredTask(*document);
    }
    message = outcome.message;
    return outcome.status;
  } catch (const std::exception& e) {
    message = std::string(kTriangulatorName) + " error !" +
              FormatText("Class %s\r\n%s", {ExceptionClassName(e), e.what()});
    return kCommandFailed;
  }
}

int Cmd_AUTOAREA(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                 std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = kRefreshAreas;
  if (CurrentDocument == nullptr) return kCommandFailed;
  try {
    CurrentDocument->Fields.AutoDetectAreas();
    return kCommandDone;
  } catch (const std::exception&) {
    return kCommandFailed;
  }
}

}  // namespace morvis
