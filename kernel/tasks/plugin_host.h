#pragma once
// What morvis hands every plug-in it loads ("AttachHost"): access to the
// settings below the program's key, so that a plug-in's options land where
// LoadSolverParameters reads them.
#include "kernel/tasks/plugin_abi.h"

namespace morvis {

/// The one table of host routines; valid for the whole run.
const MorvisPluginHost& PluginHost();

}  // namespace morvis
