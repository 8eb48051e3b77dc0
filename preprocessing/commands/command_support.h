#pragma once
// What the pre-processor's handlers share: reading parameter values and
// writing numbers into results and inverse lines. A value that does not read
// raises BadParameter, which the handler frame turns into status 2 with the
// message "Неверный параметер" followed by the parameter, its value and what
// it takes: "Неверный параметер R=33 (0..32)".
#include <string>
#include <string_view>

#include "kernel/command/registry/command_handlers.h"

namespace morvis {

class Object_2D;
class tCommandParametersList;

/// The text "#": an optional parameter that was not given.
inline constexpr const char* kNotGiven = "#";

/// The message of a command that needs the open document when there is none.
inline constexpr const char* kNoOpenDocument = "Нет открытого документа";

/// A finite real (decimal point "." whatever the locale).
long double RealParameter(tCommandParametersList& parameters, std::string_view name);
/// A decimal integer within the 32-bit range.
int IntegerParameter(tCommandParametersList& parameters, std::string_view name);
/// A decimal integer from `lowest` to `highest`.
int IntegerInRange(tCommandParametersList& parameters, std::string_view name, int lowest, int highest);
/// TRUE/ДА/1 or FALSE/НЕТ/0.
bool BoolParameter(tCommandParametersList& parameters, std::string_view name);
/// The value as the call line gave it (trimmed, upper-cased by the parser).
std::string TextParameter(tCommandParametersList& parameters, std::string_view name);
/// The number of a key point (edge) of the document, 1..Count-1 with a record.
int VertexParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name);
int EdgeParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name);

/// The shortest text that reads back as exactly this value, so that an
/// inverse line restores what was there ("1.5", "-0.004", "1E-20").
std::string ExactNumberText(long double value);

/// The general format of results: 15 significant digits.
std::string ResultNumberText(long double value);

}  // namespace morvis
