// MESH and AUTOAREA, and the registration of the meshing commands.
#include "preprocessing/meshing/mesh_commands.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/commands/area_search.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/plugin_option_calls.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "preprocessing/meshing/mesh_model.h"

namespace morvis {
namespace {

constexpr const char* kNoDocument = "Нет документа для разбиения на сетку";

std::string MeshFailure(const std::exception& e) {
  return std::string(kTriangulatorName) + " error !" + FormatText("Class %s\r\n%s", {ExceptionClassName(e), e.what()});
}

// The mesher plug-in's failures carry the triangulator's name.
constexpr HandlerFrame kMeshOptionFrame = {
    .failure = [](const std::exception& e) { return PluginCallFailure(kTriangulatorName, e); },
};

}  // namespace

void RegisterMeshCommands() {
  DeclareCommand("MESH,LOAD=False;REM Триангуляция, либо загрузка старых результатов");
  RegisterCommandProc("MESH", &Cmd_MESH,
                      {.flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing,
                       .no_document = kNoDocument,
                       .failure = MeshFailure});
  // VALUE may be left out: the name alone turns the mesher's switch off.
  DeclareCommand("SETMESHOPT,NAME,VALUE=#");
  RegisterCommandProc("SETMESHOPT", &Cmd_SETMESHOPT, kMeshOptionFrame);
  DeclareCommand("GETMESHOPT");
  RegisterCommandProc("GETMESHOPT", &Cmd_GETMESHOPT, kMeshOptionFrame);
  DeclareCommand("LISTMESHOPT");
  RegisterCommandProc("LISTMESHOPT", &Cmd_LISTMESHOPT, kMeshOptionFrame);
  DeclareCommand("AUTOAREA;REM Авторазбиение на области");
  // Fails without a word when there is no document; a search that does not
  // end says why, as AUTOAREAS does.
  RegisterCommandProc("AUTOAREA", &Cmd_AUTOAREA,
                      {.flags = kRefreshAreas,
                       .no_document = "",
                       .failure = [](const std::exception&) { return std::string(); }});
}

int Cmd_MESH(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  if (CheckAreasForMeshing(*document, message) != kCommandDone) return kCommandFailed;
  if (LoadTaskTriangulator(document->TaskType, message) == nullptr) return kCommandFailed;
  const bool load = parameters.Value("LOAD") != "FALSE";
  // The .pol file, the mesher's run and its output files are this process's
  // alone until the mesh is read back.
  const FolderLock lock = LockSolversFolder("MESH");
  if (!lock.held()) {
    message = lock.failure();
    return kCommandFailed;
  }
  // What a run killed halfway left half-written (a mesher's output under its
  // temporary name) goes before anything reads or copies the folder.
  DiscardHalfWrittenFiles();
  MeshOutcome outcome;
  {
    ScopedSolversFolder in_solvers;  // restored on every way out
    outcome = MeshModel(*document, load);
    if (outcome.status != kCommandFailed)
      if (MeshOutcome layered = MeshLayeredTask(*document); layered.status == kCommandFailed) outcome = layered;
  }
  message = outcome.message;
  return outcome.status;
}

int Cmd_AUTOAREA(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  return SearchAreasForCommand(*CurrentDocument, message);
}

}  // namespace morvis
