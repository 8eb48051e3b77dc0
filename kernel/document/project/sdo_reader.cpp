// Object_2D::LoadFromFile: reads a .sdo project file (versions 3.3, 4.0, 5.0)
// into the document.
//
// The file is a header line, a version line and keyword sections in a fixed
// order, each at most once. Values are taken token by token (quote mode 2:
// area and material names are double-quoted). Whole-text lines (task type,
// description, logs, file name) are read as lines, never split, so a "{" in
// them cannot open a comment. The text is decoded once for the whole file
// (string_parser.h).
//
// A file is read whole or refused; nothing of it is ever dropped:
//  - every section its version always writes must be there, in its place
//    (3.3 and 4.0: $Vertex, $Edge, $Holes, $Areas; 5.0 also $TaskType,
//    $LayerMode and everything from $Layers to $FileName); after the last
//    section only empty lines may follow, and the last line must end with a
//    line end (a file cut inside a line is refused);
//  - after $FileName and its name, the 5.0 layout has one line that readers
//    skip unread and older writers leave empty. This program writes there the
//    first of the sections that follow the file name and always ends them
//    with $Units (sdo_format.h): a file with such a line that lacks $Units
//    was cut short. A file with the empty line may still hold the later
//    sections (as files of earlier releases of this program do);
//  - a count must agree with the lines that follow it, and no count can
//    promise more lines than the bytes left in the file, so that memory and
//    time grow with the file's size, never with a product of its counts;
//  - every line holds exactly the values of its layout (coefficient lines
//    one value per time interval), each a whole number of its kind and
//    within its range; vertex lines are numbered 1, 2, ... in file order; a
//    value line that holds a section keyword is a section out of place;
//  - a real from 1E+100 in magnitude is refused (no solver input file holds
//    it); one below 1E-99 reads as 0, which the files always carried for it;
//  - the intervals are held to the bounds the interval commands keep, by
//    their own checks (interval_bounds.h), and refused with their messages;
//  - every refusal names the line and what was expected there; a name that
//    is no file is said to be missing, not damaged;
//  - an area or hole whose seed point lies in no closed contour of its own
//    (the writers move a seed that its contour left behind back inside, so
//    only files damaged or written elsewhere have one) is kept, with all it
//    holds, as a record without a polygon; the load says so in a note (the
//    warnings log, a box when warned, the message of a successful load).
// Files of versions below 5.0 are read in the layouts their writers write (no
// imaginary parts, acoustic values or functions; no maximum triangle area;
// areas without colour and names before 4.0).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/document/format/sdo_format.h"
#include "kernel/document/format/string_parser.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/values/interval_bounds.h"
#include "kernel/global/internal_error.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

inline constexpr std::int32_t kOldAreaColor = 16711680;  // pure blue, for files before 4.0
inline constexpr std::int32_t kNewAreaColor = 8421504;

struct LoadFailure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& text) { throw LoadFailure{text}; }
// What no writer writes, naming the line and what was expected there.
[[noreturn]] void FailAt(long line, const std::string& why) {
  Fail(std::string(kSdoCorruptMessage) + "\n" + FormatText(kSdoLineFault, {line, why}));
}

// The text begins as a message that names its line does.
bool NamesALine(std::string_view text) { return text.starts_with("строка "); }

// A token as a message shows it: a damaged file may hold one of any length.
constexpr std::size_t kShownTokenLimit = 40;
std::string Shown(std::string_view token) {
  std::string shown = TruncateCharacters(token, kShownTokenLimit);
  if (shown.size() < token.size()) shown += "...";
  return shown;
}

// What a line of the file is, for the messages: "вершина 3", "счётчик
// раздела $Edge". Made into text only when a message needs it.
struct LinePart {
  const char* what = "";
  long long number = -1;  // -1: the part has no number
  // A line of an edge's time function (`number` the edge): its condition,
  // and for a line of values the coefficient.
  const char* condition = nullptr;
  const char* coefficient = nullptr;
  std::string Text() const {
    if (coefficient != nullptr)
      return FormatText("коэффициенты %s функции %s ребра %d", {coefficient, condition, number});
    if (condition != nullptr) return FormatText("функция времени %s ребра %d", {condition, number});
    return number < 0 ? std::string(what) : what + (" " + std::to_string(number));
  }
};

// The format versions the writers write (3.29 still reads as 3.3).
constexpr std::array<long double, 3> kKnownVersions = {3.3L, 4.0L, 5.0L};
bool IsKnownVersion(long double version) {
  return std::any_of(kKnownVersions.begin(), kKnownVersions.end(),
                     [&](long double known) { return std::fabs(version - known) <= 0.01L + 1e-9L; });
}

// The section keywords of the format, as the tokenizer upper-cases them. A
// value line that begins with one of them is a section out of place.
constexpr std::array<std::string_view, 23> kKeywords = {
    "$TASKTYPE",   "$SOURCEMODE",  "$LAYERMODE",   "$VERTEX",    "$SOURCEVERTEX", "$TIMEINTERVALS",
    "$OMEGAINTERVALS", "$EDGE",    "$SOURCEEDGE",  "$HOLES",     "$AREAS",        "$LAYERS",
    "$DESCRIPTION", "$TASKID",     "$UNDOLEVEL",   "$COMMANDLOG", "$UNDOLOG",     "$FILENAME",
    "$PHIS2",      "$VERTEXAXES",  "$AREAANGLES",  "$SUBLAYERS",  "$UNITS"};

bool IsKeyword(std::string_view token) {
  return std::find(kKeywords.begin(), kKeywords.end(), token) != kKeywords.end();
}

// The interval and layer writers put a value directly after the previous one
// ("5-1.0E+0000" for an output step followed by a negative start): such a
// token is split before every "-" that follows a digit.
std::vector<std::string> SplitGluedValues(const std::vector<std::string>& tokens) {
  std::vector<std::string> out;
  for (const std::string& token : tokens) {
    size_t from = 0;
    for (size_t i = 1; i < token.size(); ++i) {
      if (token[i] == '-' && token[i - 1] >= '0' && token[i - 1] <= '9') {
        out.push_back(token.substr(from, i - from));
        from = i;
      }
    }
    out.push_back(token.substr(from));
  }
  return out;
}

// The values of one line, handed out in order. Every value must be a whole
// number of the kind asked for; anything else is a damaged file.
class ValueCursor {
 public:
  ValueCursor(std::vector<std::string> tokens, long line, LinePart part)
      : tokens_(std::move(tokens)), line_(line), part_(part) {}

  int Count() const { return static_cast<int>(tokens_.size()); }
  /// The line holds exactly n values.
  ValueCursor& Expect(int n) {
    if (Count() != n) FailAt(line_, FormatText(kSdoValueCount, {part_.Text(), Count(), n}));
    return *this;
  }
  long double Real() {
    const AbstractData value = Next();
    // A value written as a number but beyond even the wide reals is out of
    // range too, not a damaged spelling.
    if (!value.IsNumber) FailValue(IsRealBeyondRange(value.Text) ? kSdoRealRange : "вещественное число");
    // A value the solver input files cannot carry would fail a MESH or a
    // SOLVE later, far from its line.
    if (!ExchangeWritable(value.RealValue)) FailValue(kSdoRealRange);
    // One below 1E-99 reads as the 0 the files always carried for it: the
    // model then holds only numbers its commands take, so the lines that
    // give a stored value back (an undo, a dialog's apply, a copy to other
    // edges) are never refused.
    if (!FitsExchangeFiles(value.RealValue)) return 0;
    return value.RealValue;
  }
  std::int32_t Int() {
    const AbstractData value = Next();
    if (!value.IsInteger) FailValue("целое число");
    return value.IntValue;
  }
  std::int32_t IntIn(std::int32_t low, std::int32_t high) {
    const std::int32_t v = Int();
    if (v < low || v > high)
      FailValue(high == INT32_MAX ? FormatText("целое число от %d", {low})
                                  : FormatText("целое число от %d до %d", {low, high}));
    return v;
  }
  std::uint8_t Switch() { return static_cast<std::uint8_t>(IntIn(0, 1)); }
  std::uint8_t Boolean() {
    const AbstractData value = Next();
    if (!value.IsBoolean) FailValue("TRUE или FALSE");
    return value.BoolValue ? 1 : 0;
  }
  /// The value just taken is not what `expected` says.
  [[noreturn]] void FailValue(const std::string& expected) const {
    const std::string token = next_ <= tokens_.size() && next_ > 0 ? tokens_[next_ - 1] : std::string();
    FailAt(line_, FormatText(kSdoBadValue, {part_.Text(), static_cast<long long>(next_), Shown(token), expected}));
  }
  /// What the line is, for a message.
  std::string Part() const { return part_.Text(); }
  /// The token as it stands (a quoted name keeps a leading apostrophe).
  std::string Text() {
    const size_t i = next_++;
    return i < tokens_.size() ? tokens_[i] : std::string();
  }
  /// The line's number in the file.
  long Line() const { return line_; }

 private:
  // The writers write every number in decimal: a hexadecimal one is no
  // number of theirs.
  AbstractData Next() {
    AbstractData value;
    ParseValue(value, next_ < tokens_.size() ? std::string_view(tokens_[next_]) : std::string_view());
    ++next_;
    if (value.IsHexadecimal) FailAt(line_, FormatText(kSdoHexNumber, {value.Text}));
    return value;
  }

  std::vector<std::string> tokens_;
  size_t next_ = 0;
  long line_ = 0;
  LinePart part_;
};

// Values on the lines of each layout (without a Bezier edge's five).
struct LineLayout {
  int vertex, edge, hole, area;
};
constexpr LineLayout kLayout50 = {16, 61, 3, 13};
constexpr LineLayout kLayout40 = {12, 22, 2, 12};
constexpr LineLayout kLayout33 = {12, 22, 2, 9};
constexpr int kBezierValues = 5;
constexpr int kConditionKindMax = 2;  // 0 none, 1 and 2 its two forms
// The conditions of an edge's time functions, in file order, and the four
// coefficients of each.
constexpr std::array<const char*, 6> kFunctionNames = {"Un", "Ut", "Phi", "SigmaN", "SigmaT", "Dn"};
constexpr std::array<const char*, 4> kCoefficientNames = {"A", "B", "W", "F"};

// Why an area or hole seed point gave no polygon.
std::string SeedFailureText(int code) {
  switch (code) {
    case kDuplicateHere:
      return "контур уже занят другой областью";
    case kWalkNotClosed:
      return "контур вокруг точки не замкнут";
    default:
      return "точка не лежит внутри замкнутого контура";
  }
}

class SdoReader {
 public:
  SdoReader(Object_2D& document, bool warn, bool known_task_types_only)
      : doc_(document), warn_(warn), known_task_types_only_(known_task_types_only) {}

  bool Read(const std::string& file_name, std::string* message) {
    try {
      ReadFile(file_name);
      parser_.Done();
      ReportNotes(message);
      return true;
    } catch (const LoadFailure& failure) {
      parser_.Done();
      if (warn_) Services().MessageBox(failure.message, kSdoCaption, MessageButtons::Ok, MessageKind::Error);
      if (message != nullptr) *message = failure.message;
      return false;
    } catch (const InternalError& e) {
      // The kernel's errors pass on as they are, with the line they met.
      parser_.Done();
      if (NamesALine(e.what())) throw;
      throw InternalError(FormatText(kSdoLineFault, {parser_.LineNumber(), e.what()}), e.unit(), e.line());
    }
  }

 private:
  bool AtLeast(long double version) const { return version_ + 1e-6L >= version; }

  // The line the file ends at, for a message that wants one more.
  long EndLine() const { return parser_.LineNumber() + 1; }

  // Every line goes through here: the end of the file where `expected`
  // belongs, or bytes that are no text, end the load.
  std::string RawLine(const LinePart& expected) {
    if (parser_.Eof()) FailAt(EndLine(), FormatText(kSdoFileEnds, {expected.Text()}));
    std::string line = parser_.ReadRawLine();
    if (parser_.HasBadText()) FailAt(parser_.LineNumber(), FormatText(kSdoNoText, {expected.Text()}));
    return line;
  }

  void NextKeyword() {
    keyword_.clear();
    keyword_line_ = EndLine();
    if (parser_.Eof()) return;
    parser_.ReadLine();
    if (parser_.HasBadText()) FailAt(parser_.LineNumber(), FormatText(kSdoNoText, {"раздел"}));
    if (!parser_.Tokens().empty()) keyword_ = parser_.Tokens().front();
  }

  /// The current keyword is `keyword`.
  bool Take(std::string_view keyword) const { return keyword_ == keyword; }
  /// Why `keyword` is not where it was expected (`spelled` as the writers
  /// write it).
  std::string MissingSection(std::string_view spelled) const {
    if (keyword_line_ > parser_.LineNumber()) return FormatText(kSdoExpectedSectionAtEnd, {std::string(spelled)});
    return FormatText(kSdoExpectedSection, {std::string(spelled), Shown(parser_.GetLine())});
  }
  /// A section the version always writes.
  void Require(std::string_view keyword, std::string_view spelled) {
    if (keyword_ != keyword) FailAt(keyword_line_, MissingSection(spelled));
  }

  // The next line split into values; a section cut short, or a keyword where
  // values belong, is a damaged file.
  ValueCursor ValueLine(const LinePart& part, bool split_glued = false) {
    if (parser_.Eof()) FailAt(EndLine(), FormatText(kSdoFileEnds, {part.Text()}));
    parser_.ReadLine();
    if (parser_.HasBadText()) FailAt(parser_.LineNumber(), FormatText(kSdoNoText, {part.Text()}));
    const std::vector<std::string>& tokens = parser_.Tokens();
    if (!tokens.empty() && IsKeyword(tokens.front()))
      FailAt(parser_.LineNumber(), FormatText(kSdoKeywordOutOfPlace, {tokens.front(), part.Text()}));
    return ValueCursor(split_glued ? SplitGluedValues(tokens) : tokens, parser_.LineNumber(), part);
  }

  // A count line of `section`: one integer, 0 or more, and no more items
  // than the bytes left can hold at `min_bytes` each.
  int Count(const char* section, std::uint64_t min_bytes) {
    ValueCursor line = ValueLine({section}).Expect(1);
    const std::int32_t n = line.IntIn(0, INT32_MAX);
    if (static_cast<std::uint64_t>(n) * min_bytes > parser_.RemainingBytes())
      FailAt(line.Line(), FormatText(kSdoCountBeyondFile, {line.Part(), n}));
    return n;
  }

  // Lines of whole text up to an empty line, a line beginning with "$" or
  // the end of the file (that line is consumed).
  std::vector<std::string> TextLines(const char* what) {
    std::vector<std::string> lines;
    while (!parser_.Eof()) {
      const std::string line = RawLine({what});
      if (line.empty() || line.front() == '$') break;
      lines.push_back(DecodeTextLine(line));
    }
    return lines;
  }

  // A name that is no file is not a damaged file: the message says which.
  static void CheckFileExists(const std::string& file_name) {
    std::optional<std::filesystem::path> found;
    try {
      found = FindPathNoCase(file_name);
    } catch (const std::exception&) {
      return;  // two spellings: the parser says so
    }
    std::error_code error;
    if (!found) Fail(FormatText(kSdoMissingFile, {file_name}));
    if (!std::filesystem::is_regular_file(*found, error) || !std::ifstream(*found, std::ios::binary))
      Fail(FormatText(kSdoUnreadableFile, {file_name}));
  }

  void ReadFile(const std::string& file_name) {
    doc_.Clear();
    CheckFileExists(file_name);
    parser_.Init(file_name, StringParser::kDoubleQuotes);
    if (!parser_.OpenError().empty()) Fail(parser_.OpenError());
    if (RawLine({"заголовок \"Shape Description\""}) != kSdoHeader) FailAt(1, kSdoBadHeader);

    AbstractData version;
    ValueCursor version_line = ValueLine({"версия формата"});
    if (version_line.Count() < 1) FailAt(version_line.Line(), kSdoBadVersion);
    ParseValue(version, version_line.Text());
    if (version.IsHexadecimal) FailAt(version_line.Line(), FormatText(kSdoHexNumber, {version.Text}));
    if (!version.IsNumber) version_line.FailValue("версия 3.3, 4.0 или 5.0");
    version_ = version.RealValue;
    doc_.Version = version_;
    if (3.3L - version_ > 0.01L)
      Fail(FormatText(kSdoOutdatedMessage, {version.Text}) + "\n" +
           FormatText(kSdoLineFault, {version_line.Line(), kSdoBadVersion}));
    // A later version would be read in the layout of 5.0, which it may not be.
    if (version_line.Count() != 1 || !IsKnownVersion(version_))
      FailAt(version_line.Line(), FormatText(kSdoUnknownVersion, {Shown(parser_.GetLine())}));
    layout_ = AtLeast(5.0L) ? kLayout50 : AtLeast(4.0L) ? kLayout40 : kLayout33;
    const bool current = AtLeast(5.0L);

    doc_.FileName = file_name;
    NextKeyword();
    if (Take("$TASKTYPE")) {
      doc_.TaskType = RawLine({"тип задачи"});
      CheckTaskType(doc_.TaskType);
      NextKeyword();
    } else if (current) {
      FailAt(keyword_line_, MissingSection("$TaskType"));
    }
    if (Take("$SOURCEMODE")) {
      ValueLine({"строка раздела $SOURCEMODE"});
      NextKeyword();
    }
    if (Take("$LAYERMODE")) {
      ValueCursor line = ValueLine({"вид задачи"}).Expect(1);
      const std::string mode = line.Text();
      if (mode != "PLANE" && mode != "LAYERS" && mode != "3D")
        FailAt(line.Line(), FormatText(kSdoBadLayerMode, {Shown(mode)}));
      doc_.SetTaskClass(mode == "LAYERS" ? kLayersTask : mode == "3D" ? k3DTask : kPlaneTask);
      NextKeyword();
      doc_.Clear();  // the placeholders follow the class
    } else if (current) {
      FailAt(keyword_line_, MissingSection("$LayerMode"));
    }
    if (!Take("$VERTEX"))
      Fail(std::string(kSdoNoVertexMessage) + "\n" +
           FormatText(kSdoLineFault, {keyword_line_, MissingSection("$Vertex")}));
    vertex_offset_ = doc_.Vertices.Count() - 1;
    edge_offset_ = doc_.Edges.Count() - 1;
    ReadVertices(true);
    NextKeyword();
    if (Take("$SOURCEVERTEX")) {
      ReadVertices(false);
      NextKeyword();
    }
    if (Take("$TIMEINTERVALS")) {
      ReadIntervals(true);
      NextKeyword();
    }
    if (Take("$OMEGAINTERVALS")) {
      ReadIntervals(false);
      NextKeyword();
    }
    if (!Take("$EDGE"))
      Fail(std::string(kSdoNoEdgeMessage) + "\n" + FormatText(kSdoLineFault, {keyword_line_, MissingSection("$Edge")}));
    doc_.Coefficients->Clear();
    ReadEdges(true);
    NextKeyword();
    if (Take("$SOURCEEDGE")) {
      ReadEdges(false);
      NextKeyword();
    }
    Require("$HOLES", "$Holes");
    ReadHoles();
    NextKeyword();
    Require("$AREAS", "$Areas");
    ReadAreas();
    NextKeyword();
    if (current) ReadJournalSections();
    ReadEnd();
  }

  // A task type is one the task file describes: any other would load and then
  // fail at the mesher with a word about its configuration. An empty one (a
  // project begun without a task file) and a task file that describes none
  // decide nothing.
  void CheckTaskType(const std::string& task_type) const {
    if (!known_task_types_only_ || Trim(task_type).empty()) return;
    const std::vector<std::string> known = TaskTypeNames();
    if (known.empty()) return;
    for (const std::string& name : known)
      if (SameText(name, Trim(task_type))) return;
    std::string list;
    for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
    Fail(FormatText(kSdoUnknownTaskType, {task_type, parser_.LineNumber(), kTaskFileName, list}));
  }

  // $Layers to $FileName, and the sections that follow the file name.
  void ReadJournalSections() {
    Require("$LAYERS", "$Layers");
    ReadLayers();
    NextKeyword();
    Require("$DESCRIPTION", "$Description");
    doc_.Description = TextLines("строка описания");
    NextKeyword();
    Require("$TASKID", "$TaskId");
    {
      ValueCursor line = ValueLine({"отметка времени задачи"}).Expect(2);
      const std::int32_t time = line.Int();
      doc_.Undo.SetTaskId(MakeTimeStamp(time, line.Int()));
    }
    NextKeyword();
    Require("$UNDOLEVEL", "$UndoLevel");
    // The file holds the counter plus one (see undo_object.h); a counter of
    // 0 comes from writers that store the counter itself.
    const std::int32_t counter = ValueLine({"счётчик снимков"}).Expect(1).IntIn(0, INT32_MAX);
    doc_.Undo.SetSnapshotCount(std::max(0, counter - 1));
    doc_.Undo.UndoLevel = ValueLine({"уровень отмены"}).Expect(1).IntIn(0, INT32_MAX);
    NextKeyword();
    Require("$COMMANDLOG", "$CommandLog");
    for (std::string& line : TextLines("строка журнала команд")) doc_.Undo.CommandLog.push_back(std::move(line));
    NextKeyword();
    Require("$UNDOLOG", "$UndoLog");
    for (std::string& line : TextLines("строка журнала отмены")) doc_.Undo.UndoLog.push_back(std::move(line));
    NextKeyword();
    Require("$FILENAME", "$FileName");
    const std::string stored = RawLine({"имя файла проекта"});
    if (!stored.empty()) doc_.FileName = stored;

    // The line readers skip: empty from older writers, the first following
    // section from this program's, whose last section is then $Units.
    const std::string skipped = RawLine({"пустая строка или раздел"});
    bool units_required = false;
    if (skipped.empty()) {
      NextKeyword();
    } else {
      parser_.Split(skipped);
      keyword_ = parser_.Tokens().empty() ? std::string() : parser_.Tokens().front();
      keyword_line_ = parser_.LineNumber();
      if (!IsKeyword(keyword_)) FailAt(keyword_line_, FormatText(kSdoBadSkippedLine, {Shown(skipped)}));
      units_required = true;
    }
    // Values older layouts lose; written after everything an older reader
    // looks at, so that its files stay readable there.
    if (Take("$PHIS2")) {
      ReadSecondPotentials();
      NextKeyword();
    }
    if (Take("$VERTEXAXES")) {
      ReadVertexAxes();
      NextKeyword();
    }
    if (Take("$AREAANGLES")) {
      ReadAreaAngles();
      NextKeyword();
    }
    if (Take("$SUBLAYERS")) {
      ReadSubLayers();
      NextKeyword();
    }
    // Without it the project keeps the unit Clear gave it: the program's.
    if (Take("$UNITS")) {
      ReadUnits();
      NextKeyword();
    } else if (units_required) {
      FailAt(keyword_line_, MissingSection("$Units"));
    }
  }

  // Nothing but empty lines may follow the last section, and the file may
  // not end inside a line.
  void ReadEnd() {
    if (!keyword_.empty()) FailAt(keyword_line_, FormatText(kSdoAfterLastSection, {Shown(parser_.GetLine())}));
    while (!parser_.Eof()) {
      parser_.ReadLine();
      if (parser_.HasBadText()) FailAt(parser_.LineNumber(), FormatText(kSdoNoText, {"конец файла"}));
      if (!parser_.Tokens().empty())
        FailAt(parser_.LineNumber(), FormatText(kSdoAfterLastSection, {Shown(parser_.GetLine())}));
    }
    if (parser_.LastLineUnterminated() && !parser_.GetLine().empty()) FailAt(parser_.LineNumber(), kSdoLastLineCut);
  }

  void ReadVertices(bool keep) {
    const int n = Count(keep ? "счётчик раздела $Vertex" : "счётчик раздела $SOURCEVERTEX", 2 * layout_.vertex);
    if (keep) doc_.Vertices.SetCapacity(doc_.Vertices.Count() + n);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"вершина", k + 1}).Expect(layout_.vertex);
      VertexAttributes a;
      // Edges name vertices by number, and the writers number them in file
      // order: a line out of its place would move the edges that end there.
      const std::int32_t written = line.Int();
      if (written != k + 1) FailAt(line.Line(), FormatText(kSdoBadVertexNumber, {std::to_string(written), k + 1}));
      const long double x = line.Real(), y = line.Real(), z = line.Real();
      a.Unx = line.Real();
      a.Uty = line.Real();
      a.Fnx = line.Real();
      a.Fty = line.Real();
      if (AtLeast(5.0L)) {
        a.UnxIm = line.Real();
        a.UtyIm = line.Real();
        a.FnxIm = line.Real();
        a.FtyIm = line.Real();
      }
      a.UnxKind = line.IntIn(0, kConditionKindMax);
      a.UtyKind = line.IntIn(0, kConditionKindMax);
      a.FnxKind = line.IntIn(0, kConditionKindMax);
      a.FtyKind = line.IntIn(0, kConditionKindMax);
      if (keep) doc_.Vertices.AddVertexWithAttributes(a, x, y, z);
    }
    if (keep) file_vertices_ = n;
  }

  // The list is made only once its line has been read whole, within the
  // bounds the interval commands keep.
  void ReadIntervals(bool time) {
    const IntervalKind kind = time ? IntervalKind::Time : IntervalKind::Frequency;
    ValueCursor count_line = ValueLine({time ? "счётчик раздела $TimeIntervals" : "счётчик раздела $OmegaIntervals"});
    const int n = count_line.Expect(1).IntIn(0, INT32_MAX);
    const std::string too_many = IntervalCountRefusal(kind, n, 0);
    if (!too_many.empty()) FailAt(count_line.Line(), too_many);
    if (static_cast<std::uint64_t>(n) * 4 > parser_.RemainingBytes())
      FailAt(count_line.Line(), FormatText(kSdoCountBeyondFile, {count_line.Part(), n}));
    std::vector<IntervalData> intervals(static_cast<size_t>(n));
    if (n > 0) {
      ValueCursor line = ValueLine({time ? "интервалы времени" : "интервалы частот"}, true);
      if (static_cast<long long>(line.Count()) != 4LL * n)
        FailAt(line.Line(), FormatText(kSdoValueCount, {line.Part(), line.Count(), 4LL * n}));
      for (IntervalData& interval : intervals) {
        interval.From = line.Real();
        interval.To = line.Real();
        interval.Steps = line.IntIn(0, INT32_MAX);
        interval.OutputStep = line.IntIn(0, INT32_MAX);
        for (const auto& [name, value] : {std::pair{"SUB", interval.Steps}, std::pair{"SHOW", interval.OutputStep}}) {
          const std::string refusal = IntervalStepRefusal(name, value);
          if (!refusal.empty()) FailAt(line.Line(), refusal);
        }
      }
    }
    // The list exists whenever the section does, so a document keeps its
    // shape through a save and a load.
    time ? doc_.SetTimeIntervalCount(n) : doc_.SetOmegaIntervalCount(n);
    TIntervalList& list = time ? *doc_.TimeIntervals : *doc_.OmegaIntervals;
    for (int i = 0; i < n; ++i) list.GetItem(i) = intervals[static_cast<size_t>(i)];
  }

  std::int32_t VertexIndex(std::int32_t number, const ValueCursor& line) const {
    const long long index = static_cast<long long>(number) + vertex_offset_;
    if (number < 1 || number > file_vertices_ || index >= doc_.Vertices.Count())
      FailAt(line.Line(), FormatText(kSdoBadVertexReference, {line.Part(), number, file_vertices_}));
    return static_cast<std::int32_t>(index);
  }

  void ReadEdges(bool keep) {
    // An edge line, and in a 5.0 file six block lines of at least 18 bytes.
    const std::uint64_t min_bytes = 2 * layout_.edge + (AtLeast(5.0L) ? 6 * 18 : 0);
    const int n = Count(keep ? "счётчик раздела $Edge" : "счётчик раздела $SOURCEEDGE", min_bytes);
    if (keep) doc_.Edges.SetCapacity(doc_.Edges.Count() + n);
    for (int k = 0; k < n; ++k) ReadEdgeEntry(keep, k + 1);
    if (keep) file_edges_ = n;
  }

  void ReadEdgeEntry(bool keep, std::int32_t number) {
    ValueCursor line = ValueLine({"ребро", number});
    EdgeConditions c = DefaultEdgeConditions();
    // Not used to place the edge, but the writers number edges in file order,
    // and $VertexAxes names them by that number.
    const std::int32_t written = line.Int();
    if (written != number) FailAt(line.Line(), FormatText(kSdoBadEdgeNumber, {std::to_string(written), number}));
    const std::int32_t v1 = line.Int(), v2 = line.Int();
    c.IsBezier = line.Int() == 2 ? 1 : 0;
    line.Expect(layout_.edge + (c.IsBezier ? kBezierValues : 0));
    c.Un_s1 = line.Real();
    c.Un_s2 = line.Real();
    c.Ut_s1 = line.Real();
    c.Ut_s2 = line.Real();
    c.Phi_s1 = c.Phi_s2 = line.Real();
    c.SigmaN_s1 = line.Real();
    c.SigmaN_s2 = line.Real();
    c.SigmaT_s1 = line.Real();
    c.SigmaT_s2 = line.Real();
    c.Dn_s1 = line.Real();
    c.Dn_s2 = line.Real();
    const bool current = AtLeast(5.0L);
    if (current) {
      c.Un_s1Im = line.Real();
      c.Un_s2Im = line.Real();
      c.Ut_s1Im = line.Real();
      c.Ut_s2Im = line.Real();
      c.Phi_s1Im = c.Phi_s2Im = line.Real();
      c.SigmaN_s1Im = line.Real();
      c.SigmaN_s2Im = line.Real();
      c.SigmaT_s1Im = line.Real();
      c.SigmaT_s2Im = line.Real();
      c.Dn_s1Im = line.Real();
      c.Dn_s2Im = line.Real();
    }
    c.ContactGroup = line.Int();
    c.UnOn = line.Switch();
    c.UtOn = line.Switch();
    c.PhiKind = line.IntIn(0, kConditionKindMax);
    c.SigmaNKind = line.IntIn(0, kConditionKindMax);
    c.SigmaTKind = line.IntIn(0, kConditionKindMax);
    c.DnOn = line.Switch();
    if (current) {
      c.AcousticKind = line.IntIn(0, kConditionKindMax);
      c.HardWall = line.Boolean();
      c.Impedance_s1 = line.Real();
      c.Impedance_s2 = line.Real();
      // Replaced by the coefficient blocks below, but never anything a
      // writer could have written: -1 or the number of a record.
      for (int i = 0; i < 6 * 4; ++i) {
        const std::int32_t record = line.Int();
        if (record < -1)
          FailAt(line.Line(), FormatText(kSdoBadCoefficientNumber, {std::to_string(record)}));
      }
    }
    if (c.IsBezier) {
      c.Ctrl1X = line.Real();
      c.Ctrl1Y = line.Real();
      c.Ctrl2X = line.Real();
      c.Ctrl2Y = line.Real();
      const std::int32_t step = line.Int();
      if (step < 0 || step > 255)
        throw std::out_of_range(
            FormatText(kSdoLineFault, {line.Line(), FormatText("ApproxStep %d is out of range 0..255", {step})}));
      c.ApproxStep = static_cast<std::uint8_t>(step);
    }
    for (size_t f = 0; f < c.Functions.size(); ++f) {
      c.Functions[f] = {-1, -1, -1, -1};
      if (current) ReadCoefficientBlock(c.Functions[f], keep, number, kFunctionNames[f]);
    }
    if (!keep) return;
    UpdateEdgeConditionMask(c);
    const std::int32_t i1 = VertexIndex(v1, line), i2 = VertexIndex(v2, line);
    try {
      doc_.Edges.AddEdgeWithAttributes(i1, i2, c);
    } catch (const InternalError& e) {
      // The error passes on as it is, now with the line it came from.
      throw InternalError(FormatText(kSdoLineFault, {line.Line(), e.what()}), e.unit(), e.line());
    }
  }

  // "None_coefficients", or "Saving_coefficients" and the values of A, B, W
  // and F, one line each, one value per time interval. A record holds one
  // value per interval, so a line with more values (or, without a
  // $TimeIntervals section, with any) is a damaged file: loading it would
  // drop the values that do not fit.
  void ReadCoefficientBlock(ConditionFunction& function, bool keep, std::int32_t edge, const char* condition) {
    ValueCursor head_line = ValueLine({.number = edge, .condition = condition}).Expect(1);
    const std::string head = head_line.Text();
    if (head == "NONE_COEFFICIENTS") return;
    if (head != "SAVING_COEFFICIENTS")
      FailAt(head_line.Line(), FormatText(kSdoBadCoefficientHead, {head_line.Part(), Shown(head)}));
    const int intervals = doc_.TimeIntervalCount();
    std::array<std::int32_t, 4> numbers{};
    for (size_t k = 0; k < numbers.size(); ++k) {
      ValueCursor values =
          ValueLine({.number = edge, .condition = condition, .coefficient = kCoefficientNames[k]}).Expect(intervals);
      std::vector<long double> read(static_cast<size_t>(intervals));
      for (long double& value : read) value = values.Real();
      if (!keep) continue;
      // No bound on the values themselves: TRAC and edge copies add records
      // without one, so a project the program saved could not be read back;
      // each value stands in the file, which bounds them.
      TCoeffList& list = *doc_.Coefficients;
      std::int32_t& number = numbers[k];
      const int index = list.AddNew(intervals);
      CoeffData& record = list.GetItem(index);
      for (int i = 0; i < intervals; ++i) record.Values.GetItem(i) = read[static_cast<size_t>(i)];
      number = index;  // after the list was cleared, index and number agree
    }
    if (keep) function = {numbers[0], numbers[1], numbers[2], numbers[3]};
  }

  // The polygon around a seed point; -1, and a note naming the area, when
  // it has none of its own.
  int SeedField(const Point3& seed, const std::string& what) {
    const int field = doc_.Fields.AddFieldAtPoint(seed);
    if (field >= 0) return field;
    notes_.push_back(FormatText(kSdoSeedNote, {what, FloatToStr(seed.x), FloatToStr(seed.y), SeedFailureText(field)}));
    return -1;
  }

  void ReportNotes(std::string* message) {
    std::string text;
    for (const std::string& note : notes_) {
      LogWarning(note);
      text += (text.empty() ? "" : "\r\n") + note;
    }
    if (!text.empty() && warn_) Services().MessageBox(text, kSdoCaption, MessageButtons::Ok, MessageKind::Warning);
    if (message != nullptr) *message = text;
  }

  void ReadHoles() {
    const int n = Count("счётчик раздела $Holes", 2 * layout_.hole);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"отверстие", k + 1}).Expect(layout_.hole);
      const long double x = line.Real(), y = line.Real();
      const long double z = AtLeast(5.0L) ? line.Real() : 0;
      const int field = SeedField({x, y, z}, "отверстие " + std::to_string(k + 1));
      const int area = doc_.Areas.AddAreaPoint(true, "", x, y, z);
      if (field < 0) continue;
      Skew_field* polygon = doc_.Fields.GetItem(field);
      polygon->SetAreaIndex(area);
      polygon->SetHole(1);
    }
  }

  void ReadAreas() {
    const int n = Count("счётчик раздела $Areas", 2 * layout_.area);
    area_positions_.clear();
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"область", k + 1}).Expect(layout_.area);
      const long double x = line.Real(), y = line.Real(), z = line.Real();
      const long double max_area = AtLeast(5.0L) ? line.Real() : 0;
      std::array<std::int32_t, 6> flags{};
      for (std::int32_t& flag : flags) flag = line.Int();
      std::int32_t color = kOldAreaColor;
      std::string name = "Area " + std::to_string(doc_.Areas.Count());
      std::string material = kNoMaterialName;
      if (AtLeast(4.0L)) {
        color = line.Int();
        name = line.Text();
        material = line.Text();
        if (material.empty()) material = kNoMaterialName;
      }
      const int field = SeedField({x, y, z}, "область \"" + name + "\"");
      const int index =
          doc_.Areas.AddAreaPointEx(x, y, z, 0, flags, false, max_area, name, -1, kNewAreaColor);
      if (field >= 0) {
        Skew_field* polygon = doc_.Fields.GetItem(field);
        polygon->SetAreaIndex(index);
        polygon->SetHole(0);
        polygon->SetColor(color);
      }
      SubAreaPoint& area = doc_.Areas.GetItem(index);
      area.Name = TruncateCharacters(name, kAreaNameLimit);
      area.MaterialName = material;
      area.Material = DefaultMaterialRecord();
      area.Material.Name = TruncateCharacters(material, kSdoMaterialNameLimit);
      area.Color = color;
      area_positions_.push_back(index);
    }
  }

  void ReadLayers() {
    const int n = Count("счётчик раздела $Layers", 1);
    doc_.Layers.Clear();
    if (n == 0) return;
    ValueCursor line = ValueLine({"толщины слоёв"}, true).Expect(n);
    for (int i = 0; i < n; ++i) doc_.Layers.Add(line.Real());
  }

  void ReadVertexAxes() {
    const int n = Count("счётчик раздела $VertexAxes", 10);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"ось вершины", k + 1}).Expect(5);
      VertexData* vertex = doc_.Vertices.GetItem(VertexIndex(line.Int(), line));
      const std::int32_t position = line.Int();
      const long double x = line.Real(), y = line.Real();
      const std::int32_t number = line.Int();  // 0: tied to no edge
      if (number < 0 || number > file_edges_)
        FailAt(line.Line(), FormatText(kSdoBadLinkedEdge, {std::to_string(number), file_edges_}));
      const long long edge = static_cast<long long>(number) + edge_offset_;
      if (vertex == nullptr) continue;
      vertex->Attributes.NormalPosition = position;
      vertex->Attributes.NormalX = x;
      vertex->Attributes.NormalY = y;
      vertex->NormalEdge = edge > 0 && edge < doc_.Edges.Count() ? static_cast<std::int32_t>(edge) : 0;
    }
  }

  void ReadAreaAngles() {
    const int n = Count("счётчик раздела $AreaAngles", 4);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"угол области", k + 1}).Expect(2);
      const std::int32_t position = line.IntIn(1, static_cast<std::int32_t>(area_positions_.size()));
      doc_.Areas.GetItem(area_positions_[static_cast<size_t>(position - 1)]).RotationAngle = line.Real();
    }
  }

  void ReadSubLayers() {
    const int n = Count("счётчик раздела $SubLayers", 1);
    if (n == 0) return;
    ValueCursor line = ValueLine({"подслои"}).Expect(n);
    for (int i = 0; i < n; ++i) {
      const std::int32_t sub_layers = line.IntIn(0, INT32_MAX);
      if (TMV_Layer* layer = doc_.Layers.GetLayer(i)) layer->SubLayers = sub_layers;
    }
  }

  // The edge lines gave both ends the first end's potential; the edges
  // listed here have another at the second end.
  void ReadSecondPotentials() {
    const int n = Count("счётчик раздела $PhiS2", 6);
    std::vector<bool> listed(static_cast<size_t>(file_edges_) + 1, false);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine({"потенциал второго конца", k + 1}).Expect(3);
      const std::int32_t number = line.Int();
      if (number < 1 || number > file_edges_)
        FailAt(line.Line(), FormatText(kSdoBadEdgeReference, {std::to_string(number), file_edges_}));
      if (listed[static_cast<size_t>(number)])
        FailAt(line.Line(), FormatText(kSdoRepeatedEdge, {std::to_string(number)}));
      listed[static_cast<size_t>(number)] = true;
      const long double phi = line.Real(), phi_im = line.Real();
      if (EdgeData* edge = doc_.Edges.GetItem(static_cast<int>(number + edge_offset_))) {
        edge->Conditions.Phi_s2 = phi;
        edge->Conditions.Phi_s2Im = phi_im;
      }
    }
  }

  // A unit the program does not know would scale the model by a guess.
  void ReadUnits() {
    ValueCursor line = ValueLine({"единица длины"}).Expect(1);
    const std::string unit = line.Text();
    if (!doc_.SetLengthUnit(LengthUnitOfName(unit))) FailAt(line.Line(), FormatText(kSdoUnknownUnit, {Shown(unit)}));
  }

  Object_2D& doc_;
  bool warn_;
  bool known_task_types_only_;
  StringParser parser_;
  long double version_ = 0;
  LineLayout layout_ = kLayout50;
  std::string keyword_;
  long keyword_line_ = 0;  // the line of keyword_ (one past the last at the end)
  long long vertex_offset_ = 0;
  long long edge_offset_ = 0;
  int file_vertices_ = 0;
  int file_edges_ = 0;
  std::vector<int> area_positions_;  // area list index of each $Areas line
  std::vector<std::string> notes_;    // areas kept without a polygon
};

}  // namespace

bool Object_2D::LoadFromFile(const std::string& file_name, bool warn, std::string* message,
                             bool known_task_types_only) {
  SdoReader reader(*this, warn, known_task_types_only);
  return reader.Read(file_name, message);
}

}  // namespace morvis
