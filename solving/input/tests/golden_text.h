#pragma once
// Writing golden files by hand: a file is its lines, each ended by CR LF;
// a line of reals is their 21-column texts with one blank between.
#include <initializer_list>
#include <string>

namespace morvis::testing {

/// The 21-column zero.
inline constexpr const char* Z = " 0.00000000000000E+00";

inline std::string FileOf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

/// Reals separated by one blank; `trailing` adds a blank after the last.
inline std::string RealsLine(std::initializer_list<std::string> reals, bool trailing = false) {
  std::string line;
  for (const std::string& r : reals) line += (line.empty() ? "" : " ") + r;
  return trailing ? line + " " : line;
}

}  // namespace morvis::testing
