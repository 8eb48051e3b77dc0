// The option exports of a solver plug-in, over the options its source names.
// Nothing may escape an export: a failure becomes an empty text or a refusal.
#include <string>

#include "solving/plugins/kit/option_set.h"

namespace {

const morvis::plugin::OptionSet& Options() {
  static const morvis::plugin::OptionSet options(morvis::plugin::ThisPluginOptions());
  return options;
}

}  // namespace

MORVIS_PLUGIN_EXPORT uint32_t GetOpts(char* buffer, uint32_t size) {
  try {
    return morvis::plugin::CopyText(Options().Values(), buffer, size);
  } catch (...) {
    return morvis::plugin::CopyText("", buffer, size);
  }
}

MORVIS_PLUGIN_EXPORT uint32_t GetOptionString(char* buffer, uint32_t size) {
  try {
    return morvis::plugin::CopyText(Options().Listing(), buffer, size);
  } catch (...) {
    return morvis::plugin::CopyText("", buffer, size);
  }
}

MORVIS_PLUGIN_EXPORT MorvisBool SetOpts(const char* option, char* message, uint32_t message_size) {
  return morvis::plugin::TakeOption(option, message, message_size,
                                    [](std::string_view text, std::string& reply) { return Options().Set(text, reply); });
}
