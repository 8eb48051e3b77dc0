#pragma once
// Runs one parameterless routine of a plug-in in "solvers" (the DLL
// post-processor's "_POSTPROC@0", the mesher's "CDLL_Function"): load, call,
// free.
#include <string>

namespace morvis {

/// `dll` is a file name in the "solvers" folder (or an absolute path there).
/// True only when the routine ran to its end. Each failure is shown in a
/// message box and gives false: the file missing or outside "solvers"
/// ("Файл (%s) не найден"), the routine missing, or an exception in the call.
/// A stdcall-decorated Windows name ("_POSTPROC@0") also finds the plain C
/// routine ("POSTPROC"), which is how such a routine is exported here.
bool CallSolverDllExport(const std::string& dll, const std::string& export_name);

}  // namespace morvis
