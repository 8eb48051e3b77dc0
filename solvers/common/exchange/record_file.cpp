/*
 * Reads and writes line records laid out by Fortran formats. For reading, the whole text is held
 * in memory: NextLine takes a line, PlaceFields works out its columns, CutFields cuts and checks
 * the values, and the typed Read methods convert them. For writing, RecordText formats lines into
 * a buffer that RecordWriter hands to its OutputFile as it grows and at the end. A mark on the
 * first line switches either side to wide integer fields. A written file has to be ended with
 * Close or CloseAside, since these raise the error of a failed write.
 */
#include "solvers/common/exchange/record_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>

#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/exchange_numbers.h"
#include "solvers/common/exchange/aside_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

// Counts beyond this are not meshes but damaged files; refusing them early keeps
// products like 3 * NFULL inside the integer range.
constexpr long long kMaxCount = 100'000'000;

// The views returned point into `line` and live only as long as its text. Blanks at either end
// give no empty word: " 12 7 " yields "12" and "7".
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// An empty field is blank too, which is how a field beyond the end of a short line comes to count
// as missing.
bool IsBlank(std::string_view field) { return field.find_first_not_of(" \t") == std::string_view::npos; }

// Whatever is neither integer nor real is taken for a logical, so only value kinds may be passed;
// PlaceFields stores no others.
bool Parses(std::string_view field, EditDescriptor::Kind kind) {
  switch (kind) {
    case EditDescriptor::Kind::kInteger: return ParseFortranInteger(field).has_value();
    case EditDescriptor::Kind::kReal: return ParseFortranReal(field).has_value();
    default: return ParseFortranLogical(field).has_value();
  }
}

const char* KindName(EditDescriptor::Kind kind) {
  switch (kind) {
    case EditDescriptor::Kind::kInteger: return "an integer";
    case EditDescriptor::Kind::kReal: return "a real number";
    default: return "a logical (T or F)";
  }
}

// Where one value stands in its line; `column` counts from 0.
struct FieldPlace {
  size_t column;
  size_t width;
  EditDescriptor::Kind kind;
};

// The places of one record's value fields, from the cursor to the end of the
// record (a slash, or the end of a pass of the format, which starts the next
// pass) or until `remaining` values are placed. Integers of a file in the
// wide layout take kWideIntegerWidth columns at least.
std::vector<FieldPlace> PlaceFields(FormatCursor& cursor, int& remaining, bool wide) {
  // For three values through "(2I5,F10.3)" in the normal layout the places start at columns 0, 5
  // and 10, with widths 5, 5 and 10.
  std::vector<FieldPlace> places;
  size_t column = 0;
  while (remaining > 0) {
    // The record ends with the pass even when values are still due. The cursor keeps its position
    // between calls, so the next call goes on with the following line.
    if (cursor.AtEndOfPass()) {
      cursor.Revert();
      break;
    }
    const EditDescriptor& d = cursor.Next();
    switch (d.kind) {
      case EditDescriptor::Kind::kNewRecord:
        // The slash is already consumed, so the next call continues behind it. A slash before any
        // value returns no places, and CutFields then accepts only a blank line.
        return places;
      case EditDescriptor::Kind::kSkip:
        column += static_cast<size_t>(d.width);
        break;
      case EditDescriptor::Kind::kText:
        column += d.text.size();
        break;
      default: {
        const int width =
            wide && d.kind == EditDescriptor::Kind::kInteger ? std::max(d.width, kWideIntegerWidth) : d.width;
        places.push_back({column, static_cast<size_t>(width), d.kind});
        column += static_cast<size_t>(width);
        --remaining;
      }
    }
  }
  return places;
}

// The values of one record at `places`. Columns first, as the run time reads
// them, when the record sits in its fields: every field right-aligned and the
// last one not running on into the next column. A number wider than its field
// (morvis never cuts one) or a left-aligned layout is read word by word
// instead. Every value must be there and be of its kind; `before` values of
// the read came from earlier records (the messages count on from them).
std::vector<std::string> CutFields(const RecordReader& reader, std::string_view line,
                                   const std::vector<FieldPlace>& places, size_t before) {
  std::vector<std::string> by_columns;
  bool aligned = true;
  bool columns_parse = true;
  for (const FieldPlace& place : places) {
    // A short line must not throw here: a field starting past its end becomes empty, and substr
    // shortens one that straddles the end.
    std::string field = place.column < line.size() ? std::string(line.substr(place.column, place.width)) : "";
    const bool has_text = field.find_first_not_of(" \t") != std::string::npos;
    // A number followed by blanks inside its field shows that the columns are not those of the
    // format: "7    8    " read as two I5 fields is then taken by words.
    if (has_text && (field.back() == ' ' || field.back() == '\t')) aligned = false;
    columns_parse = columns_parse && Parses(field, place.kind);
    by_columns.push_back(std::move(field));
  }
  bool runs_on = false;  // the last value goes on past its field
  if (!places.empty()) {
    const size_t after = places.back().column + places.back().width;
    const std::string& last = by_columns.back();
    // When the last field ends in a blank, the text behind it is a word of its own and is judged
    // at the end as a value too many.
    if (after < line.size() && line[after] != ' ' && line[after] != '\t' && !last.empty() && last.back() != ' ') {
      aligned = false;
      runs_on = true;
    }
  }
  // Every value must be there: a blank field is a value missing, never a
  // zero (morvis writes whole records; a short one means damage).
  bool columns_whole = true;
  for (const std::string& field : by_columns) columns_whole = columns_whole && !IsBlank(field);
  const std::vector<std::string_view> words = SplitWords(line);
  // Columns keep precedence because full fields may touch: "1000020000" through "(2I5)" is 10000
  // and 20000, yet only one word. Words serve only when the columns fail and there are enough of
  // them.
  bool by_words = !(aligned && columns_parse && columns_whole) && words.size() >= places.size();
  // One word of the wrong kind gives up word reading for the whole record, and the column fields
  // are judged instead.
  for (size_t k = 0; by_words && k < places.size(); ++k) by_words = Parses(words[k], places[k].kind);
  // Read by columns, "    1E+999" would be a 1: a value that runs on and is
  // no number as a word is damage, not a field to cut.
  if (runs_on && !by_words) {
    // The message shows the whole word, including the part outside the field. With no blank behind
    // it, find_first_of gives npos, and substr clips the huge length to the end of the line.
    const size_t start = places.back().column + by_columns.back().find_first_not_of(" \t");
    const std::string_view word = line.substr(start, line.find_first_of(" \t", start) - start);
    reader.Fail("value " + std::to_string(before + places.size()) + " ('" + std::string(word) + "') is not " +
                KindName(places.back().kind));
  }
  if (!by_words && !columns_whole && words.size() < places.size())
    reader.Fail("the record holds " + std::to_string(words.size()) + " of its " + std::to_string(places.size()) +
                " values");
  std::vector<std::string> fields;
  // The first bad value is named by its number within the whole read: with 3 values from earlier
  // records, k = 1 is value 5.
  for (size_t k = 0; k < places.size(); ++k) {
    std::string field = by_words ? std::string(words[k]) : std::move(by_columns[k]);
    if (IsBlank(field)) reader.Fail("value " + std::to_string(before + k + 1) + " is missing");
    if (!Parses(field, places[k].kind))
      reader.Fail("value " + std::to_string(before + k + 1) + " ('" + field + "') is not " + KindName(places[k].kind));
    fields.push_back(std::move(field));
  }
  // Nothing may follow the record on its line: a value there is one the
  // line has too many (a value inserted, records run together), and reading
  // on as if it were not there shifts what the file means. A field read by
  // columns with a blank between two numbers ("1 7" in an I5 field, 17 to
  // the run time) holds a value too many as well.
  std::string_view rest;
  if (words.size() > places.size()) {
    rest = words[places.size()];
  } else if (!by_words && !places.empty()) {
    // Touching numbers hide a surplus from the word count. "1000020000 5" through "(2I5)" has two
    // words for two places, so the text from column 10 on is searched and "5" is found.
    const size_t after = places.back().column + places.back().width;
    if (const size_t start = line.find_first_not_of(" \t", after); start != line.npos)
      rest = line.substr(start, line.find_first_of(" \t", start) - start);
  }
  if (!rest.empty())
    reader.Fail("the line holds more than the " + std::to_string(places.size()) + " value" +
                (places.size() == 1 ? "" : "s") + " of its record ('" + std::string(rest) + "' follows them)");
  return fields;
}

}  // namespace

// The name is matched without regard to case, and two matching files are refused rather than one
// being picked. Reading the whole file at once lets RemainingLines and RecordsLeft look ahead
// without moving the reading position.
RecordReader::RecordReader(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
  std::optional<std::filesystem::path> path;
  try {
    path = FindPathNoCase(folder / name_);
  } catch (const AmbiguousPathError&) {
    throw SolverInputError("Input file " + name_ + " exists in two spellings; remove one of them");
  }
  // Anything but a regular file under the name, such as a folder, is reported as missing too.
  if (!path || !std::filesystem::is_regular_file(*path))
    throw SolverInputError("Input file " + name_ + " is missing");
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw SolverInputError("Input file " + name_ + " cannot be opened");
  text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  TakeWideMark();
}

RecordReader RecordReader::FromText(std::string name, std::string text) {
  RecordReader reader;
  reader.name_ = std::move(name);
  reader.text_ = std::move(text);
  reader.TakeWideMark();
  return reader;
}

// The mark is consumed through NextLine, so line numbers in later messages still count it. The
// piece tested keeps its '\r' if there is one. A first line that is no mark stays in place as the
// first record.
void RecordReader::TakeWideMark() {
  const size_t end = text_.find('\n');
  if (IsWideIntegersMark(std::string_view(text_).substr(0, end))) {
    wide_ = true;
    NextLine();
  }
}

// The view returned points into text_. line_number_ is the number of the line taken last, so a
// Fail that follows names the line just read.
std::string_view RecordReader::NextLine() {
  if (AtEnd()) {
    throw SolverInputError(name_ + ": the file ends after line " + std::to_string(line_number_) +
                           ", more records were expected");
  }
  const size_t end = text_.find('\n', next_);
  if (end == std::string::npos) {
    // Every record is written with its line end: text after the last one is
    // a record the file was cut inside.
    ++line_number_;
    Fail("the record is cut short (the file ends inside it, without a line end)");
  }
  std::string_view line(text_.data() + next_, end - next_);
  // Lines ending in "\r\n" and in "\n" alone read the same.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = end + 1;
  ++line_number_;
  return line;
}

void RecordReader::Fail(const std::string& what) const {
  throw SolverInputError(name_ + ", line " + std::to_string(line_number_) + ": " + what);
}

// Each turn of the loop takes one line: 7 values through "(5I5)" need two, holding 5 and 2. A new
// call starts on a new line, and a count of 0 takes none. On return `kinds` runs parallel to the
// fields.
std::vector<std::string> RecordReader::ReadFields(const FortranFormat& format, int count,
                                                  std::vector<EditDescriptor::Kind>& kinds) {
  std::vector<std::string> fields;
  kinds.clear();
  FormatCursor cursor(format);
  int remaining = count;
  while (remaining > 0) {
    const std::string_view line = NextLine();
    const std::vector<FieldPlace> places = PlaceFields(cursor, remaining, wide_);
    std::vector<std::string> record = CutFields(*this, line, places, fields.size());
    for (size_t k = 0; k < places.size(); ++k) {
      fields.push_back(std::move(record[k]));
      kinds.push_back(places[k].kind);
    }
  }
  return fields;
}

std::vector<long long> RecordReader::ReadIntegers(const FortranFormat& format, int count) {
  std::vector<EditDescriptor::Kind> kinds;
  const std::vector<std::string> fields = ReadFields(format, count, kinds);
  std::vector<long long> values;
  values.reserve(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    // A format of the wrong kind is a mistake of the calling program, not of the file, so it is
    // not thrown as a SolverInputError.
    if (kinds[k] != EditDescriptor::Kind::kInteger) throw std::invalid_argument("integer read through " + format.text());
    // Dereferenced without a test because CutFields has already parsed the field as this kind.
    values.push_back(*ParseFortranInteger(fields[k]));
  }
  return values;
}

std::vector<double> RecordReader::ReadReals(const FortranFormat& format, int count) {
  std::vector<EditDescriptor::Kind> kinds;
  const std::vector<std::string> fields = ReadFields(format, count, kinds);
  std::vector<double> values;
  values.reserve(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    // Reading is stricter than writing: an integer descriptor is refused here, while
    // RecordText::Write lets an integer go out through a real one.
    if (kinds[k] != EditDescriptor::Kind::kReal) throw std::invalid_argument("real read through " + format.text());
    values.push_back(*ParseFortranReal(fields[k]));
  }
  return values;
}

std::vector<bool> RecordReader::ReadLogicals(const FortranFormat& format, int count) {
  std::vector<EditDescriptor::Kind> kinds;
  const std::vector<std::string> fields = ReadFields(format, count, kinds);
  std::vector<bool> values;
  values.reserve(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    if (kinds[k] != EditDescriptor::Kind::kLogical) throw std::invalid_argument("logical read through " + format.text());
    values.push_back(*ParseFortranLogical(fields[k]));
  }
  return values;
}

// For records that mix kinds: each value takes the type of its own descriptor, so no kind is
// refused.
std::vector<FortranValue> RecordReader::ReadValues(const FortranFormat& format, int count) {
  std::vector<EditDescriptor::Kind> kinds;
  const std::vector<std::string> fields = ReadFields(format, count, kinds);
  std::vector<FortranValue> values;
  values.reserve(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    if (kinds[k] == EditDescriptor::Kind::kInteger)
      values.emplace_back(*ParseFortranInteger(fields[k]));
    else if (kinds[k] == EditDescriptor::Kind::kReal)
      values.emplace_back(*ParseFortranReal(fields[k]));
    else
      values.emplace_back(*ParseFortranLogical(fields[k]));
  }
  return values;
}

long long RecordReader::ReadInteger() {
  static const FortranFormat kI5("(I5)");
  return ReadIntegers(kI5, 1)[0];
}

// Blank lines count here, unlike in RecordsLeft: with "1\n\n2" still unread this gives 3 and
// RecordsLeft gives 2.
size_t RecordReader::RemainingLines() const {
  size_t lines = 0;
  for (size_t i = next_; i < text_.size(); ++i) lines += text_[i] == '\n';
  // A last line without its line end counts: reading it names it as cut.
  if (next_ < text_.size() && text_.back() != '\n') ++lines;
  return lines;
}

// '\r' is among the blanks, so an empty line ending in "\r\n" is no record.
size_t RecordReader::RecordsLeft() const {
  size_t records = 0;
  size_t begin = next_;
  while (begin < text_.size()) {
    size_t end = text_.find('\n', begin);
    if (end == std::string::npos) end = text_.size();
    if (std::string_view(text_).substr(begin, end - begin).find_first_not_of(" \t\r") != std::string_view::npos)
      ++records;
    begin = end + 1;
  }
  return records;
}

// True means that the next line has content and is still unread; false means that the text is used
// up. Skipped lines are counted, which keeps later messages on the right line.
bool RecordReader::SkipBlankLines() {
  while (!AtEnd()) {
    size_t end = text_.find('\n', next_);
    if (end == std::string::npos) end = text_.size();
    if (std::string_view(text_).substr(next_, end - next_).find_first_not_of(" \t\r") != std::string_view::npos)
      return true;
    // A blank last line without a line end has end == size, and end + 1 would put next_ outside
    // the text.
    next_ = std::min(end + 1, text_.size());
    ++line_number_;
  }
  return false;
}

// Blank lines at the end of the file are tolerated; only lines with content are reported.
void RecordReader::ExpectEnd(std::string_view what) const {
  const size_t extra = RecordsLeft();
  if (extra == 0) return;
  throw SolverInputError(name_ + ": " + std::to_string(extra) + " more line" + (extra == 1 ? "" : "s") +
                         " after the last of its " + std::string(what) + " (line " + std::to_string(line_number_) +
                         "): a line repeated, or a count the lines disagree with");
}

int RecordReader::ReadCount(std::string_view what, int lines_per_item) {
  const long long value = ReadInteger();
  if (value < 0) Fail("the number of " + std::string(what) + " is negative (" + std::to_string(value) + ")");
  if (value > kMaxCount) Fail("the number of " + std::string(what) + " is too large (" + std::to_string(value) + ")");
  // Checked before anyone reserves memory for them: a damaged count must not
  // make a run fill gigabytes before it notices the file is short.
  const size_t needed = static_cast<size_t>(value) * static_cast<size_t>(std::max(lines_per_item, 0));
  // The count's own line is already behind. 200 items of 3 lines need 600, so 599 left is refused;
  // a lines_per_item of 0 or less asks for none.
  if (const size_t left = RemainingLines(); needed > left)
    Fail("the number of " + std::string(what) + " (" + std::to_string(value) + ") needs " + std::to_string(needed) +
         " more lines, the file has " + std::to_string(left));
  // The cast loses nothing, since kMaxCount lies within the range of int.
  return static_cast<int>(value);
}

// The reader looks for the mark on the first line only, so the choice must come before any record.
// Repeating it has no effect.
void RecordText::UseWideIntegers() {
  if (wide_) return;
  if (written_) throw std::logic_error("the wide layout chosen after the first record of " + what());
  WriteLine(kWideIntegersMark);
  wide_ = true;
}

// To be called before the first record, with the smallest and largest integers the file will hold.
// The layout stays normal when `width` is enough for both.
void RecordText::UseWideIntegersFor(long long smallest, long long largest, int width) {
  if (IntegerFieldWidth(smallest, largest, width) != width) UseWideIntegers();
}

// Formatting stops at the first value descriptor that finds no item left, but text and skips
// before it are still written. Five items through "(3I5)" make lines of 3 and 2 values, and an
// empty list still makes one line.
void RecordText::Write(const FortranFormat& format, const std::vector<FortranValue>& items) {
  FormatCursor cursor(format);
  size_t next = 0;
  std::string line;
  int fields = 0;               // value fields of the record so far
  long long overflowing = 0;    // an integer wider than its field
  bool overflow = false;
  const auto end_record = [&] {
    // Judged at the end of the record, when the number of its fields is known. A value alone on
    // its line can still be read as a word, so its overflow is let through.
    if (overflow && fields > 1 && reader_ == Reader::kProgram)
      throw SolverOutputError("Cannot write " + what() + ": the number " + std::to_string(overflowing) +
                              " does not fit its field and would run into the next one");
    WriteLine(line);
    line.clear();
    fields = 0;
    overflow = false;
  };
  for (;;) {
    if (cursor.AtEndOfPass()) {
      // Without this test, items that exactly fill the pass would be followed by an additional
      // line.
      if (next >= items.size()) break;
      end_record();
      cursor.Revert();
      continue;
    }
    const EditDescriptor& d = cursor.Next();
    if (d.kind == EditDescriptor::Kind::kSkip) {
      line.append(static_cast<size_t>(d.width), ' ');
    } else if (d.kind == EditDescriptor::Kind::kText) {
      line += d.text;
    } else if (d.kind == EditDescriptor::Kind::kNewRecord) {
      end_record();
    } else {
      if (next >= items.size()) break;
      const auto& v = items[next++].value();
      ++fields;
      try {
        if (d.kind == EditDescriptor::Kind::kInteger) {
          if (!std::holds_alternative<long long>(v)) throw std::invalid_argument("non-integer written through I");
          // PlaceFields widens integers by the same rule; the two must change together or the
          // columns no longer match.
          const int width = wide_ ? std::max(d.width, kWideIntegerWidth) : d.width;
          const std::string text = FormatFortranInteger(std::get<long long>(v), width);
          // The text is appended whole even when it is too wide, and end_record decides whether
          // that is an error.
          if (static_cast<int>(text.size()) > width) {
            overflow = true;
            overflowing = std::get<long long>(v);
          }
          line += text;
        } else if (d.kind == EditDescriptor::Kind::kLogical) {
          if (!std::holds_alternative<bool>(v)) throw std::invalid_argument("non-logical written through L");
          line += FormatFortranLogical(std::get<bool>(v), d.width);
        } else {
          // An integer may go out through a real descriptor and is converted; a logical may not.
          double x = 0;
          if (std::holds_alternative<double>(v))
            x = std::get<double>(v);
          else if (std::holds_alternative<long long>(v))
            x = static_cast<double>(std::get<long long>(v));
          else
            throw std::invalid_argument("logical written through a real descriptor");
          line += FormatFortranReal(x, d.width, d.decimals, d.letter);
        }
      } catch (const std::domain_error& e) {
        // A value that cannot be formatted becomes an output error naming the file. The
        // invalid_argument cases above pass through as mistakes of the program.
        throw SolverOutputError("Cannot write " + what() + ": " + e.what());
      }
    }
  }
  end_record();
}

// The format is parsed anew on each call, so a loop over many records does better with one
// FortranFormat and the overload above.
void RecordText::Write(std::string_view format, std::initializer_list<FortranValue> items) {
  Write(FortranFormat(format), std::vector<FortranValue>(items));
}

NumberLine::NumberLine(std::string lead, int integer_width, std::vector<Group> groups, int width, int decimals,
                       char letter)
    : lead_(std::move(lead)), integer_width_(integer_width), groups_(std::move(groups)), width_(width),
      decimals_(decimals), letter_(letter) {
  // WriteNumberLine sets aside exactly width_ characters for a real, so each one must keep to its
  // field. With 5 decimals the narrowest width accepted is 12.
  if (width_ < decimals_ + 7 || width_ > kMaxRealField - 50)
    throw std::invalid_argument("a number line's reals need a field of decimals + 7 to " +
                                std::to_string(kMaxRealField - 50) + " columns");
  AppendUtf8AsCp1251(lead_cp1251_, lead_);
  // A text can differ in length between the two encodings, so the longer is counted and most_
  // bounds the line in either.
  most_ = std::max(lead_.size(), lead_cp1251_.size());
  for (const Group& g : groups_) {
    std::string text;
    AppendUtf8AsCp1251(text, g.text);
    most_ += std::max(g.text.size(), text.size()) + static_cast<size_t>(g.reals) * static_cast<size_t>(width_);
    texts_cp1251_.push_back(std::move(text));
    reals_ += g.reals;
  }
}

// Formats straight into the buffer, without a string for each field. `reals` must point to as many
// values as the groups of the layout ask for together.
void RecordText::WriteNumberLine(const NumberLine& layout, long long integer, const double* reals) {
  const bool cp1251 = encoding_ == Encoding::kCp1251;
  // Room enough: the longest 64-bit integer takes 20 characters with its sign.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, integer);
  const size_t length = static_cast<size_t>(r.ptr - digits);
  const int width = wide_ ? std::max(layout.integer_width_, kWideIntegerWidth) : layout.integer_width_;
  if (static_cast<int>(length) > width && layout.reals_ > 0 && reader_ == Reader::kProgram)
    throw SolverOutputError("Cannot write " + what() + ": the number " + std::to_string(integer) +
                            " does not fit its field and would run into the next one");
  // 42 in a field of 6 gets 4 blanks. The comparison comes first because the unsigned difference
  // would wrap for a number wider than its field.
  const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
  const size_t at = buffer_.size();
  // Grown to the most this line can need, with 2 for the line end, and cut back to the true length
  // below. `out` points into the buffer, so nothing may resize it while the line is being formed.
  buffer_.resize(at + layout.most_ + pad + length + 2);
  char* out = buffer_.data() + at;
  const std::string& lead = cp1251 ? layout.lead_cp1251_ : layout.lead_;
  out = std::copy(lead.begin(), lead.end(), out);
  out = std::fill_n(out, pad, ' ');
  out = std::copy(digits, r.ptr, out);
  try {
    for (size_t g = 0; g < layout.groups_.size(); ++g) {
      const std::string& text = cp1251 ? layout.texts_cp1251_[g] : layout.groups_[g].text;
      out = std::copy(text.begin(), text.end(), out);
      for (int k = 0; k < layout.groups_[g].reals; ++k)
        out = FormatFortranRealTo(out, *reals++, layout.width_, layout.decimals_, layout.letter_);
    }
  } catch (const std::domain_error& e) {
    // Takes the half-formed line back out, leaving the buffer with whole records.
    buffer_.resize(at);
    throw SolverOutputError("Cannot write " + what() + ": " + e.what());
  }
  *out++ = '\r';
  *out++ = '\n';
  buffer_.resize(static_cast<size_t>(out - buffer_.data()));
  written_ = true;
  LineWritten();
}

// `text` is UTF-8 and is converted here when the file is in CP1251. Setting written_ bars a later
// switch to the wide layout.
void RecordText::WriteLine(std::string_view text) {
  written_ = true;
  if (encoding_ == Encoding::kCp1251)
    AppendUtf8AsCp1251(buffer_, text);
  else
    buffer_ += text;
  buffer_ += "\r\n";
  LineWritten();
}

// The bytes are taken as they stand, so both texts must have the same encoding and the same
// integer layout.
void RecordText::Append(const RecordText& text) { AppendBytes(text.bytes()); }

void RecordText::AppendBytes(std::string_view bytes) {
  // An empty block leaves the choice of the wide layout open.
  written_ = written_ || !bytes.empty();
  buffer_ += bytes;
  LineWritten();
}

RecordWriter::RecordWriter(const std::filesystem::path& folder, std::string name, Encoding encoding, Reader reader)
    : RecordText(encoding, reader), name_(std::move(name)), folder_(folder) {
  Open();
}

RecordWriter::RecordWriter(const std::filesystem::path& folder, std::string name, Placement placement)
    : name_(std::move(name)), placement_(placement), folder_(folder) {
  Open();
}

void RecordWriter::Open() {
  if (placement_ == Placement::kAside) {
    // The lines go to a path beside the final one, and within this class only Close puts the file
    // in its place.
    path_ = AsidePlacesOf(folder_, name_).aside;
  } else {
    try {
      path_ = PathForWrite(folder_ / name_);
    } catch (const AmbiguousPathError&) {
      throw SolverOutputError("Output file " + name_ + " exists in two spellings; remove one of them");
    }
  }
  if (!file_.Open(path_)) throw OutputFileError(name_, file_.error());
}

// A file written in place without Close still gets its buffered lines, but a failed write then
// goes unreported.
RecordWriter::~RecordWriter() {
  if (closed_) return;
  if (placement_ == Placement::kAside) {
    // Its writing stopped half way: it never takes its name.
    file_.Close();
    DiscardAsideFile(folder_, name_);
    return;
  }
  try {
    Flush();
  } catch (...) {
    // Destruction during unwinding: the run already fails for another reason.
  }
}

void RecordWriter::AppendBytes(std::string_view bytes) {
  if (bytes.size() <= (1u << 16)) {
    RecordText::AppendBytes(bytes);
    return;
  }
  // A large block goes to the file as it is, without a copy.
  written_ = true;
  // Buffered lines precede the block, so they must go out first to keep the order.
  Flush();
  file_.Write(bytes);
}

// Lines collect until the buffer passes 1 MiB (1048576 bytes), which keeps system calls few and
// memory bounded however long the file is.
void RecordWriter::LineWritten() {
  if (buffer_.size() > (1u << 20)) Flush();
}

void RecordWriter::Flush() {
  if (!buffer_.empty()) {
    // The result is not looked at here: OutputFile remembers the first failure, and CloseStream
    // raises it.
    file_.Write(buffer_);
    buffer_.clear();
  }
}

void RecordWriter::CloseStream() {
  // Set first, so that the destructor does not flush or discard again after a throw from below.
  closed_ = true;
  Flush();
  if (file_.Close()) return;
  if (placement_ == Placement::kAside) DiscardAsideFile(folder_, name_);
  throw OutputFileError(name_, file_.error());
}

// A second call does nothing. Nor does a call after CloseAside, which leaves the file under its
// aside name.
void RecordWriter::Close() {
  if (closed_) return;
  CloseStream();
  if (placement_ == Placement::kAside) PutAsideFileInPlace(folder_, name_);
}

// Ends the writing with the same check for failures as Close, but leaves putting the file in place
// to the caller.
void RecordWriter::CloseAside() {
  if (placement_ != Placement::kAside) throw std::logic_error(name_ + " is not written aside");
  if (!closed_) CloseStream();
}

}  // namespace morvis::solvers
