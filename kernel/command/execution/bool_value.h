#pragma once
// Boolean parameter values of commands: TRUE/ДА/1 and FALSE/НЕТ/0.
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvis {

/// A text that is no boolean value: "<text>  is not valid boolean value".
class BoolValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "TRUE" (any case, blanks around allowed), "ДА" (any case) and "1" are
/// true; "FALSE", "НЕТ" and "0" false; anything else raises BoolValueError.
bool StrToBoolValue(std::string_view text);

/// "TRUE" or "FALSE".
std::string BoolToStrValue(bool value);

}  // namespace morvis
