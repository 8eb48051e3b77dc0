#pragma once
// Files of one number per line: the internal block files of the
// natural-frequency solver (DATA100.TXT to DATA116.TXT) and the dumps of the
// static solvers. An integer stands right-aligned in its field ("(I5)"; a
// wider number keeps all its digits), a real in the exponent form of the
// family ("(D21.14)", "(E21.14)"); lines end with CR LF.
//
// These files run to hundreds of megabytes on large models, so they move at
// the speed of their bytes: the writer formats every number in place into one
// buffer that goes out in large blocks, the reader reads the file in large
// blocks into one buffer it reuses and parses each line where it lies
// (std::to_chars, std::from_chars); nothing is allocated per value, and the
// memory used does not grow with the file.
//
// The reader takes what the general record reader (record_file.h) takes for
// such a line: blanks around the number, "D", "E" or "Q" exponents, an empty
// line as zero, and the wide-integers mark on the first line. A line that is
// not a number raises SolverInputError naming the file and the line.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "solvers/common/exchange/output_file.h"

namespace morvis::solvers {

class ValueColumnWriter {
 public:
  /// Creates `name` in `folder`, replacing a file of that name in any case;
  /// SolverOutputError when it cannot.
  ValueColumnWriter(const std::filesystem::path& folder, std::string name);
  ~ValueColumnWriter();
  ValueColumnWriter(const ValueColumnWriter&) = delete;
  ValueColumnWriter& operator=(const ValueColumnWriter&) = delete;

  /// The wide-integers mark as the first line: integers then take
  /// kWideIntegerWidth columns at least.
  void UseWideIntegers();
  /// One integer, right-aligned in `width` columns (or more when it needs them).
  void Integer(long long value, int width = 5);
  /// One real, "(letter21.14)" by default; SolverOutputError for a value the
  /// two-digit exponent cannot hold.
  void Real(double value, char letter = 'D', int width = 21, int decimals = 14);
  /// One line of text as it stands.
  void Line(std::string_view text);
  /// Writes what is left and closes; SolverOutputError when the file could
  /// not be written whole.
  void Close();

 private:
  void Reserve(size_t bytes);
  void Flush();

  std::string name_;
  OutputFile file_;
  std::string buffer_;
  size_t used_ = 0;
  bool wide_ = false;
  bool closed_ = false;
};

class ValueColumnReader {
 public:
  /// Opens `name` in `folder` (found without regard to case);
  /// SolverInputError when it is missing or unreadable.
  ValueColumnReader(const std::filesystem::path& folder, std::string name);

  const std::string& name() const { return name_; }
  int line_number() const { return line_; }
  /// True when no byte is left.
  bool AtEnd();

  /// The next line as an integer or a real.
  long long Integer();
  double Real();
  /// `count` reals into out[0..count-1].
  void Reals(double* out, size_t count);
  /// The next line as it stands (without its line end), valid until the
  /// next read.
  std::string_view Line();

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  /// Moves what is left to the front of the buffer and reads on; false when
  /// the file has nothing more.
  bool Refill();

  std::string name_;
  std::ifstream stream_;
  std::string buffer_;
  size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  size_t end_ = 0;
  bool exhausted_ = false;
  int line_ = 0;
};

}  // namespace morvis::solvers
