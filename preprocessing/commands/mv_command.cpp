// MV: sets or deletes one condition of a key point or an edge, and writes
// the command lines that bring the record back.
//
// The inverse restores the record as it was: the kind of the condition and
// the value the command changed, at full precision. Where one MV line cannot
// do that (a condition that was off had another value; a deletion of a
// condition with four end values), the inverse has several lines, which the
// undo journal replays in order.
#include <utility>
#include <vector>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/condition_words.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

using C = EdgeCondition;

// Serves two checks: an ACTION word that is not known, and a DELETE whose PARAM names no known
// target.
constexpr const char* kInvalidAction = "Invalid ACTION";
constexpr const char* kNotForVertex = "Not applicable to VERTEX";
constexpr const char* kNotForEdge = "Not applicable to EDGE";

// Collects the lines of an inverse: "MV,<number>,<word>,<value>,<type>".
class InverseLines {
 public:
  // Keeps the pointer to `type`, not a copy of the text, so it must outlive this object; the
  // callers pass the literals "KP" and "EDGE".
  InverseLines(int number, const char* type) : number_(std::to_string(number)), type_(type) {}
  void Add(const std::string& word, const std::string& value) {
    // The order is that of MV's declaration: NUMBER, ACTION, PARAM, TYPE. For edge 7,
    // Add("HARDWALL", "TRUE") stores "MV,7,HARDWALL,TRUE,EDGE".
    lines_.push_back("MV," + number_ + "," + word + "," + value + "," + type_);
  }
  void Add(const std::string& word, long double value) { Add(word, ExactNumberText(value)); }
  std::string Text() const {
    // CR LF stands between lines, not after the last. With no line added the text is empty, as
    // when a condition that is already off is deleted.
    std::string text;
    for (const std::string& line : lines_) text += (text.empty() ? "" : "\r\n") + line;
    return text;
  }

 private:
  std::string number_;
  const char* type_;
  std::vector<std::string> lines_;
};

// Edits a copy of the attributes and stores it only at the end, so a refused target leaves the key
// point and `undo` as they were.
int ChangeVertex(Object_2D& document, int number, const MvWord& word, tCommandParametersList& parameters,
                 std::string& message, std::string& undo) {
  VertexData& record = *document.Vertices.GetItem(number);
  VertexAttributes copy = record.Attributes;
  InverseLines inverse(number, "KP");
  if (word.object == MvWord::kDelete) {
    const auto target = FindDeleteTarget(TextParameter(parameters, "PARAM"));
    if (!target) {
      message = kInvalidAction;
      return kCommandFailed;
    }
    const auto group = DeleteTargetGroup(*target);
    if (!group) {
      message = kNotForVertex;
      return kCommandFailed;
    }
    // The values stay, so the kind alone comes back.
    std::int32_t& kind = VertexKind(copy, *group);
    // Setting the stored value again changes nothing but the kind. A condition already off adds no
    // line.
    if (kind != 0) inverse.Add(VertexWordText(*group, kind, false), VertexValue(copy, *group, false));
    kind = 0;
  } else {
    const long double value = ModelRealParameter(parameters, "PARAM", word.text, "a finite number");
    std::int32_t& kind = VertexKind(copy, word.group);
    // Refers into the copy and still holds the old value; the inverse must be built before the
    // assignment below.
    long double& field = VertexValue(copy, word.group, word.imaginary);
    // The condition was on, so one line with the old kind's word and the old value restores both.
    if (kind != 0) {
      inverse.Add(VertexWordText(word.group, kind, word.imaginary), field);
    } else {
      // The condition was off with a different value. The first line restores that value but also
      // switches the condition on, so DELETE has to come second. With 5 stored and 7 set, replay
      // writes 5, then clears the kind and leaves 5.
      if (field != value) inverse.Add(VertexWordText(word.group, 1, word.imaginary), field);
      inverse.Add("DELETE", VertexWordText(word.group, 1, false));
    }
    kind = word.kind;
    field = value;
  }
  record.Attributes = copy;
  undo = inverse.Text();
  return kCommandDone;
}

// The four end values of a condition, as lines of its plain or STAMP words.
void AddEndValues(InverseLines& inverse, EdgeConditions& block, C condition, bool stamp) {
  // Adds the plain part at ends 1 and 2, then the imaginary part at ends 1 and 2. Each replayed
  // line sets the kind again and fills one value, so all four are needed after a deletion has
  // zeroed them.
  for (const bool imaginary : {false, true})
    for (const int end : {1, 2})
      inverse.Add(EdgeWordText(condition, end, imaginary, stamp), EdgeValue(block, condition, end, imaginary));
}

void ZeroEndValues(EdgeConditions& block, C condition) {
  for (const bool imaginary : {false, true})
    for (const int end : {1, 2}) EdgeValue(block, condition, end, imaginary) = 0;
}

// The lines that bring back the acoustic condition of `block`.
void AddAcousticState(InverseLines& inverse, const EdgeConditions& block) {
  // ACOUSTIC ignores its PARAM, so kNotGiven fills the place. Whatever is neither kind 1 nor kind
  // 2 comes back as a deletion, which leaves the impedance values alone.
  if (block.AcousticKind == 1)
    inverse.Add("ACOUSTIC", kNotGiven);
  else if (block.AcousticKind == 2)
    inverse.Add("IMPEDANCE_S1", block.Impedance_s1);  // sets kind 2; the value is the one there
  else
    inverse.Add("DELETE", "ACOUSTIC");
}

// Changes only the caller's copy; ChangeEdge stores it when the status is kCommandDone.
int DeleteEdgeCondition(EdgeConditions& copy, DeleteTarget target, InverseLines& inverse, std::string& message) {
  switch (target) {
    case DeleteTarget::kUx:
    case DeleteTarget::kUn:
    case DeleteTarget::kUy:
    case DeleteTarget::kUt:
    case DeleteTarget::kPhi:
    case DeleteTarget::kSigmaN:
    case DeleteTarget::kSigmaT: {
      // UX and UN are one stored condition, as are UY and UT, so deleting by either name clears
      // the same four values.
      const C condition = target == DeleteTarget::kUx || target == DeleteTarget::kUn   ? C::kUn
                          : target == DeleteTarget::kUy || target == DeleteTarget::kUt ? C::kUt
                          : target == DeleteTarget::kPhi                               ? C::kPhi
                          : target == DeleteTarget::kSigmaN                            ? C::kSigmaN
                                                                                       : C::kSigmaT;
      const int kind = EdgeKind(copy, condition);
      // The kind and values must be read before the two calls below clear them. Kind 2 is the
      // STAMP form and needs the STAMP words to come back as such.
      if (kind != 0) AddEndValues(inverse, copy, condition, kind == 2);
      SetEdgeKind(copy, condition, 0);
      ZeroEndValues(copy, condition);
      return kCommandDone;
    }
    case DeleteTarget::kAcoustic:
      if (copy.AcousticKind != 0) AddAcousticState(inverse, copy);
      copy.AcousticKind = 0;
      return kCommandDone;
    case DeleteTarget::kDn:
      if (copy.DnOn != 0) inverse.Add("DN_S1", copy.Dn_s1);  // switches it on; the values stayed
      copy.DnOn = 0;
      return kCommandDone;
    case DeleteTarget::kHardWall:
      if (copy.HardWall != 0) inverse.Add("HARDWALL", "TRUE");
      copy.HardWall = 0;
      return kCommandDone;
    default:
      message = kNotForEdge;
      return kCommandFailed;
  }
}

// Adds the inverse lines from the old state before each change to the copy. Every path returns
// kCommandDone.
int SetEdgeCondition(EdgeConditions& copy, const MvWord& word, tCommandParametersList& parameters,
                     InverseLines& inverse) {
  switch (word.condition) {
    case C::kHardWall: {
      const bool on = BoolParameter(parameters, "PARAM");
      // Written even when the switch does not change: both states have a word of their own, so no
      // DELETE is needed.
      inverse.Add("HARDWALL", copy.HardWall != 0 ? "TRUE" : "FALSE");
      copy.HardWall = on ? 1 : 0;
      return kCommandDone;
    }
    case C::kContact: {
      const int group = IntegerParameter(parameters, "PARAM");
      inverse.Add("CONTACT", std::to_string(copy.ContactGroup));
      copy.ContactGroup = group;
      return kCommandDone;
    }
    case C::kAcoustic:  // PARAM is not read
      // Has to precede the new kind: with impedance 3 in force the inverse is IMPEDANCE_S1 with 3,
      // which sets kind 2 again.
      AddAcousticState(inverse, copy);
      copy.AcousticKind = 1;
      return kCommandDone;
    default:
      break;
  }
  // The words with a value at one end.
  const long double value = ModelRealParameter(parameters, "PARAM", word.text, "a finite number");
  // A reference into the copy, read as the old value by every branch below; that is why the
  // assignment waits until after the switch.
  PackedExtended& field = EdgeValue(copy, word.condition, word.end, word.imaginary);
  const int kind = EdgeKind(copy, word.condition);
  switch (word.condition) {
    case C::kImpedance:
      if (kind == 2) {
        inverse.Add(word.text, field);
      } else {
        // Replaying the impedance word sets kind 2, so the line for the former acoustic state must
        // follow it. From kind 1 with 3 stored and 5 set, replay writes 3, then ACOUSTIC returns
        // the kind to 1.
        if (field != value) inverse.Add(word.text, field);
        AddAcousticState(inverse, copy);
      }
      copy.AcousticKind = 2;
      break;
    case C::kDn:
      if (kind != 0) {
        inverse.Add(word.text, field);
      } else {
        // Same order as for the impedance: the old value first, which switches Dn on, then the
        // deletion. With 4 stored while off and 9 set, replay ends off with 4.
        if (field != value) inverse.Add(word.text, field);
        inverse.Add("DELETE", "DN");  // keeps the values
      }
      copy.DnOn = 1;
      break;
    default:  // UN, UT, PHI, SIGMA_N, SIGMA_T
      // The word follows the old kind, not the new one. If a STAMP value of 10 is replaced by a
      // plain 3, the inverse is the STAMP word with 10.
      if (kind != 0)
        inverse.Add(EdgeWordText(word.condition, word.end, word.imaginary, kind == 2), field);
      else
        inverse.Add("DELETE", EdgeDeleteText(word.condition));  // also clears the values
      // The kind is shared by the condition's four values, so setting one end as STAMP makes the
      // whole condition STAMP.
      SetEdgeKind(copy, word.condition, word.stamp ? 2 : 1);
      break;
  }
  field = value;
  return kCommandDone;
}

int ChangeEdge(Object_2D& document, int number, const MvWord& word, tCommandParametersList& parameters,
               std::string& message, std::string& undo) {
  // Read through the const list; the non-const access waits until the change has succeeded.
  EdgeConditions copy = std::as_const(document.Edges).GetItem(number)->Conditions;
  InverseLines inverse(number, "EDGE");
  int status = kCommandDone;
  if (word.object == MvWord::kDelete) {
    const auto target = FindDeleteTarget(TextParameter(parameters, "PARAM"));
    if (!target) {
      message = kInvalidAction;
      return kCommandFailed;
    }
    status = DeleteEdgeCondition(copy, *target, inverse, message);
  } else {
    status = SetEdgeCondition(copy, word, parameters, inverse);
  }
  // A refused deletion ends here, with the edge and `undo` untouched.
  if (status != kCommandDone) return status;
  // The whole block goes back; no notice (the conditions are not geometry).
  document.Edges.GetItem(number)->Conditions = copy;
  undo = inverse.Text();
  return kCommandDone;
}

}  // namespace

// Checks ACTION, then TYPE, then whether the word suits that type, and only then looks up NUMBER,
// whose meaning depends on the type.
int Cmd_MV(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const auto code = FindMvWord(TextParameter(parameters, "ACTION"));
  if (!code) {
    message = kInvalidAction;
    return kCommandFailed;
  }
  const std::string type = TextParameter(parameters, "TYPE");
  if (type != "EDGE" && type != "KP") {
    message = "TYPE differs from KP and EDGE";
    return kCommandFailed;
  }
  const MvWord& word = MvWordAt(*code);
  const bool on_vertex = type == "KP";
  // DELETE passes this check and the next, since it is neither a vertex nor an edge word; its
  // target is judged in ChangeVertex or ChangeEdge.
  if (word.object == MvWord::kVertex && !on_vertex) {
    message = kNotForEdge;
    return kCommandFailed;
  }
  if (word.object == MvWord::kEdge && on_vertex) {
    message = kNotForVertex;
    return kCommandFailed;
  }
  const int number = on_vertex ? VertexParameter(*document, parameters, "NUMBER")
                               : EdgeParameter(*document, parameters, "NUMBER");
  const int status = on_vertex ? ChangeVertex(*document, number, word, parameters, message, undo)
                               : ChangeEdge(*document, number, word, parameters, message, undo);
  if (status == kCommandDone) flags = kRefreshGeometry;
  return status;
}

}  // namespace morvis
