#include "kernel/document/project/sdo_writer.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/document/project/area_seeds.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/format/sdo_format.h"
#include "kernel/services/user_services.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/exchange_numbers.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/write_failure.h"

namespace morvis {
namespace {

// A value the file cannot hold (an infinity, a NaN): no file is better than
// one that reads back different.
class UnwritableValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string SdoReal(long double value) {
  if (!std::isfinite(value)) throw UnwritableValue(FormatText(kSdoUnwritableValue, {FloatToStr(value)}));
  return FormatSdoReal(value);
}

// Text of one file, line by line; every value is followed by a blank unless
// the layout says otherwise.
class SdoText {
 public:
  SdoText& Real(long double value) { return Raw(SdoReal(value) + " "); }
  SdoText& RealLast(long double value) { return Raw(SdoReal(value)); }
  SdoText& Int(long long value) { return Raw(std::to_string(value) + " "); }
  SdoText& IntLast(long long value) { return Raw(std::to_string(value)); }
  SdoText& Switch(bool on) { return Raw(on ? "1 " : "0 "); }
  SdoText& Raw(const std::string& text) {
    text_ += text;
    return *this;
  }
  SdoText& EndLine() { return Raw("\r\n"); }
  SdoText& Line(const std::string& text) { return Raw(text).EndLine(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A text that must stay on its line (names, task type, file name).
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// Quoted names cannot hold a double quote: the reader would end the name there.
std::string Quoted(const std::string& name) {
  std::string text = OneLine(name);
  for (char& c : text)
    if (c == '"') c = '\'';
  return "\"" + text + "\"";
}

class SdoComposer {
 public:
  SdoComposer(const Object_2D& document, SdoVersion version) : doc_(document), version_(version) {
    // PLANE and LAYERS documents keep a placeholder at index 0, which is not
    // written; a 3D document has none.
    first_ = document.GetTaskClass() == k3DTask ? 0 : 1;
    NumberEdges();
  }

  std::string Compose(const std::string& stored_file_name) {
    out_.Line(kSdoHeader);
    out_.Line(version_ == SdoVersion::k50 ? "5.0" : version_ == SdoVersion::k40 ? "4.0" : "3.3");
    const bool current = version_ == SdoVersion::k50;
    if (current) {
      out_.Line("$TaskType").Line(OneLine(doc_.TaskType));
      const std::uint8_t task_class = doc_.GetTaskClass();
      out_.Line("$LayerMode").Line(task_class == kLayersTask ? "LAYERS" : task_class == k3DTask ? "3D" : "PLANE");
    }
    WriteVertices();
    if (current) {
      if (doc_.TimeIntervals) WriteIntervals("$TimeIntervals", *doc_.TimeIntervals);
      if (doc_.OmegaIntervals) WriteIntervals("$OmegaIntervals", *doc_.OmegaIntervals);
    }
    WriteEdges();
    WriteHoles();
    WriteAreas();
    if (!current) return out_.Text();
    WriteLayers();
    WriteTextSection("$Description", doc_.Description);
    out_.Line("$TaskId").Int(doc_.Undo.TaskId.Time).IntLast(doc_.Undo.TaskId.Date).EndLine();
    // The counter plus one: the loader takes one off (undo_object.h).
    out_.Line("$UndoLevel").Line(std::to_string(doc_.Undo.SnapshotCount + 1)).Line(std::to_string(doc_.Undo.UndoLevel));
    WriteTextSection("$CommandLog", doc_.Undo.CommandLog);
    WriteTextSection("$UndoLog", doc_.Undo.UndoLog);
    // The line after the name, which readers skip unread, starts the sections
    // that follow; $Units, always written, ends them (sdo_format.h).
    out_.Line("$FileName").Line(OneLine(stored_file_name));
    WriteSecondPotentials();
    WriteVertexAxes();
    WriteAreaAngles();
    WriteSubLayers();
    WriteUnits();
    return out_.Text();
  }

 private:
  // Written edge numbers (1-based, in list order); an empty item is left out.
  void NumberEdges() {
    edge_numbers_.assign(static_cast<size_t>(doc_.Edges.Count()), 0);
    int number = 0;
    for (int i = first_; i < doc_.Edges.Count(); ++i)
      if (doc_.Edges.GetItem(i) != nullptr) edge_numbers_[static_cast<size_t>(i)] = ++number;
    edge_count_ = number;
  }

  std::int32_t VertexNumber(std::int32_t index) const { return index - first_ + 1; }

  void WriteVertices() {
    out_.Line("$Vertex").Line(std::to_string(doc_.Vertices.Count() - first_));
    const VertexData empty;
    for (int i = first_; i < doc_.Vertices.Count(); ++i) {
      const VertexData* item = doc_.Vertices.GetItem(i);
      const VertexData& v = item != nullptr ? *item : empty;  // an empty item keeps its number
      const VertexAttributes& a = v.Attributes;
      out_.Int(VertexNumber(i)).Real(v.X).Real(v.Y).Real(v.Z);
      out_.Real(a.Unx).Real(a.Uty).Real(a.Fnx).Real(a.Fty);
      if (version_ == SdoVersion::k50) out_.Real(a.UnxIm).Real(a.UtyIm).Real(a.FnxIm).Real(a.FtyIm);
      out_.Int(a.UnxKind).Int(a.UtyKind).Int(a.FnxKind).IntLast(a.FtyKind).EndLine();
    }
  }

  void WriteIntervals(const char* keyword, const TIntervalList& list) {
    out_.Line(keyword).Line(std::to_string(list.Count()));
    if (list.Count() == 0) return;
    for (int i = 0; i < list.Count(); ++i) {
      const IntervalData& interval = list.GetItem(i);
      out_.Real(interval.From).Real(interval.To).Int(interval.Steps).IntLast(interval.OutputStep);
    }
    out_.EndLine();
  }

  // The four records of a function, when all of them can be found: a
  // function missing one has nothing to save and is written as none rather
  // than failing the whole save.
  using Records = std::array<const CoeffData*, 4>;
  std::optional<Records> SavedRecords(const ConditionFunction& f) const {
    const TCoeffList* list = doc_.Coefficients.get();
    if (f.A == -1 || list == nullptr) return std::nullopt;
    const Records records = {list->FindByNumber(f.A), list->FindByNumber(f.B), list->FindByNumber(f.W),
                             list->FindByNumber(f.F)};
    for (const CoeffData* record : records)
      if (record == nullptr) return std::nullopt;
    return records;
  }

  void WriteEdges() {
    const bool current = version_ == SdoVersion::k50;
    out_.Line("$Edge").Line(std::to_string(edge_count_));
    for (int i = first_; i < doc_.Edges.Count(); ++i) {
      const EdgeData* edge = doc_.Edges.GetItem(i);
      if (edge == nullptr) continue;
      const EdgeConditions& c = edge->Conditions;
      std::array<std::optional<Records>, kEdgeConditionCount> saved;
      for (size_t f = 0; f < saved.size(); ++f) saved[f] = SavedRecords(c.Functions[f]);
      out_.Int(edge_numbers_[static_cast<size_t>(i)]).Int(VertexNumber(edge->V1)).Int(VertexNumber(edge->V2));
      out_.Raw(c.IsBezier ? "2 " : "0 ");
      // One potential per edge: the second end's, where it differs, goes
      // into $PhiS2.
      out_.Real(c.Un_s1).Real(c.Un_s2).Real(c.Ut_s1).Real(c.Ut_s2).Real(c.Phi_s1);
      out_.Real(c.SigmaN_s1).Real(c.SigmaN_s2).Real(c.SigmaT_s1).Real(c.SigmaT_s2).Real(c.Dn_s1).Real(c.Dn_s2);
      if (current) {
        out_.Real(c.Un_s1Im).Real(c.Un_s2Im).Real(c.Ut_s1Im).Real(c.Ut_s2Im).Real(c.Phi_s1Im);
        out_.Real(c.SigmaN_s1Im).Real(c.SigmaN_s2Im).Real(c.SigmaT_s1Im).Real(c.SigmaT_s2Im);
        out_.Real(c.Dn_s1Im).Real(c.Dn_s2Im);
      }
      out_.Int(c.ContactGroup).Switch(c.UnOn).Switch(c.UtOn).Int(c.PhiKind).Int(c.SigmaNKind).Int(c.SigmaTKind);
      out_.Switch(c.DnOn);
      if (current) {
        out_.Int(c.AcousticKind).Raw(c.HardWall ? "TRUE " : "FALSE ").Real(c.Impedance_s1).Real(c.Impedance_s2);
        // The numbers a reader gives the records it makes of the blocks
        // below: one after another, A, B, W, F, in the order they are
        // written. The document's own may have gaps or another order (TRAC
        // makes F before W); written as they are, a file saved again after a
        // load would differ from itself.
        for (const std::optional<Records>& records : saved)
          for (int k = 0; k < 4; ++k) out_.Int(records ? next_record_++ : -1);
      }
      if (c.IsBezier) out_.Real(c.Ctrl1X).Real(c.Ctrl1Y).Real(c.Ctrl2X).Real(c.Ctrl2Y).IntLast(c.ApproxStep);
      out_.EndLine();
      if (current)
        for (const std::optional<Records>& records : saved) WriteCoefficientBlock(records);
    }
  }

  void WriteCoefficientBlock(const std::optional<Records>& records) {
    if (!records) {
      out_.Line("None_coefficients");
      return;
    }
    out_.Line("Saving_coefficients");
    for (const CoeffData* record : *records) {
      for (int i = 0; i < record->Values.Count(); ++i) out_.Real(record->Values.GetItem(i));
      out_.EndLine();
    }
  }

  void WriteHoles() {
    int count = 0;
    for (int i = first_; i < doc_.Areas.Count(); ++i)
      if (doc_.Areas.GetItem(i).IsHole) ++count;
    out_.Line("$Holes").Line(std::to_string(count));
    for (int i = first_; i < doc_.Areas.Count(); ++i) {
      const SubAreaPoint& hole = doc_.Areas.GetItem(i);
      if (!hole.IsHole) continue;
      if (version_ == SdoVersion::k50)
        out_.Real(hole.X).Real(hole.Y).RealLast(hole.Z).EndLine();
      else
        out_.Real(hole.X).RealLast(hole.Y).EndLine();
    }
  }

  void WriteAreas() {
    int count = 0;
    for (int i = first_; i < doc_.Areas.Count(); ++i)
      if (!doc_.Areas.GetItem(i).IsHole) ++count;
    out_.Line("$Areas").Line(std::to_string(count));
    for (int i = first_; i < doc_.Areas.Count(); ++i) {
      const SubAreaPoint& area = doc_.Areas.GetItem(i);
      if (area.IsHole) continue;
      out_.Real(area.X).Real(area.Y).Real(area.Z);
      if (version_ == SdoVersion::k50) out_.Real(area.MaxTriangleArea);
      for (std::int32_t flag : area.DofFlags) out_.Int(flag);
      if (version_ != SdoVersion::k33)
        out_.IntLast(area.Color).Raw(" ").Raw(Quoted(area.Name)).Raw(" ").Raw(Quoted(area.MaterialName));
      out_.EndLine();
    }
  }

  void WriteLayers() {
    out_.Line("$Layers").Line(std::to_string(doc_.Layers.Count()));
    if (doc_.Layers.Count() == 0) return;
    for (int i = 0; i < doc_.Layers.Count(); ++i) out_.RealLast(doc_.Layers.GetLayer(i)->Thickness);
    out_.EndLine();
  }

  void WriteTextSection(const char* keyword, const std::vector<std::string>& lines) {
    out_.Line(keyword);
    for (const std::string& line : lines) out_.Line(EncodeTextLine(line));
    out_.EndLine();
  }

  void WriteVertexAxes() {
    std::vector<int> with_axes;
    for (int i = first_; i < doc_.Vertices.Count(); ++i) {
      const VertexData* v = doc_.Vertices.GetItem(i);
      if (v == nullptr) continue;
      const VertexAttributes& a = v->Attributes;
      if (a.NormalPosition != 0 || a.NormalX != 0 || a.NormalY != 0 || v->NormalEdge != 0) with_axes.push_back(i);
    }
    if (with_axes.empty()) return;
    out_.Line("$VertexAxes").Line(std::to_string(with_axes.size()));
    for (int i : with_axes) {
      const VertexData& v = *doc_.Vertices.GetItem(i);
      const bool linked = v.NormalEdge >= 0 && v.NormalEdge < static_cast<std::int32_t>(edge_numbers_.size());
      out_.Int(VertexNumber(i)).Int(v.Attributes.NormalPosition).Real(v.Attributes.NormalX).Real(v.Attributes.NormalY);
      out_.IntLast(linked ? edge_numbers_[static_cast<size_t>(v.NormalEdge)] : 0).EndLine();
    }
  }

  void WriteAreaAngles() {
    std::vector<std::pair<int, long double>> angles;  // position in $Areas, angle
    int position = 0;
    for (int i = first_; i < doc_.Areas.Count(); ++i) {
      const SubAreaPoint& area = doc_.Areas.GetItem(i);
      if (area.IsHole) continue;
      ++position;
      if (area.RotationAngle != 0) angles.emplace_back(position, area.RotationAngle);
    }
    if (angles.empty()) return;
    out_.Line("$AreaAngles").Line(std::to_string(angles.size()));
    for (const auto& [at, angle] : angles) out_.Int(at).RealLast(angle).EndLine();
  }

  void WriteSubLayers() {
    bool any = false;
    for (int i = 0; i < doc_.Layers.Count(); ++i) any = any || doc_.Layers.GetLayer(i)->SubLayers != 0;
    if (!any) return;
    out_.Line("$SubLayers").Line(std::to_string(doc_.Layers.Count()));
    for (int i = 0; i < doc_.Layers.Count(); ++i) {
      const std::int32_t n = doc_.Layers.GetLayer(i)->SubLayers;
      i + 1 < doc_.Layers.Count() ? out_.Int(n) : out_.IntLast(n);
    }
    out_.EndLine();
  }

  // The second end's potential of every edge where it differs from the
  // first end's, which is all an edge line holds. Compared as the file
  // writes them, so that a file read and saved again lists the same edges.
  void WriteSecondPotentials() {
    std::vector<int> differing;
    for (int i = first_; i < doc_.Edges.Count(); ++i) {
      const EdgeData* edge = doc_.Edges.GetItem(i);
      if (edge == nullptr) continue;
      const EdgeConditions& c = edge->Conditions;
      if (SdoReal(c.Phi_s2) != SdoReal(c.Phi_s1) || SdoReal(c.Phi_s2Im) != SdoReal(c.Phi_s1Im))
        differing.push_back(i);
    }
    if (differing.empty()) return;
    out_.Line("$PhiS2").Line(std::to_string(differing.size()));
    for (int i : differing) {
      const EdgeConditions& c = doc_.Edges.GetItem(i)->Conditions;
      out_.Int(edge_numbers_[static_cast<size_t>(i)]).Real(c.Phi_s2).RealLast(c.Phi_s2Im).EndLine();
    }
  }

  // Always written: a file without it is read in the program's current unit.
  void WriteUnits() { out_.Line("$Units").Line(LengthUnitName(doc_.GetLengthUnit())); }

  const Object_2D& doc_;
  SdoVersion version_;
  int first_ = 1;
  std::vector<int> edge_numbers_;
  int edge_count_ = 0;
  std::int32_t next_record_ = 0;  // the next coefficient record number written
  SdoText out_;
};

bool Refuse(const std::string& text, std::string* reason) {
  Services().MessageBox(text, kSdoCaption, MessageButtons::Ok, MessageKind::Error);
  if (reason != nullptr) *reason = text;
  return false;
}

}  // namespace

std::string FormatSdoText(const Object_2D& document, SdoVersion version, const std::string& stored_file_name) {
  return SdoComposer(document, version).Compose(stored_file_name);
}

std::string SdoFileBytes(const std::string& utf8_text) {
  size_t lost = 0;
  std::string bytes = Utf8ToCp1251(utf8_text, &lost);
  if (lost == 0) return bytes;
  return kUtf8ByteOrderMark + utf8_text;
}

bool SaveSdoFile(Object_2D& document, const std::string& file_name, SdoVersion version, bool keep_file_name,
                 std::string* reason) {
  // A seed point that its contour left behind would lose its area on the
  // next load: it moves back inside first.
  PlaceSeedsInsideTheirContours(document);
  const std::string failed = FormatText(kSdoWriteMessage, {file_name});
  std::string bytes;
  try {
    const std::string stored = keep_file_name ? document.FileName : file_name;
    bytes = SdoFileBytes(FormatSdoText(document, version, stored));
  } catch (const std::exception& e) {
    return Refuse(failed + ": " + e.what(), reason);
  }

  const FileReplaceOutcome outcome = ReplaceFileContents(file_name, bytes);
  // Why, in the words of every write the user asked for; the system's own
  // follow in brackets.
  switch (outcome.failure) {
    case FileReplaceFailure::kNone:
      break;
    case FileReplaceFailure::kCannotCreate:
      if (!IsNoRoomFailure(outcome))
        return Refuse(FormatText(kSdoAccessMessage, {file_name}) + "\n" + WriteFailureReason(file_name, outcome),
                      reason);
      [[fallthrough]];
    case FileReplaceFailure::kAmbiguousName:
    case FileReplaceFailure::kCannotWrite:
      return Refuse(failed + ": " + WriteFailureReason(file_name, outcome), reason);
  }
  if (!keep_file_name) document.FileName = file_name;
  return true;
}

bool SaveSdoFile50(Object_2D& document, const std::string& file_name, std::string* reason) {
  return SaveSdoFile(document, file_name, SdoVersion::k50, false, reason);
}

bool SaveSdoFile40(Object_2D& document, const std::string& file_name) {
  return SaveSdoFile(document, file_name, SdoVersion::k40);
}

bool SaveSdoFile33(Object_2D& document, const std::string& file_name) {
  return SaveSdoFile(document, file_name, SdoVersion::k33);
}

}  // namespace morvis
