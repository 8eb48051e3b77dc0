#include "app/program_startup.h"

#include "app/register_all_commands.h"
#include "kernel/document/global_document.h"
#include "kernel/global/global_unit.h"
#include "kernel/materials/material_base.h"
#include "solving/config/solver_parameters.h"

namespace morvis {

void InitializeProgram() {
  InitializeGlobalUnit();
  InitializeMaterialBase();
  CreateGlobalDocument();  // after the material base, which its areas follow
  LoadSolverParameters();
  RegisterAllCommands();
}

void FinalizeProgram() {
  DestroyGlobalDocument();
  FinalizeMaterialBase();
  FinalizeGlobalUnit();
}

}  // namespace morvis
