/*
 * Writes and reads text files holding one value per line, through large memory buffers. The writer
 * formats each value directly at used_, ends it with CR LF and passes the buffer to the file when
 * the next line would not fit; Close sends the rest. The reader keeps its unread bytes between
 * begin_ and end_, and Line cuts the next line out of them, refilling when no line end is found.
 * Integer and Real try from_chars first and turn to the Fortran parsers for fields it does not
 * take whole.
 */
#include "solvers/common/exchange/value_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstring>
#include <stdexcept>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solvers/common/exchange/fortran_format.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

// The writer's buffer goes out in blocks of this size.
constexpr size_t kBlock = size_t{4} << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Where from_chars starts: past a leading '+' (which it does not take), but
// never past one sign onto another ("+-1" is no number).
const char* NumberStart(std::string_view field) {
  const bool plus = field.size() > 1 && field[0] == '+' && field[1] != '+' && field[1] != '-';
  return field.data() + (plus ? 1 : 0);
}

}  // namespace

// Writing -------------------------------------------------------------------

ValueColumnWriter::ValueColumnWriter(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
  std::filesystem::path path;
  try {
    path = PathForWrite(folder / name_);
  } catch (const AmbiguousPathError&) {
    throw SolverOutputError("Output file " + name_ + " exists in two spellings; remove one of them");
  }
  if (!file_.Open(path)) throw OutputFileError(name_, file_.error());
  buffer_.resize(kBlock + kMaxRealField + 64);
}

ValueColumnWriter::~ValueColumnWriter() {
  if (!closed_) {
    try {
      Flush();
    } catch (...) {
      // Destruction during unwinding: the run already fails for another reason.
    }
  }
}

// Makes room for `bytes` bytes at used_, which callers then fill without further checks. It may
// empty or reallocate the buffer, so a pointer into it must be taken after this call, not before.
void ValueColumnWriter::Reserve(size_t bytes) {
  if (used_ + bytes > buffer_.size()) Flush();
  if (bytes > buffer_.size()) buffer_.resize(bytes);
}

void ValueColumnWriter::Flush() {
  if (used_ == 0) return;
  file_.Write(std::string_view(buffer_.data(), used_));
  used_ = 0;
}

void ValueColumnWriter::UseWideIntegers() {
  if (wide_) return;
  if (used_ != 0) throw std::logic_error("the wide layout chosen after the first line of " + name_);
  Reserve(kWideIntegersMark.size() + 2);
  char* out = buffer_.data() + used_;
  out = std::copy(kWideIntegersMark.begin(), kWideIntegersMark.end(), out);
  *out++ = '\r';
  *out++ = '\n';
  used_ = static_cast<size_t>(out - buffer_.data());
  wide_ = true;
}

void ValueColumnWriter::Integer(long long value, int width) {
  if (wide_) width = std::max(width, kWideIntegerWidth);
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, value);
  const size_t length = static_cast<size_t>(r.ptr - digits);
  // A value wider than its field is written whole: 123456 in width 5 gets no padding and takes six
  // columns, while 42 gets three blanks.
  const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
  Reserve(pad + length + 2);
  char* out = buffer_.data() + used_;
  out = std::fill_n(out, pad, ' ');
  out = std::copy(digits, r.ptr, out);
  *out++ = '\r';
  *out++ = '\n';
  used_ = static_cast<size_t>(out - buffer_.data());
}

void ValueColumnWriter::Real(double value, char letter, int width, int decimals) {
  // The larger of the two bounds counts: width 10 with 14 decimals reserves 21 bytes, plus two for
  // the line end.
  Reserve(static_cast<size_t>(std::max(width, decimals + 7)) + 2);
  char* out = buffer_.data() + used_;
  try {
    // used_ moves only once the line is complete, so a value the formatter refuses leaves no
    // partial line in the output.
    out = FormatFortranRealTo(out, value, width, decimals, letter);
  } catch (const std::domain_error& e) {
    throw SolverOutputError("Cannot write " + name_ + ": " + e.what());
  }
  *out++ = '\r';
  *out++ = '\n';
  used_ = static_cast<size_t>(out - buffer_.data());
}

void ValueColumnWriter::Line(std::string_view text) {
  Reserve(text.size() + 2);
  char* out = std::copy(text.begin(), text.end(), buffer_.data() + used_);
  *out++ = '\r';
  *out++ = '\n';
  used_ = static_cast<size_t>(out - buffer_.data());
}

void ValueColumnWriter::Close() {
  if (closed_) return;
  // Set before the flush, so that if it throws the destructor does not try to write the same bytes
  // again.
  closed_ = true;
  Flush();
  if (!file_.Close()) throw OutputFileError(name_, file_.error());
}

// Reading -------------------------------------------------------------------

ValueColumnReader::ValueColumnReader(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
  std::optional<std::filesystem::path> path;
  try {
    path = FindPathNoCase(folder / name_);
  } catch (const AmbiguousPathError&) {
    throw SolverInputError("Input file " + name_ + " exists in two spellings; remove one of them");
  }
  if (!path || !std::filesystem::is_regular_file(*path)) throw SolverInputError("Input file " + name_ + " is missing");
  stream_.open(*path, std::ios::binary);
  if (!stream_) throw SolverInputError("Input file " + name_ + " cannot be opened");
  buffer_.resize(kBlock);
  // The first block is loaded here to look at the first line. A mark is merely consumed, since
  // values are trimmed whatever their width; it still counts in line_, which keeps the line
  // numbers in messages true to the file.
  Refill();
  const std::string_view unread(buffer_.data() + begin_, end_ - begin_);
  if (IsWideIntegersMark(unread.substr(0, unread.find('\n')))) Line();
}

// Adds bytes behind the unread ones and returns whether any came. Moving or growing the buffer
// invalidates every view that Line returned earlier.
bool ValueColumnReader::Refill() {
  if (exhausted_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
  stream_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
  const auto got = static_cast<size_t>(stream_.gcount());
  if (stream_.bad()) throw SolverInputError("Input file " + name_ + " cannot be read");
  end_ += got;
  // The last read usually brings data and the end of file together: exhausted_ is set, yet the
  // result is still true.
  if (got == 0 || stream_.eof()) exhausted_ = true;
  return got > 0;
}

bool ValueColumnReader::AtEnd() { return begin_ >= end_ && !Refill(); }

// The returned view points into the buffer and holds only until the next call that may refill it.
std::string_view ValueColumnReader::Line() {
  const void* found = nullptr;
  // The search restarts from begin_ after each refill, because the bytes may have moved.
  while ((found = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_)) == nullptr && Refill()) {
  }
  if (begin_ >= end_)
    throw SolverInputError(name_ + ": the file ends after line " + std::to_string(line_) +
                           ", more records were expected");
  const char* first = buffer_.data() + begin_;
  // Without a line end the remaining bytes form the last line, so a file cut there still yields
  // it.
  const size_t stop = found ? static_cast<size_t>(static_cast<const char*>(found) - buffer_.data()) : end_;
  std::string_view line(first, stop - begin_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  begin_ = found ? stop + 1 : end_;
  ++line_;
  return line;
}

void ValueColumnReader::Fail(const std::string& what) const {
  throw SolverInputError(name_ + ", line " + std::to_string(line_) + ": " + what);
}

long long ValueColumnReader::Integer() {
  const std::string_view field = TrimBlanks(Line());
  // A blank line reads as zero, but the end of the file fails in Line.
  if (field.empty()) return 0;
  const char* begin = NumberStart(field);
  long long value = 0;
  const auto r = std::from_chars(begin, field.data() + field.size(), value);
  // The whole field must be used up: "12x" stops at the x and is not accepted as 12 here.
  if (r.ec == std::errc() && r.ptr == field.data() + field.size()) return value;
  // Blanks inside the field count as nothing, as the run time reads them.
  if (const auto slow = ParseFortranInteger(field)) return *slow;
  Fail("'" + std::string(field) + "' is not an integer");
}

double ValueColumnReader::Real() {
  const std::string_view field = TrimBlanks(Line());
  if (field.empty()) return 0.0;
  // "0.12345678901234D+05": the exponent letter becomes the 'e' from_chars reads.
  char copy[kMaxRealField];
  if (field.size() < sizeof copy) {
    const char* begin = NumberStart(field);
    const size_t length = static_cast<size_t>(field.data() + field.size() - begin);
    for (size_t k = 0; k < length; ++k) {
      const char c = begin[k];
      copy[k] = (c == 'D' || c == 'd' || c == 'Q' || c == 'q' || c == 'E') ? 'e' : c;
    }
    double value = 0;
    const auto r = std::from_chars(copy, copy + length, value);
    // "0.12345678901234D+05" gives 12345.678901234 here. "0.15+01" stops at the second sign and
    // goes on to the slower parser, as do "inf" and "nan", which from_chars accepts but isfinite
    // turns away.
    if (r.ec == std::errc() && r.ptr == copy + length && std::isfinite(value)) return value;
  }
  // The rarer forms ("0.15+01", blanks inside) as the record reader takes them.
  if (const auto slow = ParseFortranReal(field)) return *slow;
  Fail("'" + std::string(field) + "' is not a real number");
}

// `out` must have room for `count` values; a failure midway leaves the earlier ones filled in.
void ValueColumnReader::Reals(double* out, size_t count) {
  for (size_t k = 0; k < count; ++k) out[k] = Real();
}

}  // namespace morvis::solvers
