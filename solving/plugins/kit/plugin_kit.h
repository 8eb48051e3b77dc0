#pragma once
// What every plug-in of ours shares: its identity, the host table it gets at
// load, and the copying of texts into the caller's buffers. Each plug-in
// source defines ThisPlugin() (and, when it has options, ThisPluginOptions());
// identity_exports.cpp and option_exports.cpp turn them into the C exports of
// kernel/tasks/plugin_abi.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tasks/plugin_abi.h"

#if defined(__GNUC__)
#define MORVIS_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define MORVIS_PLUGIN_EXPORT extern "C"
#endif

namespace morvis::plugin {

struct PluginIdentity {
  bool is_solver;
  bool is_mesh_generator;
  std::uint8_t task_type;  // 255: no task kind
  std::int32_t dim_num;
  std::int32_t ver_major;
  std::int32_t ver_minor;
  const char* description;  // UTF-8
};

/// Defined by each plug-in.
const PluginIdentity& ThisPlugin();

/// An option of a solver plug-in: a solver parameter named by its sub-key and
/// value name (solver_parameter_table.h).
struct OptionRef {
  const char* sub_key;
  const char* value_name;
};

/// Defined by each plug-in that links option_exports.cpp.
const std::vector<OptionRef>& ThisPluginOptions();

/// The host table given by "AttachHost"; nullptr before that.
const MorvisPluginHost* Host();
void SetHost(const MorvisPluginHost* host);

/// Copies `text` into a caller's buffer as plugin_abi.h lays down (cut at a
/// character boundary, zero-terminated) and returns its whole length.
std::uint32_t CopyText(std::string_view text, char* buffer, std::uint32_t size);

/// The body of a "SetOpts" export: `set` takes the option text ("" for
/// none) and says whether it took it, with a message; the message (or an
/// exception's text) goes into the caller's buffer. Nothing escapes.
MorvisBool TakeOption(const char* option, char* message, std::uint32_t message_size,
                      const std::function<bool(std::string_view, std::string&)>& set);

}  // namespace morvis::plugin
