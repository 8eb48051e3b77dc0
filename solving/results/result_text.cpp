#include "solving/results/result_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solving/results/result_file_error.h"

namespace morvis {
namespace {

// The blanks between the words of a line (the classic locale's white space).
bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What Trim strips: every character up to the blank.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// 10^k, exact in extended precision for k <= 27 (5^27 < 2^64).
constexpr long double kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The solvers' numbers ("-1.45648051763357E-08": at most 19 digits, a power
// of ten within 10^±27) as one exact integer times or over one exact power
// of ten: a single rounding, so the same value that from_chars gives. The
// exponent letter may be D or d. Any other spelling is left to from_chars
// (nullopt); what this reads, from_chars reads alike.
std::optional<long double> ParseShortDecimal(std::string_view s) {
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  unsigned long long mantissa = 0;
  int digits = 0, scale = 0, mantissa_digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++mantissa_digits;
    if (mantissa == 0 && c == '0') {  // a leading zero: no digit of the value
      if (point) --scale;
      continue;
    }
    if (++digits > 19) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    if (point) --scale;
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < s.size()) {
    if (s[i] != 'e' && s[i] != 'E' && s[i] != 'D' && s[i] != 'd') return std::nullopt;
    ++i;
    bool negative_exponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative_exponent = s[i++] == '-';
    if (i == s.size() || s.size() - i > 4) return std::nullopt;
    int exponent = 0;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return std::nullopt;
      exponent = exponent * 10 + (s[i] - '0');
    }
    scale += negative_exponent ? -exponent : exponent;
  }
  if (scale < -27 || scale > 27) return std::nullopt;
  long double value = static_cast<long double>(mantissa);  // exact: below 2^64
  value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
  return negative ? -value : value;
}

}  // namespace

ResultLineReader::ResultLineReader(const std::filesystem::path& path, std::size_t piece)
    : path_(path), piece_(std::max<std::size_t>(piece, 1)), buffer_(piece_) {
  std::optional<std::filesystem::path> found;
  try {
    found = FindPathNoCase(path);
  } catch (const AmbiguousPathError&) {
  }
  if (found) in_.open(*found, std::ios::binary);
  if (!found || !in_) throw ResultFileError("Error reading file: " + path.string());
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*found, error);
  if (!error) size_ = static_cast<std::size_t>(size);
}

bool ResultLineReader::NextPiece(std::string_view& piece, bool& ended) {
  for (;;) {
    if (const char* stop = static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', end_ - begin_))) {
      const std::size_t at = static_cast<std::size_t>(stop - buffer_.data());
      piece = std::string_view(buffer_.data() + begin_, at - begin_);
      begin_ = at + 1;
      ended = true;
      return true;
    }
    if (at_end_) {
      if (begin_ == end_) return false;
      piece = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      ended = false;
      return true;
    }
    // Keep the unfinished line, read on behind it (a longer line than the
    // buffer holds makes it grow).
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (buffer_.size() - end_ < piece_) buffer_.resize(end_ + piece_);
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    end_ += static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) throw ResultFileError("Error reading file: " + path_.string());
    if (!in_) at_end_ = true;
  }
}

bool ResultLineReader::Next(std::string_view& line) {
  for (;;) {
    bool ended = true;
    if (!NextPiece(line, ended)) return false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A file in the wide layout: its mark is no record (the numbers are read
    // by words, whatever their columns). Cut inside the mark itself, the file
    // holds not one whole line.
    if (lines_ == 0 && IsWideIntegersMark(line)) {
      if (!ended) ThrowResultLineError(path_, 1, "the line is cut short (the file ends inside it)");
      continue;
    }
    ++lines_;
    // The programs end every line they write: text after the last line end
    // is a line the file was cut inside, whose numbers may read as others.
    if (!ended)
      for (char c : line)
        if (!IsTrimmed(c)) ThrowResultLineError(path_, lines_, "the line is cut short (the file ends inside it)");
    return true;
  }
}

ResultFileText::ResultFileText(const std::filesystem::path& path) {
  ResultLineReader reader(path);
  text_.reserve(reader.FileSize());  // no copy of what was read as the text grows
  std::vector<std::size_t> ends;
  std::string_view line;
  while (reader.Next(line)) {
    text_.append(line);
    ends.push_back(text_.size());
  }
  lines_.reserve(ends.size());
  std::size_t start = 0;
  for (std::size_t end : ends) {
    lines_.emplace_back(text_.data() + start, end - start);
    start = end;
  }
}

std::vector<std::string> ResultFileLines(const std::filesystem::path& path) {
  const ResultFileText text(path);
  std::vector<std::string> lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) lines.emplace_back(text[i]);
  return lines;
}

std::optional<long double> ParseResultWord(std::string_view word) {
  // As ParseReal: the ends trimmed, one leading '+' (but not "+-"), then only
  // digits, the point, exponent letters and signs, read whole by from_chars.
  while (!word.empty() && IsTrimmed(word.front())) word.remove_prefix(1);
  while (!word.empty() && IsTrimmed(word.back())) word.remove_suffix(1);
  if (word.empty()) return std::nullopt;
  if (word[0] == '+') {
    word.remove_prefix(1);
    if (!word.empty() && word[0] == '-') return std::nullopt;
  }
  // The solvers' own spelling, read straight from the word.
  if (const std::optional<long double> quick = ParseShortDecimal(word)) return quick;
  char buffer[64];
  std::string long_word;  // only for a word longer than any number the solvers write
  char* spelled = buffer;
  if (word.size() > sizeof buffer) {
    long_word.resize(word.size());
    spelled = long_word.data();
  }
  for (std::size_t k = 0; k < word.size(); ++k) {
    char c = word[k];
    if (c == 'D' || c == 'd') c = 'E';  // Fortran writes double-precision exponents with D
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
    spelled[k] = c;
  }
  const std::string_view s(spelled, word.size());
  long double value = 0;
  const auto read = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (read.ec != std::errc() || read.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

bool SplitResultNumbers(std::string_view line, std::size_t count, long double* values) {
  std::size_t found = 0, i = 0;
  while (found < count) {
    while (i < line.size() && IsWordSeparator(line[i])) ++i;
    if (i == line.size()) return false;
    const std::size_t start = i;
    while (i < line.size() && !IsWordSeparator(line[i])) ++i;
    const std::optional<long double> value = ParseResultWord(line.substr(start, i - start));
    if (!value) return false;
    values[found++] = *value;
  }
  return true;
}

bool SplitResultNumbers(std::string_view line, std::size_t count, std::vector<long double>& values) {
  values.resize(count);
  if (SplitResultNumbers(line, count, values.data())) return true;
  values.clear();
  return false;
}

void ThrowResultLineError(const std::filesystem::path& path, std::size_t line_number, const std::string& what) {
  throw ResultFileError("Error reading file: " + path.string() + ", line " + std::to_string(line_number) + ": " +
                        what);
}

bool IsBlankResultLine(std::string_view line) {
  for (char c : line)
    if (!IsTrimmed(c)) return false;
  return true;
}

void CheckNodeLineCount(const std::filesystem::path& path, std::size_t first_line, std::size_t node_lines,
                        std::size_t node_count) {
  const std::string count = std::to_string(node_count);
  if (node_lines < node_count)
    ThrowResultLineError(path, first_line + node_lines, "missing (the mesh has " + count + " nodes)");
  if (node_lines > node_count)
    ThrowResultLineError(path, first_line + node_count, "more node lines than the mesh has nodes (" + count + ")");
}

}  // namespace morvis
