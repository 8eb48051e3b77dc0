#include "app/program_startup.h"

#include "app/register_all_commands.h"
#include "kernel/command/variables/float_logic.h"
#include "kernel/document/global_document.h"
#include "kernel/document/object_2d.h"
#include "kernel/global/global_unit.h"
#include "kernel/lists/tolerance.h"
#include "kernel/materials/material_base.h"
#include "kernel/services/view_options.h"
#include "solving/commands/command_document.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

// The solution and solver-option commands see the task type and the mesh of
// the document the executor runs them on.
SolutionCommandDocument SolutionPartsOf(Object_2D* document) {
  if (!document) return {};
  return {document->TaskType, &document->MeshVertices, &document->MeshEdges};
}

}  // namespace

void InitializeProgram() {
  InitializeGlobalUnit();
  LoadPrecisionPreference();
  LoadViewOptionPreferences();
  SetLogicToleranceSource(&GeometryTolerance);  // conditions compare within the geometric tolerance
  InitializeMaterialBase();
  CreateGlobalDocument();  // after the material base, which its areas follow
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
