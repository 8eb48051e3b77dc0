#include "app/register_all_commands.h"

#include "app/main_window_commands.h"
#include "kernel/command/execution/console_commands.h"
#include "kernel/command/files/run_commands.h"
#include "kernel/command/registry/block_commands.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_commands.h"
#include "kernel/document/commands/document_commands.h"
#include "kernel/document/commands/material_commands.h"
#include "kernel/document/commands/selection_commands.h"
#include "kernel/document/commands/undo_commands.h"
#include "preprocessing/commands/preprocessor_commands.h"
#include "preprocessing/export/export_commands.h"
#include "preprocessing/import/import_commands.h"
#include "preprocessing/meshing/mesh_commands.h"
#include "solving/commands/solution_commands.h"
#include "solving/postproc/interval_commands.h"
#include "solving/postproc/postprocessor_commands.h"
#include "solving/solve/solve_commands.h"

namespace morvis {

// The registrars, in the order they run. The order matters where two groups
// declare the same name: the later declaration and handler win. Groups that
// are not built yet are listed in brackets; each slots in at its place.
//
//    1  DeclareBlockCommands            FOR ROF DO OD IF FI ELSE
//    2  RegisterVariableCommands        DEF .. ASSIGNVAR
//    3  RegisterDocumentCommands        SAVEFILE LOADFILE NEWFILE
//    4  RegisterMainWindowCommands      SWIN FITALL REFRESH UNITS
//    5  RegisterMaterialCommands        MPROP
//    6  view-port registrar (windows)   S
//    7  RegisterSelectionCommands       SEL SELXML
//    8  RegisterPreprocessorCommands    CIRCLE ARC LINEKP ADDAREA .. KP KPS EXT LINE .. EDGEPARAM
//    9  RegisterUndoCommands            UNDO REDO #FORCE UNDOLIST
//   10  RegisterMeshCommands            MESH SETMESHOPT GETMESHOPT LISTMESHOPT AUTOAREA
//   11  RegisterSolutionCommands        SOL APPLYSOL SETSOLVOPT GETSOLVOPT LISTSOLVOPT
//   12  RegisterConsoleCommands         HELP SYNTAX WAIT
//   13  RegisterRunCommand              RUN CLS
//   14  RegisterSolveCommands           SOLVE SSOL
//   15  RegisterPostprocessorCommands   POSTVALNAME POSTEG POSTMASK POSTPROC EGLIST VALLIST
//   16  RegisterIntervalCommands        OMEGA DELOMEGA TIME DELTIME OMEGACOUNT TIMECOUNT
//   17  RegisterExportCommands          EXPORTG3D EXPORTG3DLAYERS
//   18  RegisterImportCommands          IMPORT
//   19  value-series registrar (windows) XMLVSL
//
// Slots 6 and 19 belong to the windowed program, whose code this window-free
// start-up does not link: it installs them (SetWindowCommandRegistrars)
// before InitializeProgram, and without windows they stay empty.
namespace {

WindowCommandRegistrars& InstalledWindowRegistrars() {
  static WindowCommandRegistrars registrars;
  return registrars;
}

void RunIfInstalled(void (*registrar)()) {
  if (registrar != nullptr) registrar();
}

}  // namespace

void SetWindowCommandRegistrars(const WindowCommandRegistrars& registrars) {
  InstalledWindowRegistrars() = registrars;
}

void RegisterAllCommands() {
  const WindowCommandRegistrars& windows = InstalledWindowRegistrars();
  FormalCommands().Clear();
  CommandHandlers().Clear();

  DeclareBlockCommands();
  RegisterVariableCommands();
  RegisterDocumentCommands();
  RegisterMainWindowCommands();
  RegisterMaterialCommands();
  RunIfInstalled(windows.view_port);
  RegisterSelectionCommands();
  RegisterPreprocessorCommands();
  RegisterUndoCommands();
  RegisterMeshCommands();
  RegisterSolutionCommands();
  RegisterConsoleCommands();
  RegisterRunCommand();
  RegisterSolveCommands();
  RegisterPostprocessorCommands();
  RegisterIntervalCommands();
  RegisterExportCommands();
  RegisterImportCommands();
  RunIfInstalled(windows.value_series);
}

}  // namespace morvis
