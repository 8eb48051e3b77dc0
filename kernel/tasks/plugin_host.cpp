#include "kernel/tasks/plugin_host.h"

#include <cstring>
#include <string>

#include "platform/settings_store.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// A plug-in names keys below the program's key only; it cannot reach other settings.
std::string FullKey(const char* key) {
  std::string sub = key ? key : "";
  if (!sub.empty() && sub[0] != '\\') sub.insert(sub.begin(), '\\');
  return std::string(kMorvisKey) + sub;
}

// Routines called from plug-in code: nothing may escape them.
int32_t ReadSetting(const char* key, const char* name, char* buffer, uint32_t size) noexcept {
  try {
    if (!name) return -1;
    const auto value = Settings().Read(FullKey(key), name);
    if (!value) return -1;
    if (buffer && size > 0) {
      const size_t n = Utf8PrefixBytes(*value, size - 1);  // never half of a UTF-8 character
      std::memcpy(buffer, value->data(), n);
      buffer[n] = '\0';
    }
    return static_cast<int32_t>(std::min<size_t>(value->size(), INT32_MAX));
  } catch (...) {
    return -1;
  }
}

MorvisBool WriteSetting(const char* key, const char* name, const char* value) noexcept {
  try {
    if (!name || !*name || !value) return 0;
    Settings().WriteString(FullKey(key), name, value);
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

const MorvisPluginHost& PluginHost() {
  static const MorvisPluginHost host{sizeof(MorvisPluginHost), &ReadSetting, &WriteSetting};
  return host;
}

}  // namespace morvis
