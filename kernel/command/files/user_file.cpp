/*
 * Loads a file into memory and cuts its bytes into lines. Conversion to UTF-8 comes before the
 * splitting, so the loop deals with one encoding only.
 */
#include "kernel/command/files/user_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/case_path.h"
#include "platform/cp1251.h"

namespace morvis {

std::optional<std::string> ReadUserFile(std::string_view name) {
  try {
    if (name.empty()) return std::nullopt;
    const auto found = FindPathNoCase(std::filesystem::path(name));
    if (!found || !std::filesystem::is_regular_file(*found)) return std::nullopt;
    std::ifstream in(*found, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, not on in, so it gives an empty string rather than
    // nullopt.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::string text = TextFileToUtf8(bytes);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Text after the last line end is still a line, but a final line end adds none: "a\nb" and
  // "a\nb\n" both give two lines.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace morvis
