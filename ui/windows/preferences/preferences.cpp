/*
 * Moves the eight preferences between the settings store, a plain PreferenceValues and the places
 * that use them. Reading does not check whether a number makes sense as a preference, and writing
 * stores the values as given; ApplyPreferences is where a bad task class is skipped, a bad rule
 * replaced and a bad tolerance refused. The two bit functions convert between a pixel depth and an
 * item number of the dialog's group.
 */
#include "ui/windows/preferences/preferences.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace morvis {
namespace {

constexpr const char* kPreferencesAccessDenied = "Access denied to registry key:\n%s";
constexpr const char* kPreferencesCaption = "MORVIS viewport";

}  // namespace

PreferenceValues ReadPreferences() {
  const SettingsStore& store = Settings();
  const PreferenceValues defaults;
  PreferenceValues values;
  // The store returns a long long; a plain cast would turn 4294967297 into a valid-looking 1, so a
  // value outside 32 bits reads as the default instead.
  const auto integer = [&](const char* name, std::int32_t fallback) {
    const long long v = store.ReadInteger(kPreferencesKey, name, fallback);
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : fallback;
  };
  values.TaskClass = integer("Task class", defaults.TaskClass);
  values.OpenGL = store.ReadBool(kPreferencesKey, "OpenGL enabled", defaults.OpenGL);
  values.BitsPerPixel = integer("Bits per pixel", defaults.BitsPerPixel);
  values.LineAntialiasing = store.ReadBool(kPreferencesKey, "Line antialiasing", defaults.LineAntialiasing);
  values.FullAntialiasing = store.ReadBool(kPreferencesKey, "Full antialiasing", defaults.FullAntialiasing);
  values.Dividing = store.ReadBool(kPreferencesKey, "Dividing", defaults.Dividing);
  values.PolynomDegree = integer("Polynom degree", defaults.PolynomDegree);
  values.Precision = store.ReadFloat(kPreferencesKey, "Precision", defaults.Precision);
  return values;
}

bool WritePreferences(const PreferenceValues& values) {
  // The first failing write ends the sequence, so the values after it are not written.
  try {
    SettingsStore& store = Settings();
    store.WriteInteger(kPreferencesKey, "Task class", values.TaskClass);
    store.WriteBool(kPreferencesKey, "OpenGL enabled", values.OpenGL);
    store.WriteInteger(kPreferencesKey, "Bits per pixel", values.BitsPerPixel);
    store.WriteBool(kPreferencesKey, "Line antialiasing", values.LineAntialiasing);
    store.WriteBool(kPreferencesKey, "Full antialiasing", values.FullAntialiasing);
    store.WriteBool(kPreferencesKey, "Dividing", values.Dividing);
    store.WriteInteger(kPreferencesKey, "Polynom degree", values.PolynomDegree);
    store.WriteFloat(kPreferencesKey, "Precision", values.Precision);
    return true;
  } catch (const SettingsWriteError&) {
    Services().MessageBox(FormatText(kPreferencesAccessDenied, {std::string(kPreferencesKey)}), kPreferencesCaption,
                          MessageButtons::Ok, MessageKind::Error);
    return false;
  }
}

void ApplyPreferences(const PreferenceValues& values, Object_2D* document) {
  // Without a document, or with a class outside the range, this step is skipped and the rest still
  // applies.
  if (document != nullptr && values.TaskClass >= kPlaneTask && values.TaskClass <= k3DTask)
    document->SetTaskClass(static_cast<std::uint8_t>(values.TaskClass));
  ViewOptionsRecord& options = ViewOptions();
  options.UseOpenGL = values.OpenGL;
  options.BitsPerPixel = values.BitsPerPixel;
  options.LineAntialiasing = values.LineAntialiasing;
  options.PolygonAntialiasing = values.FullAntialiasing;
  options.Dividing = values.Dividing;
  if (values.PolynomDegree >= 0 && values.PolynomDegree <= 4) {
    options.InterpolationRule = static_cast<std::uint8_t>(values.PolynomDegree);
  } else {
    // The colour bands index their rules by it.
    options.InterpolationRule = 1;
    LogWarning("Неверное значение \"Polynom degree\" в настройках: " + std::to_string(values.PolynomDegree));
  }
  if (!SetGeometryTolerance(values.Precision))
    LogWarning("Неверное значение \"Precision\" в настройках: " + FloatToStr(values.Precision));
}

int BitCountItem(std::int32_t bits) {
  // Zero and negative numbers have no logarithm to round.
  if (bits <= 0) return 0;
  // For 24 bits the logarithm is about 4.58, rounded to 5, and less 3 gives item 2; 4 bits gives
  // -1 and 64 gives 3, which the clamp turns into 0 and 2.
  const long item = std::lround(std::log(static_cast<double>(bits)) / std::log(2.0)) - 3;
  return static_cast<int>(std::clamp<long>(item, 0, 2));
}

// Undoes BitCountItem for 8, 16 and 32 only: 24 becomes item 2 and returns as 32. The shift needs
// item + 3 within 0 to 30 for a positive result.
std::int32_t BitsOfItem(int item) { return std::int32_t{1} << (item + 3); }

}  // namespace morvis
