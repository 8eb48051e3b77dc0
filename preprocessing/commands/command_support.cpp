/*
 * Turns the text of a command's parameters into checked values and formats numbers back into text.
 * Each reader fetches the text by name and parses it, and the numeric ones then test the range;
 * text that fails raises BadParameterValue with the parameter's name and a phrase for what it
 * takes. The readers keep no state, so handlers may call them in whatever order suits them.
 */
#include "preprocessing/commands/command_support.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "kernel/command/execution/bool_value.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/document/project/object_2d.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {

std::string TextParameter(tCommandParametersList& parameters, std::string_view name) {
  return Trim(parameters.Value(name));
}

long double RealParameter(tCommandParametersList& parameters, std::string_view name) {
  const auto value = ParseReal(parameters.Value(name));
  // A parsed value can still be an infinity or NaN, which must not reach the geometry.
  if (!value || !std::isfinite(*value)) throw BadParameterValue(parameters, name, "a finite number");
  return *value;
}

int IntegerParameter(tCommandParametersList& parameters, std::string_view name) {
  const auto value = ParseInteger(parameters.Value(name));
  // The bounds are tested before the cast, which would otherwise change a number too large for
  // int.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    throw BadParameterValue(parameters, name, "a whole number");
  return static_cast<int>(*value);
}

int IntegerInRange(tCommandParametersList& parameters, std::string_view name, int lowest, int highest) {
  const auto value = ParseInteger(parameters.Value(name));
  if (!value || *value < lowest || *value > highest)
    throw BadParameterValue(parameters, name, std::to_string(lowest) + ".." + std::to_string(highest));
  return static_cast<int>(*value);
}

// A number of a list whose item 0 is the placeholder: 1..count - 1, a live record.
template <typename List>
int ItemParameter(const List& list, tCommandParametersList& parameters, std::string_view name, const char* what) {
  const auto value = ParseInteger(parameters.Value(name));
  // The order matters: GetItem and the cast run only once the number is known to be in range. With
  // Count() 5, 1 to 4 pass if their record is not null.
  if (!value || *value < 1 || *value >= list.Count() || list.GetItem(static_cast<int>(*value)) == nullptr)
    throw BadParameterValue(parameters, name, std::string(what) + " 1.." + std::to_string(list.Count() - 1));
  return static_cast<int>(*value);
}

int VertexParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name) {
  return ItemParameter(document.Vertices, parameters, name, "a key point");
}

int EdgeParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name) {
  return ItemParameter(document.Edges, parameters, name, "an edge");
}

bool BoolParameter(tCommandParametersList& parameters, std::string_view name) {
  try {
    // BoolValueError is translated here so that the message names the parameter.
    return StrToBoolValue(parameters.Value(name));
  } catch (const BoolValueError&) {
    throw BadParameterValue(parameters, name, "TRUE or FALSE");
  }
}

std::string ExactNumberText(long double value) {
  if (value == 0) return "0";  // also -0, which would read back the same
  char buffer[64];
  // Without a precision argument to_chars gives the shortest round-trip digits, ignores the locale
  // and adds no terminating zero, hence the end pointer below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string ResultNumberText(long double value) { return FloatToStr(value, 15); }

}  // namespace morvis
