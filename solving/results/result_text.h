#pragma once
// Reading the solvers' text files: whole lines (CR LF or LF) and free-form
// numbers on a line, blanks between them, exponents written with E or with
// the Fortran letter D. Locale-free.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// A result file read whole into memory once; its lines are views into that
/// text, line ends removed (a 10^6-unknown result has 3·10^5 lines, which
/// are never copied one by one).
class ResultFileText {
 public:
  /// Reads the file found without regard to case. ResultFileError "Error
  /// reading file: <path>" when it is missing or unreadable, and naming the
  /// last line when the file ends inside it (text after the last line end:
  /// a file cut short). The mark line of the wide layout is no line.
  explicit ResultFileText(const std::filesystem::path& path);
  ResultFileText(const ResultFileText&) = delete;
  ResultFileText& operator=(const ResultFileText&) = delete;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t i) const { return lines_[i]; }

 private:
  std::string text_;
  std::vector<std::string_view> lines_;  // into text_
};

/// Every line of the file as ResultFileText reads it, as strings.
std::vector<std::string> ResultFileLines(const std::filesystem::path& path);

/// The first `count` numbers of the line into `values`; false when the line
/// holds fewer, or one of them is not a number. Whatever follows is ignored.
bool SplitResultNumbers(std::string_view line, std::size_t count, std::vector<long double>& values);

/// The same into values[0..count-1] of a caller's array, which must hold
/// `count` values; nothing allocated.
bool SplitResultNumbers(std::string_view line, std::size_t count, long double* values);

/// One word of a result line as a real: the word with D or d read as E, then
/// as ParseReal reads it (what it refuses, this refuses), to the same value.
std::optional<long double> ParseResultWord(std::string_view word);

/// "Error reading file: <path>, line <n>: <what>" as a ResultFileError.
[[noreturn]] void ThrowResultLineError(const std::filesystem::path& path, std::size_t line_number,
                                       const std::string& what);

}  // namespace morvis
