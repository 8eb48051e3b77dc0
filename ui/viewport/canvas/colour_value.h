#pragma once
// The program's colour values are integers $BBGGRR (red in the low byte, as
// Windows kept them); Qt wants QColor. The high byte (Windows' system-colour
// marks) carries no colour and is dropped.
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
