#pragma once
// The program's colour values are integers $BBGGRR (red in the low byte, blue
// in the third), as the project and settings files keep them; Qt wants
// QColor. The high byte carries no colour and is dropped.
#include <QColor>
#include <cstdint>

namespace morvis {

inline QColor QColorOf(std::int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline std::int32_t ColourValueOf(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace morvis
