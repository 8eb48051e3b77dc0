#pragma once
// Case rules of the command language and of file-name matching.
// Command text is upper-cased in ASCII only; names that the program compares
// "by locale rules" (material names, Russian words such as "ДА") also fold the
// Cyrillic letters of UTF-8 text.
#include <cstddef>
#include <string>
#include <string_view>

namespace morvis {

std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);

/// Upper/lower case of UTF-8 text: ASCII and the Cyrillic block (А-Я, Ё, Ѐ-Џ).
std::string AnsiUpper(std::string_view utf8);
std::string AnsiLower(std::string_view utf8);
/// Equal without regard to case (ASCII and Cyrillic).
bool SameText(std::string_view a, std::string_view b);

/// Blanks and control characters (every byte <= ' ') removed at both ends;
/// bytes inside and UTF-8 characters are kept.
std::string Trim(std::string_view text);

/// The length of the longest start of `text` of at most `max_bytes` bytes
/// that cuts no UTF-8 character in two.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t max_bytes);

}  // namespace morvis
