#include "solvers/modal/eigen_parameters.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/case_path.h"

namespace morvis::solvers::modal {
namespace {

constexpr const char* kFileName = "DATA19.TXT";

/// The lines of the text, without their ends (CR LF or LF).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

/// The first blank-separated word of a line. A record read with "(I5)" or
/// "(D21.14)" holds one value; taking the word rather than the first columns
/// also reads a number that morvis wrote wider than its field.
std::string FirstWord(std::string_view line) {
  const size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = line.find_first_of(" \t", begin);
  return std::string(line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::optional<int> ToInteger(const std::string& word) {
  if (word.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> ToReal(std::string word) {
  if (word.empty()) return std::nullopt;
  for (char& c : word)
    if (c == 'D' || c == 'd') c = 'E';  // Fortran's double-precision exponent
  // strtod would also take "inf", "nan" and hexadecimal numbers: none is a record value.
  if (word.find_first_not_of("0123456789+-.Ee") != std::string::npos) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

class LineReader {
 public:
  explicit LineReader(std::string_view text) : lines_(SplitLines(text)) {}

  bool Integer(int line, const char* name, int& target) {
    return Read(line, name, "an integer", [&](const std::string& w) {
      const auto v = ToInteger(w);
      if (v) target = *v;
      return v.has_value();
    });
  }
  bool Real(int line, const char* name, double& target) {
    return Read(line, name, "a number", [&](const std::string& w) {
      const auto v = ToReal(w);
      if (v) target = *v;
      return v.has_value();
    });
  }
  const std::string& error() const { return error_; }

 private:
  template <class Convert>
  bool Read(int line, const char* name, const char* kind, Convert convert) {
    if (line > static_cast<int>(lines_.size())) {
      error_ = std::string(kFileName) + ", line " + std::to_string(line) + ": missing (" + name + ")";
      return false;
    }
    const std::string word = FirstWord(lines_[static_cast<size_t>(line - 1)]);
    if (convert(word)) return true;
    error_ = std::string(kFileName) + ", line " + std::to_string(line) + ": " + name + " is not " + kind + ": \"" +
             word + "\"";
    return false;
  }

  std::vector<std::string_view> lines_;
  std::string error_;
};

}  // namespace

std::array<char, 2> WhichFromScheme(int EigenScheme) {
  switch (EigenScheme) {
    case 1: return {'L', 'A'};
    case 2: return {'S', 'A'};
    case 3: return {'L', 'M'};
    case 4: return {'S', 'M'};
    case 5: return {'B', 'E'};
    default: return {'\0', '\0'};
  }
}

std::variant<EigenParameters, std::string> ParseEigenParameters(std::string_view text) {
  EigenParameters p;
  LineReader r(text);
  const bool ok = r.Integer(1, "EigenTaskType", p.EigenTaskType) && r.Integer(2, "EquNum", p.EquNum) &&
                  r.Integer(3, "MaxEigenNum", p.MaxEigenNum) && r.Integer(4, "MaxIterNum", p.MaxIterNum) &&
                  r.Real(5, "Nev", p.Nev) && r.Real(6, "Shear", p.Shear) && r.Integer(7, "EigenNum", p.EigenNum) &&
                  r.Integer(8, "NeedVector", p.NeedVector) && r.Integer(9, "EigenScheme", p.EigenScheme) &&
                  (!p.band_mode() || (r.Real(10, "W1", p.W1) && r.Real(11, "W2", p.W2)));
  if (!ok) return r.error();
  return p;
}

std::variant<EigenParameters, std::string> ReadEigenParameters(const std::filesystem::path& folder) {
  std::optional<std::string> text;
  try {
    text = ReadFileNoCase(folder / kFileName);
  } catch (const std::exception& e) {
    return std::string(kFileName) + ": " + e.what();
  }
  if (!text) return std::string(kFileName) + ": the file is missing";
  return ParseEigenParameters(*text);
}

}  // namespace morvis::solvers::modal
