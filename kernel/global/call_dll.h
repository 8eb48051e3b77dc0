#pragma once
// Runs a parameterless routine of a plug-in library (a shared object standing
// for the DLL name).
#include <string>

namespace morvis {

/// Loads the library, calls the routine without arguments and unloads it.
/// True only when the routine ran to its end; each failure (library missing,
/// routine missing, exception in the call) is shown in a message box captioned
/// "MORVIS DLL Manager" and gives false.
bool CallDllProcedure(const std::string& file, const std::string& routine);

}  // namespace morvis
