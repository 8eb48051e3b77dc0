/*
 * Formats a pointer position and passes it to status_text, provided the panel is enabled and a
 * callback is bound.
 */
#include "ui/dialogs/info_panel.h"

#include "platform/number_text.h"

namespace morvis {

std::string TInfoPanel::CoordinatesText(long double x, long double y) {
  return "X:" + FloatToStr(x, 6) + " Y:" + FloatToStr(y, 6);
}

void TInfoPanel::ShowCoordinates(long double x, long double y) {
  if (enabled_ && status_text) status_text(CoordinatesText(x, y));
}

}  // namespace morvis
