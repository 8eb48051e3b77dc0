/*
 * Writes and reads text files that hold one value per line. The writer gathers records ending in
 * CR LF in a single buffer, which goes to the stream when the next record would not fit, on Close,
 * or in the destructor. The reader loads the whole file at construction and moves a cursor through
 * it; its number parsers each take one full line, so values must be read back in the order they
 * were written. An optional mark on the first line announces wide integers; the reader steps over
 * it before the first value is asked for.
 */
#include "solvers/common/value_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstring>
#include <stdexcept>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solvers/common/fortran_format.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers {
namespace {

// The writer's buffer goes out in blocks of this size.
constexpr size_t kBlock = size_t{4} << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only the outer blanks go; those inside the field stay for the slower Fortran parsers to deal
// with.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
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
  // Binary mode keeps the CR LF written by hand from being translated again on Windows. An
  // existing file is emptied here, before any record arrives.
  stream_.open(path, std::ios::binary | std::ios::trunc);
  if (!stream_) throw SolverOutputError("Cannot create the output file " + name_);
  buffer_.resize(kBlock + kMaxRealField + 64);
}

// A failed write goes unreported here, so a caller that needs to know whether the file is complete
// must call Close.
ValueColumnWriter::~ValueColumnWriter() {
  if (!closed_) {
    try {
      Flush();
    } catch (...) {
      // Destruction during unwinding: the run already fails for another reason.
    }
  }
}

// Must come before a pointer into the buffer is taken: Flush resets used_ and resize may move the
// storage. Growing is needed only for a record larger than the whole buffer, and by then Flush has
// emptied it.
void ValueColumnWriter::Reserve(size_t bytes) {
  if (used_ + bytes > buffer_.size()) Flush();
  if (bytes > buffer_.size()) buffer_.resize(bytes);
}

void ValueColumnWriter::Flush() {
  if (used_ == 0) return;
  stream_.write(buffer_.data(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

// Has to precede the first record, since the mark must be the file's first line. Repeated calls
// change nothing.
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

// Right-aligns the number: -42 in width 6 has 3 characters, so 3 blanks go before it and the
// record takes 8 bytes with CR LF. A number longer than the width is written in full, without
// padding.
void ValueColumnWriter::Integer(long long value, int width) {
  if (wide_) width = std::max(width, kWideIntegerWidth);
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, value);
  const size_t length = static_cast<size_t>(r.ptr - digits);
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
  // Beyond the decimals a number may need 7 characters: -0.15D+05 has 2 decimals and 9 characters.
  // The further 2 are for CR LF.
  Reserve(static_cast<size_t>(std::max(width, decimals + 7)) + 2);
  char* out = buffer_.data() + used_;
  try {
    out = FormatFortranRealTo(out, value, width, decimals, letter);
  } catch (const std::domain_error& e) {
    // used_ has not moved yet, so the refused record leaves nothing behind in the buffer.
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
  // Set before flushing, so that the destructor does not try again after a failure.
  closed_ = true;
  Flush();
  stream_.close();
  // Stream errors are sticky, so this one test also catches writes that failed in earlier flushes.
  if (!stream_) throw SolverOutputError("Cannot write the output file " + name_);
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
  std::ifstream in(*path, std::ios::binary);
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  if (!in || error) throw SolverInputError("Input file " + name_ + " cannot be opened");
  text_.resize(static_cast<size_t>(size));
  in.read(text_.data(), static_cast<std::streamsize>(size));
  // Cut to what was really read, so a short read leaves no zero bytes at the end.
  text_.resize(static_cast<size_t>(in.gcount()));
  // Taking the mark through Line keeps line_ in step with the file, so error messages give true
  // line numbers.
  if (IsWideIntegersMark(std::string_view(text_).substr(0, text_.find('\n')))) Line();
}

// The returned view points into text_. With "12\r\n7" the first call finds the newline at 3,
// returns "12" and sets next_ to 4; the second finds none, returns "7" and sets next_ to 6, one
// past the size.
std::string_view ValueColumnReader::Line() {
  if (AtEnd())
    throw SolverInputError(name_ + ": the file ends after line " + std::to_string(line_) +
                           ", more records were expected");
  const char* begin = text_.data() + next_;
  const void* found = std::memchr(begin, '\n', text_.size() - next_);
  const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
  std::string_view line(begin, end - next_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = end + 1;
  ++line_;
  return line;
}

// Line has already advanced line_, so the number reported is that of the record being parsed.
// Control never comes back to the caller.
void ValueColumnReader::Fail(const std::string& what) const {
  throw SolverInputError(name_ + ", line " + std::to_string(line_) + ": " + what);
}

long long ValueColumnReader::Integer() {
  const std::string_view field = TrimBlanks(Line());
  // A blank record counts as zero, in Real as well.
  if (field.empty()) return 0;
  // from_chars does not accept a leading plus sign, so it is skipped.
  const char* begin = field.data() + (field.front() == '+' ? 1 : 0);
  long long value = 0;
  const auto r = std::from_chars(begin, field.data() + field.size(), value);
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
  // A field too long for the copy goes straight to the slower parser.
  if (field.size() < sizeof copy) {
    const char* begin = field.data() + (field.front() == '+' ? 1 : 0);
    const size_t length = static_cast<size_t>(field.data() + field.size() - begin);
    for (size_t k = 0; k < length; ++k) {
      const char c = begin[k];
      copy[k] = (c == 'D' || c == 'd' || c == 'Q' || c == 'q' || c == 'E') ? 'e' : c;
    }
    double value = 0;
    const auto r = std::from_chars(copy, copy + length, value);
    // The whole field must be consumed: "+0.15D+05" becomes "0.15e+05" and gives 15000, while
    // "0.15+01" stops at the second sign and falls through. Infinities and NaNs fall through too.
    if (r.ec == std::errc() && r.ptr == copy + length && std::isfinite(value)) return value;
  }
  // The rarer forms ("0.15+01", blanks inside) as the record reader takes them.
  if (const auto slow = ParseFortranReal(field)) return *slow;
  Fail("'" + std::string(field) + "' is not a real number");
}

// Takes count lines; if one cannot be parsed, the values before it are already in out.
void ValueColumnReader::Reals(double* out, size_t count) {
  for (size_t k = 0; k < count; ++k) out[k] = Real();
}

}  // namespace morvis::solvers
