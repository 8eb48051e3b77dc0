/*
 * Cuts a text file short inside a chosen line and checks that a reader's error message fits that
 * damage. CutInsideLine returns the number of the line it cut, which RefusesCutFile takes to build
 * the messages it accepts.
 */
#include "solvers/common/testing/cut_file.h"

#include <strings.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers::testing {

namespace fs = std::filesystem;

// When several names differ only in case, the first one the directory yields is taken, and that
// order is unspecified.
fs::path FileNoCase(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0) return entry.path();
  return folder / name;
}

int CutInsideLine(const fs::path& file, int line, double keep) {
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<size_t> starts{0};
  // Stopping one short of the end keeps a final newline from starting an empty line: "a\nb\n" has
  // two lines, starting at 0 and 2.
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  const int number = line < 0 ? static_cast<int>(starts.size()) : line;
  if (number < 1 || static_cast<size_t>(number) > starts.size())
    throw std::runtime_error(file.string() + " has no line " + std::to_string(line));
  const size_t start = OneBased(starts, number);
  const size_t end = text.find_first_of("\r\n", start);
  const size_t length = (end == std::string::npos ? text.size() : end) - start;
  // The product is rounded down: 10 characters with keep 0.5 leave 5, but a single character
  // leaves none, and the file then ends right after the previous line.
  text.resize(start + static_cast<size_t>(static_cast<double>(length) * keep));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return number;
}

bool RefusesCutFile(const std::string& message, const std::string& name, int line) {
  const auto starts_with = [&message](const std::string& text) {
    return message.size() >= text.size() && strncasecmp(message.c_str(), text.c_str(), text.size()) == 0;
  };
  return starts_with(name + ", line " + std::to_string(line) + ": the record is cut short") ||
         starts_with(name + ": the file ends after line " + std::to_string(line - 1) + ",") ||
         (line > 1 && starts_with(name + ", line 1: the number of ") &&
          message.find(" more lines, the file has ") != std::string::npos);
}

}  // namespace morvis::solvers::testing
