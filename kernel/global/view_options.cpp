/*
 * Holds the single view record and fills its Dividing flag from the preferences.
 */
#include "kernel/global/view_options.h"

#include <string>

#include "kernel/global/warnings.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace morvis {

ViewOptionsRecord& ViewOptions() {
  static ViewOptionsRecord record;
  return record;
}

void LoadViewOptionPreferences() {
  const std::string key = std::string(kMorvisKey) + "\\preferences";
  // Set before reading, so both early returns leave the option on; a stored "0" turns it off.
  ViewOptions().Dividing = true;
  const auto text = Settings().Read(key, "Dividing");
  if (!text) return;
  const auto value = ParseInteger(*text);
  if (!value) {
    LogWarning("Неверное значение \"Dividing\" в настройках: " + *text);
    return;
  }
  ViewOptions().Dividing = *value != 0;
}

}  // namespace morvis
