/*
 * Compares byte lengths with the two limits and words the refusal; an empty string means the
 * length is accepted. CheckVariableLength turns the same refusal into an exception.
 */
#include "kernel/command/variables/text_bounds.h"

#include "platform/format_text.h"

namespace morvis {
namespace {

// Gives FormatText its %d arguments as signed long long.
long long Bytes(std::size_t n) { return static_cast<long long>(n); }

}  // namespace

std::string VariableLengthRefusal(std::string_view what, std::size_t length) {
  // The limit itself, 4194304 bytes, still passes.
  if (length <= kMaxVariableTextLength) return {};
  return FormatText("Текст %s длиной %d байт длиннее допустимого для переменной (%d байт)",
                    {std::string(what), Bytes(length), Bytes(kMaxVariableTextLength)});
}

void CheckVariableLength(std::string_view what, std::size_t length) {
  if (std::string refusal = VariableLengthRefusal(what, length); !refusal.empty()) throw TextTooLong(refusal);
}

std::string CommandLineLengthRefusal(std::size_t length) {
  if (length <= kMaxCommandLineLength) return {};
  return FormatText("Строка команды длиной %d байт длиннее допустимой (%d байт)",
                    {Bytes(length), Bytes(kMaxCommandLineLength)});
}

}  // namespace morvis
