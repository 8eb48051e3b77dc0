#pragma once
// The program-wide geometric tolerance: vertex matching, intersections,
// parallelism and inside tests. 1e-11 at start; the preferences replace it
// with the preference "Precision".
namespace morvis {

inline constexpr long double kDefaultTolerance = 1e-11L;

long double GeometryTolerance();
/// Sets the tolerance; a value that is not a positive finite number is refused
/// (false) and the tolerance stays as it was.
bool SetGeometryTolerance(long double value);

/// Reads "Precision" (default 1e-11) from "\Software\Halvik\Morvis\preferences"
/// and makes it the tolerance. A stored value that is not a positive number is
/// logged as a warning and leaves the tolerance unchanged (false).
bool LoadPrecisionPreference();

/// Sets the tolerance for the lifetime of the object (tests, scratch runs).
class ScopedTolerance {
 public:
  explicit ScopedTolerance(long double value) : previous_(GeometryTolerance()) { SetGeometryTolerance(value); }
  ~ScopedTolerance() { SetGeometryTolerance(previous_); }
  ScopedTolerance(const ScopedTolerance&) = delete;
  ScopedTolerance& operator=(const ScopedTolerance&) = delete;

 private:
  long double previous_;
};

}  // namespace morvis
