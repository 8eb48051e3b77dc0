// Object_2D::LoadFromFile: reads a .sdo project file (versions 3.3, 4.0, 5.0)
// into the document.
//
// The file is a header line, a version line and keyword sections tried in a
// fixed order, each at most once; a keyword that does not match the section
// tried is tried against the next. Values are taken token by token (quote
// mode 2: area and material names are double-quoted); a missing token reads
// as empty text and 0, and a token that is not wholly a number as its longest
// leading number. Whole-text lines (task type, description, logs, file name)
// are read as lines, never split, so a "{" in them cannot open a comment.
//
// What a damaged file cannot do: make a counted section allocate or loop past
// the end of the file (a count beyond the bytes left, or a section cut short,
// is a corrupt file), or make an edge name a vertex that the file does not
// have. Files of versions below 5.0 are read in the layouts their writers
// write (no imaginary parts, acoustic values or functions; no maximum
// triangle area; areas without colour and names before 4.0).
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/document/model_units.h"
#include "kernel/document/object_2d.h"
#include "kernel/document/sdo_format.h"
#include "kernel/document/string_parser.h"
#include "kernel/lists/material_record.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

inline constexpr std::int32_t kOldAreaColor = 16711680;  // pure blue, for files before 4.0
inline constexpr std::int32_t kNewAreaColor = 8421504;

struct LoadFailure {
  std::string message;
};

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

// The values of one line, handed out in order.
class ValueCursor {
 public:
  explicit ValueCursor(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

  int Count() const { return static_cast<int>(tokens_.size()); }
  AbstractData Next() {
    AbstractData value;
    ParseValue(value, next_ < tokens_.size() ? std::string_view(tokens_[next_]) : std::string_view());
    ++next_;
    return value;
  }
  long double Real() { return Next().RealValue; }
  std::int32_t Int() { return Next().IntValue; }
  std::uint8_t Switch() { return Int() != 0 ? 1 : 0; }
  std::uint8_t Boolean() {
    const AbstractData value = Next();
    return (value.IsBoolean ? value.BoolValue : value.IntValue != 0) ? 1 : 0;
  }
  /// The token as it stands (a quoted name keeps a leading apostrophe).
  std::string Text() {
    const size_t i = next_++;
    return i < tokens_.size() ? tokens_[i] : std::string();
  }

 private:
  std::vector<std::string> tokens_;
  size_t next_ = 0;
};

class SdoReader {
 public:
  SdoReader(Object_2D& document, bool warn) : doc_(document), warn_(warn) {}

  bool Read(const std::string& file_name, std::string* message) {
    try {
      ReadFile(file_name);
      parser_.Done();
      return true;
    } catch (const LoadFailure& failure) {
      parser_.Done();
      if (warn_) Services().MessageBox(failure.message, kSdoCaption, MessageButtons::Ok, MessageKind::Error);
      if (message != nullptr) *message = failure.message;
      return false;
    }
  }

 private:
  [[noreturn]] static void Fail(const std::string& text) { throw LoadFailure{text}; }

  bool AtLeast(long double version) const { return version_ + 1e-6L >= version; }

  void NextKeyword() {
    keyword_.clear();
    if (parser_.Eof()) return;
    parser_.ReadLine();
    if (!parser_.Tokens().empty()) keyword_ = parser_.Tokens().front();
  }

  // The next line split into values; a section cut short is a corrupt file.
  ValueCursor ValueLine(bool split_glued = false) {
    if (parser_.Eof()) Fail(kSdoCorruptMessage);
    parser_.ReadLine();
    return ValueCursor(split_glued ? SplitGluedValues(parser_.Tokens()) : parser_.Tokens());
  }

  // A count line. No section can hold more lines than the bytes left.
  int Count() {
    const std::int32_t n = ValueLine().Int();
    if (n < 0 || static_cast<std::uint64_t>(n) > parser_.RemainingBytes()) Fail(kSdoCorruptMessage);
    return n;
  }

  // Lines of whole text up to an empty line, a line beginning with "$" or
  // the end of the file (that line is consumed).
  std::vector<std::string> TextLines() {
    std::vector<std::string> lines;
    while (!parser_.Eof()) {
      const std::string line = parser_.ReadRawLine();
      if (line.empty() || line.front() == '$') break;
      lines.push_back(DecodeTextLine(line));
    }
    return lines;
  }

  void ReadFile(const std::string& file_name) {
    doc_.Clear();
    parser_.Init(file_name, StringParser::kDoubleQuotes);
    if (parser_.Eof()) Fail(kSdoCorruptMessage);
    if (parser_.ReadRawLine() != kSdoHeader) Fail(kSdoCorruptMessage);

    parser_.ReadLine();
    AbstractData version;
    parser_.NextValue(version);
    version_ = version.RealValue;
    doc_.Version = version_;
    if (3.3L - version_ > 0.01L) Fail(FormatText(kSdoOutdatedMessage, {version.Text}));

    doc_.FileName = file_name;
    NextKeyword();
    if (keyword_ == "$TASKTYPE") {
      doc_.TaskType = parser_.ReadRawLine();
      NextKeyword();
    }
    if (keyword_ == "$SOURCEMODE") {
      parser_.ReadLine();
      NextKeyword();
    }
    if (keyword_ == "$LAYERMODE") {
      parser_.ReadLine();
      const std::string mode = parser_.Tokens().empty() ? std::string() : parser_.Tokens().front();
      doc_.SetTaskClass(mode == "LAYERS" ? kLayersTask : mode == "3D" ? k3DTask : kPlaneTask);
      NextKeyword();
      doc_.Clear();  // the placeholders follow the class
    }
    if (keyword_ != "$VERTEX") Fail(kSdoNoVertexMessage);
    vertex_offset_ = doc_.Vertices.Count() - 1;
    edge_offset_ = doc_.Edges.Count() - 1;
    ReadVertices(true);
    NextKeyword();
    if (keyword_ == "$SOURCEVERTEX") {
      ReadVertices(false);
      NextKeyword();
    }
    if (keyword_ == "$TIMEINTERVALS") {
      ReadIntervals(true);
      NextKeyword();
    }
    if (keyword_ == "$OMEGAINTERVALS") {
      ReadIntervals(false);
      NextKeyword();
    }
    if (keyword_ != "$EDGE") Fail(kSdoNoEdgeMessage);
    doc_.Coefficients->Clear();
    ReadEdges(true);
    NextKeyword();
    if (keyword_ == "$SOURCEEDGE") {
      ReadEdges(false);
      NextKeyword();
    }
    if (keyword_ == "$HOLES") {
      ReadHoles();
      NextKeyword();
    }
    if (keyword_ == "$AREAS") {
      ReadAreas();
      NextKeyword();
    }
    if (keyword_ == "$LAYERS") {
      ReadLayers();
      NextKeyword();
    }
    if (keyword_ == "$DESCRIPTION") {
      doc_.Description = TextLines();
      NextKeyword();
    }
    if (keyword_ == "$TASKID") {
      ValueCursor line = ValueLine();
      const std::int32_t time = line.Int();
      doc_.Undo.SetTaskId(MakeTimeStamp(time, line.Int()));
      NextKeyword();
    }
    if (keyword_ == "$UNDOLEVEL") {
      // The file holds the counter plus one (see undo_object.h).
      doc_.Undo.SetSnapshotCount(std::max(0, ValueLine().Int() - 1));
      doc_.Undo.UndoLevel = std::max(0, ValueLine().Int());
      NextKeyword();
    }
    if (keyword_ == "$COMMANDLOG") {
      for (std::string& line : TextLines()) doc_.Undo.CommandLog.push_back(std::move(line));
      NextKeyword();
    }
    if (keyword_ == "$UNDOLOG") {
      for (std::string& line : TextLines()) doc_.Undo.UndoLog.push_back(std::move(line));
      NextKeyword();
    }
    if (keyword_ == "$FILENAME") {
      const std::string stored = parser_.ReadRawLine();
      parser_.ReadRawLine();
      if (!stored.empty()) doc_.FileName = stored;
      NextKeyword();
    }
    // Values older layouts lose; written after everything an older reader
    // looks at, so that its files stay readable there.
    if (keyword_ == "$VERTEXAXES") {
      ReadVertexAxes();
      NextKeyword();
    }
    if (keyword_ == "$AREAANGLES") {
      ReadAreaAngles();
      NextKeyword();
    }
    if (keyword_ == "$SUBLAYERS") {
      ReadSubLayers();
      NextKeyword();
    }
    // Without it the project keeps the unit Clear gave it: the program's.
    if (keyword_ == "$UNITS") ReadUnits();
  }

  void ReadVertices(bool keep) {
    const int n = Count();
    if (keep) doc_.Vertices.SetCapacity(doc_.Vertices.Count() + n);
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine();
      VertexAttributes a;
      line.Int();  // the vertex number: its place in the file says the same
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
      a.UnxKind = line.Int();
      a.UtyKind = line.Int();
      a.FnxKind = line.Int();
      a.FtyKind = line.Int();
      if (keep) doc_.Vertices.AddVertexWithAttributes(a, x, y, z);
    }
    if (keep) file_vertices_ = n;
  }

  void ReadIntervals(bool time) {
    const int n = Count();
    // The list exists whenever the section does, so a document keeps its
    // shape through a save and a load.
    time ? doc_.SetTimeIntervalCount(n) : doc_.SetOmegaIntervalCount(n);
    if (n == 0) return;
    ValueCursor line = ValueLine(true);
    if (line.Count() < 4 * n) Fail(kSdoCorruptMessage);
    TIntervalList& list = time ? *doc_.TimeIntervals : *doc_.OmegaIntervals;
    for (int i = 0; i < n; ++i) {
      IntervalData& interval = list.GetItem(i);
      interval.From = line.Real();
      interval.To = line.Real();
      interval.Steps = line.Int();
      interval.OutputStep = line.Int();
    }
  }

  std::int32_t VertexIndex(std::int32_t number) const {
    const long long index = static_cast<long long>(number) + vertex_offset_;
    if (number < 1 || number > file_vertices_ || index >= doc_.Vertices.Count()) Fail(kSdoCorruptMessage);
    return static_cast<std::int32_t>(index);
  }

  void ReadEdges(bool keep) {
    const int n = Count();
    if (keep) doc_.Edges.SetCapacity(doc_.Edges.Count() + n);
    for (int k = 0; k < n; ++k) ReadEdgeEntry(keep);
  }

  void ReadEdgeEntry(bool keep) {
    ValueCursor line = ValueLine();
    EdgeConditions c = DefaultEdgeConditions();
    line.Int();  // the edge number
    const std::int32_t v1 = line.Int(), v2 = line.Int();
    c.IsBezier = line.Int() == 2 ? 1 : 0;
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
    c.PhiKind = line.Int();
    c.SigmaNKind = line.Int();
    c.SigmaTKind = line.Int();
    c.DnOn = line.Switch();
    if (current) {
      c.AcousticKind = line.Int();
      c.HardWall = line.Boolean();
      c.Impedance_s1 = line.Real();
      c.Impedance_s2 = line.Real();
      for (int i = 0; i < 6 * 4; ++i) line.Int();  // replaced by the coefficient blocks below
    }
    if (c.IsBezier) {
      c.Ctrl1X = line.Real();
      c.Ctrl1Y = line.Real();
      c.Ctrl2X = line.Real();
      c.Ctrl2Y = line.Real();
      const std::int32_t step = line.Int();
      if (step < 0 || step > 255) throw std::out_of_range(FormatText("ApproxStep %d is out of range 0..255", {step}));
      c.ApproxStep = static_cast<std::uint8_t>(step);
    }
    for (ConditionFunction& function : c.Functions) {
      function = {-1, -1, -1, -1};
      if (current) ReadCoefficientBlock(function, keep);
    }
    if (!keep) return;
    UpdateEdgeConditionMask(c);
    doc_.Edges.AddEdgeWithAttributes(VertexIndex(v1), VertexIndex(v2), c);
  }

  // "None_coefficients", or "Saving_coefficients" and the values of A, B, W
  // and F, one line each, one value per time interval.
  void ReadCoefficientBlock(ConditionFunction& function, bool keep) {
    ValueCursor head = ValueLine();
    if (head.Text() != "SAVING_COEFFICIENTS") return;
    std::array<std::int32_t, 4> numbers{};
    for (std::int32_t& number : numbers) {
      ValueCursor values = ValueLine();
      if (!keep) continue;
      TCoeffList& list = *doc_.Coefficients;
      const int index = list.AddNew(doc_.TimeIntervalCount());
      CoeffData& record = list.GetItem(index);
      for (int i = 0; i < record.Values.Count(); ++i) record.Values.GetItem(i) = values.Real();
      number = index;  // after the list was cleared, index and number agree
    }
    if (keep) function = {numbers[0], numbers[1], numbers[2], numbers[3]};
  }

  void ReadHoles() {
    const int n = Count();
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine();
      const long double x = line.Real(), y = line.Real(), z = line.Real();
      const int field = doc_.Fields.AddFieldAtPoint({x, y, z});
      if (field < 0) continue;  // not inside a closed contour: dropped
      const int area = doc_.Areas.AddAreaPoint(true, "", x, y, z);
      Skew_field* polygon = doc_.Fields.GetItem(field);
      polygon->SetAreaIndex(area);
      polygon->SetHole(1);
    }
  }

  void ReadAreas() {
    const int n = Count();
    area_positions_.clear();
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine();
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
      const int field = doc_.Fields.AddFieldAtPoint({x, y, z});
      if (field < 0) {
        area_positions_.push_back(-1);
        continue;
      }
      const int index =
          doc_.Areas.AddAreaPointEx(x, y, z, 0, flags, false, max_area, name, -1, kNewAreaColor);
      Skew_field* polygon = doc_.Fields.GetItem(field);
      polygon->SetAreaIndex(index);
      polygon->SetHole(0);
      polygon->SetColor(color);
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
    const int n = Count();
    doc_.Layers.Clear();
    if (n == 0) return;
    ValueCursor line = ValueLine(true);
    if (line.Count() < n) Fail(kSdoCorruptMessage);
    for (int i = 0; i < n; ++i) doc_.Layers.Add(line.Real());
  }

  void ReadVertexAxes() {
    const int n = Count();
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine();
      VertexData* vertex = doc_.Vertices.GetItem(VertexIndex(line.Int()));
      if (vertex == nullptr) continue;
      vertex->Attributes.NormalPosition = line.Int();
      vertex->Attributes.NormalX = line.Real();
      vertex->Attributes.NormalY = line.Real();
      const long long edge = static_cast<long long>(line.Int()) + edge_offset_;
      vertex->NormalEdge = edge > 0 && edge < doc_.Edges.Count() ? static_cast<std::int32_t>(edge) : 0;
    }
  }

  void ReadAreaAngles() {
    const int n = Count();
    for (int k = 0; k < n; ++k) {
      ValueCursor line = ValueLine();
      const std::int32_t position = line.Int();
      const long double angle = line.Real();
      if (position < 1 || position > static_cast<std::int32_t>(area_positions_.size())) Fail(kSdoCorruptMessage);
      const int index = area_positions_[static_cast<size_t>(position - 1)];
      if (index >= 0) doc_.Areas.GetItem(index).RotationAngle = angle;
    }
  }

  void ReadSubLayers() {
    const int n = Count();
    if (n == 0) return;
    ValueCursor line = ValueLine();
    if (line.Count() < n) Fail(kSdoCorruptMessage);
    for (int i = 0; i < n; ++i) {
      const std::int32_t sub_layers = line.Int();
      if (TMV_Layer* layer = doc_.Layers.GetLayer(i)) layer->SubLayers = std::max(0, sub_layers);
    }
  }

  // A unit the program does not know would scale the model by a guess.
  void ReadUnits() {
    ValueCursor line = ValueLine();
    if (line.Count() < 1 || !doc_.SetLengthUnit(LengthUnitOfName(line.Next().Text))) Fail(kSdoCorruptMessage);
  }

  Object_2D& doc_;
  bool warn_;
  StringParser parser_;
  long double version_ = 0;
  std::string keyword_;
  long long vertex_offset_ = 0;
  long long edge_offset_ = 0;
  int file_vertices_ = 0;
  std::vector<int> area_positions_;  // area list index of each $Areas line, -1 when dropped
};

}  // namespace

bool Object_2D::LoadFromFile(const std::string& file_name, bool warn, std::string* message) {
  SdoReader reader(*this, warn);
  return reader.Read(file_name, message);
}

}  // namespace morvis
