#include "app/program_startup.h"

#include <csignal>

#include "app/register_all_commands.h"
#include "kernel/command/variables/float_logic.h"
#include "kernel/document/project/document_callbacks.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/global_unit.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/materials/material_base.h"
#include "kernel/tasks/task_file.h"
#include "solving/commands/command_document.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

// The solution and solver-option commands see the task type and the mesh of
// the document the executor runs them on.
SolutionCommandDocument SolutionPartsOf(Object_2D* document) {
  if (!document) return {};
  return {document->TaskType, &document->MeshVertices, &document->MeshEdges, &document->Solved};
}

// NEWFILE without a main window: the task type is what the window's task-type
// box would show — the one SSOL chose last, else the task file's first.
void StartNewTaskWithoutWindow(Object_2D& document, std::uint8_t task_class, const std::string& file_name,
                               const std::optional<std::string>& task_type) {
  std::optional<std::string> chosen = task_type;
  if (!chosen && !document.TaskType.empty()) chosen = document.TaskType;
  if (!chosen) {
    const std::vector<std::string> names = TaskTypeNames();
    if (!names.empty()) chosen = names.front();
  }
  HeadlessStartNewTask(document, task_class, file_name, chosen);
}

}  // namespace

void InitializeProgram() {
  // A write past the file-size limit fails (EFBIG) and is reported as a full
  // disk is, instead of the signal ending the program without a word.
  ::signal(SIGXFSZ, SIG_IGN);
  InitializeGlobalUnit();
  LoadPrecisionPreference();
  LoadViewOptionPreferences();
  SetLogicToleranceSource(&GeometryTolerance);  // conditions compare within the geometric tolerance
  InitializeMaterialBase();
  CreateGlobalDocument().SetOnNew(StartNewTaskWithoutWindow);  // after the material base, which its areas follow
  LoadSolverParameters();
  SetSolutionCommandDocumentAccess(SolutionPartsOf);
  RegisterAllCommands();
}

void FinalizeProgram() {
  DestroyGlobalDocument();
  FinalizeMaterialBase();
  FinalizeGlobalUnit();
}

}  // namespace morvis
