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
  if (!value || !std::isfinite(*value)) throw BadParameter();
  return *value;
}

int IntegerParameter(tCommandParametersList& parameters, std::string_view name) {
  const auto value = ParseInteger(parameters.Value(name));
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    throw BadParameter();
  return static_cast<int>(*value);
}

int VertexParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name) {
  const int v = IntegerParameter(parameters, name);
  if (v < 1 || v >= document.Vertices.Count() || document.Vertices.GetItem(v) == nullptr) throw BadParameter();
  return v;
}

int EdgeParameter(const Object_2D& document, tCommandParametersList& parameters, std::string_view name) {
  const int e = IntegerParameter(parameters, name);
  if (e < 1 || e >= document.Edges.Count() || document.Edges.GetItem(e) == nullptr) throw BadParameter();
  return e;
}

bool BoolParameter(tCommandParametersList& parameters, std::string_view name) {
  try {
    return StrToBoolValue(parameters.Value(name));
  } catch (const BoolValueError&) {
    throw BadParameter();
  }
}

std::string ExactNumberText(long double value) {
  if (value == 0) return "0";  // also -0, which would read back the same
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string ResultNumberText(long double value) { return FloatToStr(value, 15); }

}  // namespace morvis
