// The load-time exports every plug-in of ours has, from its ThisPlugin().
#include "solving/plugins/kit/plugin_kit.h"

using morvis::plugin::ThisPlugin;

// The option code reaches the settings through Host(): while that is null, it shows initial values
// and refuses changes.
MORVIS_PLUGIN_EXPORT void AttachHost(const MorvisPluginHost* host) { morvis::plugin::SetHost(host); }
// Flags cross the plug-in boundary as the integers 1 and 0.
MORVIS_PLUGIN_EXPORT MorvisBool ISSOLVER(void) { return ThisPlugin().is_solver ? 1 : 0; }
MORVIS_PLUGIN_EXPORT MorvisBool ISMESHGENERATOR(void) { return ThisPlugin().is_mesh_generator ? 1 : 0; }
MORVIS_PLUGIN_EXPORT uint8_t GETTASKTYPE(void) { return ThisPlugin().task_type; }
MORVIS_PLUGIN_EXPORT int32_t GETDIMNUM(void) { return ThisPlugin().dim_num; }
MORVIS_PLUGIN_EXPORT int32_t GetVerMajor(void) { return ThisPlugin().ver_major; }
MORVIS_PLUGIN_EXPORT int32_t GetVerMinor(void) { return ThisPlugin().ver_minor; }
// The result is whatever CopyText reports for the caller's buffer and size.
MORVIS_PLUGIN_EXPORT uint32_t GETDESCRIPTION(char* buffer, uint32_t size) {
  return morvis::plugin::CopyText(ThisPlugin().description, buffer, size);
}
