#pragma once
// The eight program-wide preferences, kept in "\Software\Halvik\Morvis\preferences":
// the task class of new work, the OpenGL drawing of colour bands with its
// pixel depth and smoothing, the interpolation rule of the software drawing,
// automatic splitting of edges by new geometry, and the pre-processor's
// geometric tolerance. Reading, writing and applying them, without the dialog.
#include <cstdint>

namespace morvis {

class Object_2D;

inline constexpr const char* kPreferencesKey = "\\Software\\Halvik\\Morvis\\preferences";

struct PreferenceValues {
  std::int32_t TaskClass = 0;          // "Task class": 0 plane, 1 layered
  bool OpenGL = false;                 // "OpenGL enabled"
  std::int32_t BitsPerPixel = 16;      // "Bits per pixel"
  bool LineAntialiasing = false;       // "Line antialiasing"
  bool FullAntialiasing = false;       // "Full antialiasing"
  bool Dividing = true;                // "Dividing"
  std::int32_t PolynomDegree = 1;      // "Polynom degree": 0 SQRT, 1 Linear, 2 Bilinear, 3 Cubic, 4 Newton
  long double Precision = 1e-11L;      // "Precision"
  friend bool operator==(const PreferenceValues&, const PreferenceValues&) = default;
};

/// The stored values; a value that is missing or not a number of its kind
/// reads as its default.
PreferenceValues ReadPreferences();

/// Writes the eight values in the order above. False after the box "Access
/// denied to registry key:\n<key>" (caption "MORVIS viewport") when the
/// settings cannot be written.
bool WritePreferences(const PreferenceValues& values);

/// Puts the values in force: the document's task class (0..2 only), the view
/// options (OpenGL, bits, both smoothings, the interpolation rule, Dividing)
/// and the geometric tolerance. An interpolation rule outside 0..4 becomes 1
/// ("Linear") and a tolerance that is not a positive number leaves the
/// tolerance as it was; both are logged as warnings.
void ApplyPreferences(const PreferenceValues& values, Object_2D* document);

/// The item of the pixel-depth group for a number of bits: the nearest whole
/// power of two, 8 → 0, 16 → 1, 32 → 2 (24 → 2); values beyond the items take
/// the nearest item, so the group always shows one.
int BitCountItem(std::int32_t bits);
/// 2 to the power (item + 3).
std::int32_t BitsOfItem(int item);

}  // namespace morvis
