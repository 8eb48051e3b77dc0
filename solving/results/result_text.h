#pragma once
// Reading the solvers' text files: whole lines (CR LF or LF) and free-form
// numbers on a line, blanks between them, exponents written with E or with
// the Fortran letter D. Locale-free.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// The lines of a result file one after another, line ends removed, read in
/// pieces of a megabyte: a 10^6-unknown result (3·10^5 lines, 26 MB) is never
/// held whole, and no line is copied.
class ResultLineReader {
 public:
  /// Opens the file found without regard to case; ResultFileError "Error
  /// reading file: <path>" when it is missing or unreadable. The file is read
  /// `piece` bytes at a time (less for a reader of the first lines only).
  explicit ResultLineReader(const std::filesystem::path& path, std::size_t piece = kPiece);

  /// The next line (valid until the next call); false after the last. The
  /// mark line of the wide layout is no line. ResultFileError naming the
  /// line when the file ends inside its last line (text after the last line
  /// end: a file cut short), or when it cannot be read on.
  bool Next(std::string_view& line);
  /// Lines given so far (the number of the last one).
  std::size_t LinesRead() const { return lines_; }
  /// The file's size in bytes when it was opened (0 when it cannot be told).
  std::size_t FileSize() const { return size_; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  bool NextPiece(std::string_view& piece, bool& ended);

  std::filesystem::path path_;
  std::ifstream in_;
  std::size_t piece_;
  std::size_t size_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // the part of buffer_ not yet given out
  bool at_end_ = false;
  std::size_t lines_ = 0;
};

/// A result file's lines all at once, as ResultLineReader gives them, for
/// readers that look back and forth; the lines are views into one text.
class ResultFileText {
 public:
  /// As ResultLineReader, the whole file read before any line is used.
  explicit ResultFileText(const std::filesystem::path& path);
  ResultFileText(const ResultFileText&) = delete;
  ResultFileText& operator=(const ResultFileText&) = delete;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t i) const { return lines_[i]; }

 private:
  std::string text_;                     // the lines one after another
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

/// True when the line holds nothing but blanks.
bool IsBlankResultLine(std::string_view line);

/// A file of one line per mesh node belongs to that mesh only when it has
/// exactly as many node lines: fewer leave nodes without values, more are
/// another mesh's (whose first n lines would read as this one's). `node_lines`
/// lines were found from line `first_line` on (blank lines at the end left
/// out); ResultFileError naming the first line missing ("missing (the mesh
/// has n nodes)") or the first one too many, unless there are `node_count`.
void CheckNodeLineCount(const std::filesystem::path& path, std::size_t first_line, std::size_t node_lines,
                        std::size_t node_count);

}  // namespace morvis
