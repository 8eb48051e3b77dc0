/*
 * One process-wide tolerance sits behind a getter and a validating setter. Loading the preference
 * goes through the same setter, so stored text must pass the same check as a direct call.
 */
#include "kernel/lists/geometry/tolerance.h"

#include <cmath>
#include <string>

#include "kernel/global/warnings.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace morvis {
namespace {

long double g_tolerance = kDefaultTolerance;

}  // namespace

long double GeometryTolerance() { return g_tolerance; }

bool SetGeometryTolerance(long double value) {
  if (!std::isfinite(value) || value <= 0) return false;
  g_tolerance = value;
  return true;
}

bool LoadPrecisionPreference() {
  const std::string key = std::string(kMorvisKey) + "\\preferences";
  const auto text = Settings().Read(key, "Precision");
  // With nothing stored, the default replaces any tolerance set earlier, and this counts as
  // success.
  if (!text) return SetGeometryTolerance(kDefaultTolerance);
  const auto value = ParseReal(*text);
  if (!value || !SetGeometryTolerance(*value)) {
    // A zero or negative tolerance would make every vertex match fail silently.
    LogWarning("Неверное значение \"Precision\" в настройках: " + *text);
    return false;
  }
  return true;
}

}  // namespace morvis
