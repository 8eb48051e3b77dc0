/*
 * Folds case and trims UTF-8 text without any system locale. The ASCII functions change single
 * bytes in a copy; the Ansi ones go through MapCase, which decodes a character, maps it and writes
 * it back in the same number of bytes. Whatever falls outside ASCII and the handled Cyrillic range
 * is copied as it stands, so the length of the text does not change.
 */
#include "platform/text_case.h"

#include <algorithm>
#include <cstdint>

namespace morvis {
namespace {

// Decodes one UTF-8 sequence starting at text[i]; returns 0 and length 1 for a
// byte that does not start a valid sequence (it is then copied unchanged).
char32_t DecodeAt(std::string_view text, size_t i, size_t& length) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  length = 1;
  if (b0 < 0x80) return b0;
  // Only two-byte sequences are decoded. For "д", D0 B4, the parts 0x10 << 6 and 0x34 give 0x434.
  // Lead bytes of longer sequences fall through to the final return and are copied byte by byte.
  if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size()) {
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if ((b1 & 0xC0) != 0x80) return 0;
    length = 2;
    return (char32_t(b0 & 0x1F) << 6) | (b1 & 0x3F);
  }
  return 0;
}

void AppendTwoByte(std::string& out, char32_t c) {
  out += static_cast<char>(0xC0 | (c >> 6));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

char32_t CyrillicUpper(char32_t c) {
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // The second row lies 0x50 from its capitals, not 0x20: "ё" 0x451 becomes "Ё" 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t CyrillicLower(char32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const char32_t c = DecodeAt(text, i, length);
    // Both maps keep this range within itself, so the result always fits the two bytes
    // AppendTwoByte writes.
    if (length == 2 && c >= 0x400 && c <= 0x45F) {
      AppendTwoByte(out, map(c));
    } else if (length == 1 && c < 0x80 && c != 0) {
      out += static_cast<char>(map(c));
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Folding keeps the length, so texts of different sizes are told apart without building the
  // copies.
  return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

std::string AnsiUpper(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) -> char32_t {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    return CyrillicUpper(c);
  });
}

std::string AnsiLower(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) -> char32_t {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    return CyrillicLower(c);
  });
}

bool SameText(std::string_view a, std::string_view b) { return AnsiUpper(a) == AnsiUpper(b); }

std::string Trim(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t max_bytes) {
  // text[n] is the first byte left out; while it is a continuation byte the cut falls inside a
  // character and moves back. For "да" (4 bytes) and a limit of 3, n goes from 3 to 2. Text that
  // fits whole is not shortened.
  std::size_t n = std::min(text.size(), max_bytes);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace morvis
