/*
 * Reads the help browser's settings from the store on each call, with a default for an absent
 * value and for a number out of range.
 */
#include "ui/help/help_settings.h"

#include "platform/settings_store.h"

namespace morvis {
namespace {

// The product site is a setting: these defaults only give it a shape.
constexpr const char* kDefaultSite = "morvis.example";
constexpr const char* kDefaultSiteAddress = "http://morvis.example/";
constexpr const char* kDefaultUpdateAddress = "http://morvis.example/win-cgi/MVServer.exe";
constexpr const char* kDefaultSearchAddress =
    "https://www.google.com/search?q=%s&hl=ru&lr=ru&ie=UTF-8&oe=UTF-8&filter=0";
constexpr int kDefaultTimeoutMs = 15000;
// 4194304 bytes, the same as the default in HttpLimits.
constexpr std::int64_t kDefaultMaxBytes = 4 * 1024 * 1024;

}  // namespace

HelpSettings ReadHelpSettings() {
  const SettingsStore& settings = Settings();
  HelpSettings help;
  help.update_address = settings.ReadString(kHelpSettingsKey, "UpdateAddress", kDefaultUpdateAddress);
  help.search_address = settings.ReadString(kHelpSettingsKey, "SearchAddress", kDefaultSearchAddress);
  help.site_filter = settings.ReadString(kHelpSettingsKey, "SiteFilter", kDefaultSite);
  help.site_address = settings.ReadString(kHelpSettingsKey, "SiteAddress", kDefaultSiteAddress);
  const long long timeout = settings.ReadInteger(kHelpSettingsKey, "UpdateTimeout", kDefaultTimeoutMs);
  // The range is checked before the cast, so a huge stored number cannot be cut down to a
  // plausible int. A value outside 1 to 600000 is not clamped: 700000 gives 15000.
  help.timeout_ms = timeout > 0 && timeout <= 600000 ? static_cast<int>(timeout) : kDefaultTimeoutMs;
  const long long max_bytes = settings.ReadInteger(kHelpSettingsKey, "UpdateMaxBytes", kDefaultMaxBytes);
  // Zero and negatives fall back to the default; there is no upper bound here.
  help.max_bytes = max_bytes > 0 ? max_bytes : kDefaultMaxBytes;
  return help;
}

}  // namespace morvis
