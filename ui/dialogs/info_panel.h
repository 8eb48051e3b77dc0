#pragma once
// The pointer's model coordinates in the main window's status bar, while the
// menu item "Информационная панель" has it switched on.
#include <functional>
#include <string>

namespace morvis {

class TInfoPanel {
 public:
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool Enabled() const { return enabled_; }

  /// When enabled, the status text becomes "X:" + x + " Y:" + y, each in the
  /// general format with 6 significant digits; when disabled the last text stays.
  void ShowCoordinates(long double x, long double y);

  /// Where the status text goes: the main window binds its status bar.
  std::function<void(const std::string&)> status_text;

  static std::string CoordinatesText(long double x, long double y);

 private:
  bool enabled_ = false;
};

}  // namespace morvis
