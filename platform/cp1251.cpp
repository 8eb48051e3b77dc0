/*
 * Converts text between Windows-1251 and UTF-8 by way of Unicode code points, with one helper pair
 * for each encoding. Going to UTF-8, each byte becomes a code point and is then encoded. Going
 * back, ASCII runs are copied whole, and other characters are decoded, checked and looked up. The
 * same strict decoder decides whether file text already is UTF-8. No state is kept between calls.
 */
#include "platform/cp1251.h"

#include <cstdint>

namespace morvis {
namespace {

// Unicode code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Only 0x80..0xBF needs the table. Above it the code page follows Unicode order, so 0xE0 gives
// 0x0410 + 0x20 = U+0430.
char32_t ByteToCodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHighHalf[b - 0x80];
}

// Inverse of ByteToCodePoint; -1 means the code page has no such character. U+0098 is found at
// index 24 and so returns to byte 0x98.
int CodePointToByte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x044F) return 0xC0 + static_cast<int>(c - 0x0410);
  for (int i = 0; i < 64; ++i)
    if (kHighHalf[i] == c) return 0x80 + i;
  return -1;
}

// The lead byte carries the length and the top bits, each later byte six more: U+0416 becomes D0
// 96.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character at bytes[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view bytes, size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  size_t length;
  if (b0 < 0x80) { c = b0; return 1; }
  if ((b0 & 0xE0) == 0xC0) { length = 2; c = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { length = 3; c = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { length = 4; c = b0 & 0x07; }
  else return 0;
  // A character cut off by the end of the text counts as malformed; this test also keeps the loop
  // below inside the view.
  if (i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Reject overlong forms, surrogates and values beyond U+10FFFF.
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The minimum is indexed by length: C0 80 decodes to 0 in two bytes, below 0x80, and is refused.
  if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8, size_t* lost) {
  std::string out;
  AppendUtf8AsCp1251(out, utf8, lost);
  return out;
}

void AppendUtf8AsCp1251(std::string& out, std::string_view utf8, size_t* lost) {
  out.reserve(out.size() + utf8.size());
  size_t missing = 0;
  for (size_t i = 0; i < utf8.size();) {
    // A run of ASCII is the same in both: it goes over in one piece.
    size_t ascii = i;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8, i, ascii - i);
    i = ascii;
    if (i == utf8.size()) break;
    char32_t c = 0;
    const size_t length = DecodeUtf8(utf8, i, c);
    // The length is tested first because a failed decode may leave a partial value in c.
    const int byte = length ? CodePointToByte(c) : -1;
    if (byte < 0) {
      out += '?';
      ++missing;
    } else {
      out += static_cast<char>(byte);
    }
    // After a malformed byte the scan moves on by just one, so a valid character right behind it
    // is still converted.
    i += length ? length : 1;
  }
  // The count covers this call only and overwrites the old value; a caller converting line by line
  // has to add the counts up itself.
  if (lost) *lost = missing;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The validity test must come first, since every byte string can be read as Windows-1251. The
// bytes CF F0 fail it, F0 being no continuation byte, and are converted.
std::string TextFileToUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

}  // namespace morvis
