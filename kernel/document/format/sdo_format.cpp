/*
 * Turns a whole text into one line and back, and cuts UTF-8 text to a length in characters.
 * DecodeTextLine undoes EncodeTextLine, so an escape added to one must be added to the other.
 */
#include "kernel/document/format/sdo_format.h"

namespace morvis {

std::string EncodeTextLine(std::string_view text) {
  const bool plain = !text.empty() && text.front() != '$' && text.front() != '\\' &&
                     text.find_first_of("\r\n") == std::string_view::npos;
  if (plain) return std::string(text);
  // The leading "\" marks the escaped form: an empty text becomes "\" alone, and "$5" becomes
  // "\$5", which no longer begins like a section.
  std::string line = "\\";
  for (char c : text) {
    if (c == '\\')
      line += "\\\\";
    else if (c == '\r')
      line += "\\r";
    else if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

std::string DecodeTextLine(std::string_view line) {
  if (line.empty() || line.front() != '\\') return std::string(line);
  std::string text;
  for (size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    // A "\" that ends the line has nothing after it to escape and stays in the text.
    if (c != '\\' || i + 1 == line.size()) {
      text += c;
      continue;
    }
    const char next = line[++i];
    if (next == 'r')
      text += '\r';
    else if (next == 'n')
      text += '\n';
    else if (next == '\\')
      text += '\\';
    else {
      text += '\\';  // not an escape of ours: kept as written
      text += next;
    }
  }
  return text;
}

std::string TruncateCharacters(std::string_view utf8, std::size_t limit) {
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) {  // the first byte of a character
      // Cutting only at a first byte keeps characters whole: with limit 1, the bytes C3 A9 61 give
      // C3 A9.
      if (characters == limit) return std::string(utf8.substr(0, i));
      ++characters;
    }
  }
  return std::string(utf8);
}

}  // namespace morvis
