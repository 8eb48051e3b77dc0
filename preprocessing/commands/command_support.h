#pragma once
// What the pre-processor's handlers share: reading parameter values, writing
// numbers into results and inverse lines, and reaching the document. A value
// that does not read raises BadParameter, which RunHandler turns into status
// 2 with the message "Неверный параметер".
#include <stdexcept>
#include <string>
#include <string_view>

#include "kernel/command/registry/command_handlers.h"

namespace morvis {

class tCommandParametersList;
class Object_2D;

inline constexpr const char* kBadParameterMessage = "Неверный параметер";

/// The text "#": an optional parameter that was not given.
inline constexpr const char* kNotGiven = "#";

class BadParameter : public std::runtime_error {
 public:
  BadParameter() : std::runtime_error(kBadParameterMessage) {}
};

/// A finite real (decimal point "." whatever the locale).
long double RealParameter(tCommandParametersList& parameters, std::string_view name);
/// A decimal integer within the 32-bit range.
int IntegerParameter(tCommandParametersList& parameters, std::string_view name);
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

/// CurrentDocument; nullptr with the message "Нет открытого документа".
Object_2D* RequireDocument(std::string& message);

/// Runs a handler's body; a value that did not read ends it with status 2.
template <class Body>
int RunHandler(std::string& message, Body body) {
  try {
    return body();
  } catch (const BadParameter&) {
    message = kBadParameterMessage;
    return kCommandFailed;
  }
}

/// The whole frame of a handler on the document: the out-texts cleared, no
/// refresh, the document required, then body(document) under RunHandler.
template <class Body>
int RunOnDocument(int& flags, std::string& message, std::string& undo, std::string& result, Body body) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  Object_2D* document = RequireDocument(message);
  if (document == nullptr) return kCommandFailed;
  return RunHandler(message, [&] { return body(*document); });
}

}  // namespace morvis
