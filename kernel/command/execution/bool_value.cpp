/*
 * Converts boolean parameter texts to bool and back by comparing upper-cased copies with fixed
 * words.
 */
#include "kernel/command/execution/bool_value.h"

#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {

bool StrToBoolValue(std::string_view text) {
  const std::string trimmed_upper = AnsiUpper(Trim(text));
  const std::string upper = AnsiUpper(text);  // the Russian words and digits are not trimmed
  // " true " matches through the trimmed copy, while " 1" matches nothing and raises
  // BoolValueError.
  if (trimmed_upper == "TRUE" || upper == "ДА" || text == "1") return true;
  if (trimmed_upper == "FALSE" || upper == "НЕТ" || text == "0") return false;
  throw BoolValueError(FormatText("%s  is not valid boolean value", {text}));
}

std::string BoolToStrValue(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace morvis
