#include "solving/results/result_text.h"

#include <fstream>
#include <sstream>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/number_text.h"
#include "platform/text_case.h"
#include "solving/results/result_file_error.h"

namespace morvis {

std::vector<std::string> ResultFileLines(const std::filesystem::path& path) {
  std::optional<std::filesystem::path> found;
  try {
    found = FindPathNoCase(path);
  } catch (const AmbiguousPathError&) {
  }
  std::ifstream in;
  if (found) in.open(*found, std::ios::binary);
  if (!found || !in) throw ResultFileError("Error reading file: " + path.string());
  std::vector<std::string> lines;
  std::string line;
  bool ended = true;  // the last line read had its line end
  while (std::getline(in, line)) {
    ended = !in.eof();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A file in the wide layout: its mark is no record (the numbers are read
    // by words, whatever their columns).
    if (lines.empty() && IsWideIntegersMark(line)) continue;
    lines.push_back(line);
  }
  if (in.bad()) throw ResultFileError("Error reading file: " + path.string());
  // The programs end every line they write: text after the last line end is
  // a line the file was cut inside, whose numbers may read as other numbers.
  if (!ended && !Trim(lines.back()).empty())
    ThrowResultLineError(path, lines.size(), "the line is cut short (the file ends inside it)");
  return lines;
}

bool SplitResultNumbers(const std::string& line, std::size_t count, std::vector<long double>& values) {
  values.clear();
  std::istringstream words(line);
  std::string word;
  while (values.size() < count && words >> word) {
    // Fortran writes double-precision exponents with D.
    for (char& c : word)
      if (c == 'D' || c == 'd') c = 'E';
    const std::optional<long double> value = ParseReal(word);
    if (!value) return false;
    values.push_back(*value);
  }
  return values.size() == count;
}

void ThrowResultLineError(const std::filesystem::path& path, std::size_t line_number, const std::string& what) {
  throw ResultFileError("Error reading file: " + path.string() + ", line " + std::to_string(line_number) + ": " +
                        what);
}

}  // namespace morvis
