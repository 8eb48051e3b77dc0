#pragma once
// How long a user variable's text and a call line may be. Without a bound a
// loop that doubles a variable (CONCAT of it with itself) fills the memory in
// seconds, and every copy a line passes through on its way to its handler
// (the file's lines, the upper-cased line, its pieces, the XML text) makes
// one long line cost ten times its length. Both bounds lie far beyond what a
// command file writes by hand or a model's XML description holds.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvis {

/// Bytes of a variable's whole text (its XML, DEFAULT included).
inline constexpr std::size_t kMaxVariableTextLength = std::size_t{4} << 20;
/// Bytes of one call line: typed, sent by a client, or a command file's line.
inline constexpr std::size_t kMaxCommandLineLength = std::size_t{4} << 20;

/// A text beyond its bound; what() is the message for the user. The handler
/// frame and the executors report it as the command's failure.
class TextTooLong : public std::length_error {
 public:
  using std::length_error::length_error;
};

/// "" when a text of `length` bytes may become `what` (a variable's name,
/// or a command's result); else the refusal naming both sizes.
std::string VariableLengthRefusal(std::string_view what, std::size_t length);

/// Throws TextTooLong with VariableLengthRefusal's message.
void CheckVariableLength(std::string_view what, std::size_t length);

/// "" when a call line of `length` bytes may run; else the refusal.
std::string CommandLineLengthRefusal(std::size_t length);

}  // namespace morvis
