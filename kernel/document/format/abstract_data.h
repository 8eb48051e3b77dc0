#pragma once
// One token of a project file seen as text, integer, real and boolean at
// once. The reader takes whichever view a field needs.
//
// Number syntax: leading blanks, an optional sign, digits; a token holding
// "." is a real (digits, point, digits, exponent "E" with optional sign and
// digits), any other an integer, which may also be hexadecimal after "$",
// "x", "X" or "0x". A token that is not wholly a number takes the value of
// its longest leading part that is one (0 when none) with the flags clear.
// An integer outside 32 bits, or a real beyond the extended range, is no
// number: value 0, flags clear.
#include <cstdint>
#include <string>
#include <string_view>

namespace morvis {

struct AbstractData {
  std::string Text;          // the token; without its leading apostrophe when it had one
  std::int32_t IntValue = 0;
  long double RealValue = 0;  // read as 64-bit in files, kept wide here
  bool BoolValue = false;
  bool IsInteger = false;    // the whole token is an integer
  bool IsNumber = false;     // the whole token is a number
  bool IsBoolean = false;    // YES NO ON OFF TRUE FALSE 1 0 Y N T F
  bool IsHexadecimal = false;  // the integer was read in hexadecimal

  const std::string& AsString() const { return Text; }
  std::int32_t AsInteger() const { return IntValue; }
  long double AsReal() const { return RealValue; }
  bool AsBoolean() const { return BoolValue; }
};

/// Fills `value` from `token` (every field cleared first). A token that
/// begins with an apostrophe is text only: no number or boolean is read.
void ParseValue(AbstractData& value, std::string_view token);

}  // namespace morvis
