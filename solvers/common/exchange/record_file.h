#pragma once
// Record files of the console solvers: one record per line, read and written
// through Fortran formats (fortran_format.h). Files are found by name without
// regard to case in the working folder, since morvis writes some of them in
// lower case ("data11.txt") and the solvers ask for upper case.
//
// The wide layout (platform/exchange_numbers.h): a file whose first line is
// the wide-integers mark is read with every integer field kWideIntegerWidth
// columns wide, whatever its format says; a writer switches to it with
// UseWideIntegers before its first record. A record of an exchange file whose
// integer overflows its field beside other fields is refused, never written
// run together.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "solvers/common/exchange/fortran_format.h"
#include "solvers/common/exchange/output_file.h"

namespace morvis::solvers {

/// One item of a record: integer, real or logical.
class FortranValue {
 public:
  FortranValue(int v) : value_(static_cast<long long>(v)) {}
  FortranValue(long v) : value_(static_cast<long long>(v)) {}
  FortranValue(long long v) : value_(v) {}
  FortranValue(double v) : value_(v) {}
  FortranValue(bool v) : value_(v) {}

  const std::variant<long long, double, bool>& value() const { return value_; }

 private:
  std::variant<long long, double, bool> value_;
};

/// Reads the records of one input file. Every failure raises SolverInputError
/// with the file name and the line ("DATA13.TXT, line 4: ..."). A record is
/// whole or refused: it must end with its line end (a file cut inside its
/// last record is damaged), hold every value its format asks for (a blank
/// field is a value missing, not a zero) and nothing after them on its line
/// (a value too many shifts the rest of the file). A read takes whole
/// records: a file whose records hold values a solver does not use is read
/// with all of them, and the caller drops those.
class RecordReader {
 public:
  /// Opens `name` in `folder`; a missing file is refused (never created).
  RecordReader(const std::filesystem::path& folder, std::string name);
  /// Reads `text`, the content of the file `name` read already.
  static RecordReader FromText(std::string name, std::string text);

  const std::string& name() const { return name_; }
  /// True when the file is in the wide layout (its mark line is skipped).
  bool wide() const { return wide_; }
  /// Number of the last line read (0 before the first).
  int line_number() const { return line_number_; }
  bool AtEnd() const { return next_ >= text_.size(); }

  /// The next line without its line end; fails at the end of the file.
  std::string_view NextLine();

  /// Reads `count` items through `format`, over as many records as the format
  /// needs. A record is read by columns as long as its values sit
  /// right-aligned in their fields; a number wider than its field (morvis
  /// writes counts that way) or a left-aligned layout is read word by word
  /// instead.
  std::vector<long long> ReadIntegers(const FortranFormat& format, int count);
  std::vector<double> ReadReals(const FortranFormat& format, int count);
  std::vector<bool> ReadLogicals(const FortranFormat& format, int count);
  /// Items of mixed kinds, each as its descriptor reads it: "(I5,1X,E21.14)"
  /// gives an integer, then a real.
  std::vector<FortranValue> ReadValues(const FortranFormat& format, int count);

  /// One integer from one record read with "(I5)".
  long long ReadInteger();
  /// A count from one record: a non-negative integer; `what` names it. The
  /// file must still hold `lines_per_item` lines for each item counted, so a
  /// damaged count is refused before memory is reserved for it.
  int ReadCount(std::string_view what, int lines_per_item = 1);
  /// Lines after the last one read (a last one cut without its line end
  /// included: reading it fails naming it).
  size_t RemainingLines() const;

  /// Lines after the last one read that are not blank.
  size_t RecordsLeft() const;
  /// Passes over blank lines: true when a record follows them.
  bool SkipBlankLines();
  /// A file whose records are all read: anything but blank lines after them
  /// means its count and its lines disagree (a damaged count, a file written
  /// over by a longer one, a line repeated), and is refused rather than left
  /// unread. `what` names the records ("triangles"). Every reader of a file
  /// ends with it.
  void ExpectEnd(std::string_view what) const;

  /// Raises SolverInputError for the last line read.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  RecordReader() = default;
  /// A first line that marks the wide layout is taken off.
  void TakeWideMark();
  std::vector<std::string> ReadFields(const FortranFormat& format, int count,
                                      std::vector<EditDescriptor::Kind>& kinds);

  std::string name_;
  std::string text_;
  size_t next_ = 0;
  int line_number_ = 0;
  bool wide_ = false;
};

/// The layout of the records that make up most of the large result files: a
/// text, one integer, then groups of reals each after a text of its own, as
/// "(I5,8(1X,E21.14))" (a step file's node line) or "('УЗЕЛ N=',I3,' u=',
/// 2D17.10,' v=',2D17.10,...)" (a listing's). RecordText::WriteNumberLine
/// formats such a record in place, the same bytes as Write with its format.
class NumberLine {
 public:
  struct Group {
    std::string text;  ///< UTF-8, before the group's reals
    int reals = 1;
  };
  NumberLine(std::string lead, int integer_width, std::vector<Group> groups, int width, int decimals, char letter);

  int reals() const { return reals_; }

 private:
  friend class RecordText;
  std::string lead_, lead_cp1251_;
  int integer_width_;
  std::vector<Group> groups_;
  std::vector<std::string> texts_cp1251_;
  int width_, decimals_;
  char letter_;
  int reals_ = 0;
  size_t most_ = 0;  ///< bytes of the longest line but for the integer
};

/// Records formatted into memory, lines ended by CR LF, in UTF-8 or
/// Windows-1251: what an output file receives, made where it is convenient
/// (a worker thread) and written later (RecordWriter, Append).
class RecordText {
 public:
  enum class Encoding { kUtf8, kCp1251 };
  /// An exchange file, read by programs (a number that overflows its field
  /// beside others is refused), or a listing, read by people (written whole).
  enum class Reader { kProgram, kPerson };

  explicit RecordText(Encoding encoding = Encoding::kUtf8, Reader reader = Reader::kProgram)
      : encoding_(encoding), reader_(reader) {}
  virtual ~RecordText() = default;
  RecordText(const RecordText&) = delete;
  RecordText& operator=(const RecordText&) = delete;

  /// The wide layout for the whole file: writes the mark line and widens
  /// every integer field from then on. Call before the first record.
  void UseWideIntegers();
  /// The same when an integer of [smallest, largest] would not fit `width`
  /// columns (the narrowest integer field the file's formats use).
  void UseWideIntegersFor(long long smallest, long long largest, int width = 5);

  /// Writes the items through `format` (one or more lines).
  void Write(const FortranFormat& format, const std::vector<FortranValue>& items);
  void Write(std::string_view format, std::initializer_list<FortranValue> items);
  /// Writes one line of text as it is.
  void WriteLine(std::string_view text);
  /// One record of `layout` with the integer and layout.reals() reals, as
  /// Write would write it, formatted in place (nothing allocated).
  void WriteNumberLine(const NumberLine& layout, long long integer, const double* reals);
  /// Appends records formatted elsewhere (in this one's encoding).
  void Append(const RecordText& text);
  /// The same from their bytes (records formatted in another process).
  virtual void AppendBytes(std::string_view bytes);

  /// The bytes written so far (those not yet passed on to a file).
  const std::string& bytes() const { return buffer_; }
  /// Room for `bytes` more bytes; Clear keeps the room, so that text made
  /// again and again in one place does not allocate again.
  void Reserve(size_t bytes) { buffer_.reserve(buffer_.size() + bytes); }
  void Clear() {
    buffer_.clear();
    written_ = false;
    wide_ = false;
  }

 protected:
  /// Called after every line; a file takes the bytes from time to time.
  virtual void LineWritten() {}
  /// Name in messages.
  virtual std::string what() const { return "a record"; }

  std::string buffer_;
  bool written_ = false;  ///< a record (or the wide mark) went out

 private:
  Encoding encoding_;
  Reader reader_;
  bool wide_ = false;
};

/// Writes one output file record by record, lines ended by CR LF. An existing
/// file of the same name (in any case) is replaced.
class RecordWriter : public RecordText {
 public:
  /// Where the file is while it is written.
  enum class Placement {
    kInPlace,  ///< under its name from the first line (a listing, read as it grows)
    kAside,    ///< aside until Close renames it (aside_file.h): whole or not there
  };

  RecordWriter(const std::filesystem::path& folder, std::string name, Encoding encoding = Encoding::kUtf8,
               Reader reader = Reader::kProgram);
  /// A result file in UTF-8 for programs to read, placed as `placement` says.
  RecordWriter(const std::filesystem::path& folder, std::string name, Placement placement);
  /// A file written aside that is not closed (its writing stopped by a
  /// failure) is removed; one in place is flushed as it stands.
  ~RecordWriter() override;

  const std::string& name() const { return name_; }

  void AppendBytes(std::string_view bytes) override;
  /// Flushes and closes; a file written aside then takes its name. Raises
  /// SolverOutputError naming the file and the system's reason when it could
  /// not be written; a file written aside is then removed, and a file there
  /// before is as it was.
  void Close();
  /// A file written aside: flushes and closes it and leaves it aside, for
  /// PutAsideFileInPlace to put in place later (files that appear in an order
  /// of their own). Fails as Close.
  void CloseAside();

 private:
  void LineWritten() override;
  std::string what() const override { return name_; }
  void Open();
  void Flush();
  /// Closes the stream; SolverOutputError (the aside file removed) when the
  /// bytes did not all reach the file.
  void CloseStream();

  std::string name_;
  Placement placement_ = Placement::kInPlace;
  std::filesystem::path folder_;
  std::filesystem::path path_;  ///< where the bytes go (the aside file when aside)
  OutputFile file_;
  bool closed_ = false;
};

}  // namespace morvis::solvers
