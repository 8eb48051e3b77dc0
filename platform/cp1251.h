#pragma once
// Windows-1251 <-> UTF-8 at the boundary of the files kept in that code page
// (project texts, material names, command files written on Windows).
// Inside the program every text is UTF-8.
#include <string>
#include <string_view>

namespace morvis {

/// Every byte maps to one character; 0x98, unassigned in the code page, maps to
/// U+0098 so that all 256 bytes survive a round trip.
std::string Cp1251ToUtf8(std::string_view bytes);

/// Characters the code page lacks (and bytes that are not UTF-8) become '?';
/// `lost`, when given, receives how many did.
std::string Utf8ToCp1251(std::string_view utf8, size_t* lost = nullptr);
/// The same appended to `out` (text converted line by line into one buffer).
void AppendUtf8AsCp1251(std::string& out, std::string_view utf8, size_t* lost = nullptr);

/// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

/// Text read from a file that may be either: UTF-8 stays, anything else is
/// taken as Windows-1251.
std::string TextFileToUtf8(std::string_view bytes);

}  // namespace morvis
