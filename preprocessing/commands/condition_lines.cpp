/*
 * Compares two states of a key point or an edge and builds the text commands that carry the first
 * into the second. VertexRecordLines and EdgeRecordLines go through a record one condition at a
 * time and collect their output in a Lines object, which gives the MV lines their common start and
 * end. Values are compared exactly, with no tolerance. Time functions take a separate route:
 * FunctionValuesAt reads the coefficients, TracLine writes them, and TimeFunctionCopyLines picks
 * the intervals to send.
 */
#include "preprocessing/commands/condition_lines.h"

#include "kernel/document/values/coeff_list.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/condition_words.h"

namespace morvis {
namespace {

using C = EdgeCondition;

// Keeps the lines in the order they are added. The type is held as a bare pointer, so it has to
// outlive the object; the callers here pass literals.
class Lines {
 public:
  Lines(const char* head, int number, const char* type)
      : prefix_(std::string(head) + "," + std::to_string(number) + ","), type_(type) {}
  void Mv(const std::string& word, const std::string& value) {
    std::string line = prefix_ + word;
    // With a type, the value keeps its place even when empty, so the type stays in the same field.
    // Without one, an empty value ends the line at the word: ACOUSTIC on edge 12 gives
    // "MV,12,ACOUSTIC".
    if (!value.empty() || *type_ != '\0') line += "," + value;
    if (*type_ != '\0') line += "," + std::string(type_);
    lines_.push_back(line);
  }
  void Mv(const std::string& word, long double value) { Mv(word, ExactNumberText(value)); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string prefix_;
  const char* type_;
  std::vector<std::string> lines_;
};

// One displacement or force group of a key point.
void VertexGroupLines(Lines& lines, int group, VertexAttributes from, VertexAttributes to) {
  // Both blocks are taken by value because VertexKind and VertexValue want a non-const block. A
  // kind other than 1 or 2 counts as off.
  const int kind_from = VertexKind(from, group), kind_to = VertexKind(to, group);
  if (kind_to != 1 && kind_to != 2) {
    if (kind_from != 0) lines.Mv("DELETE", VertexWordText(group, 1, false));  // the values stay
    return;
  }
  const long double re = VertexValue(to, group, false), im = VertexValue(to, group, true);
  // A change of kind sends the real part even if the number is the same, since its word names the
  // new kind. Going from kind 1 to 2 in the first group with equal values gives just the UN line.
  if (kind_from != kind_to || VertexValue(from, group, false) != re) lines.Mv(VertexWordText(group, kind_to, false), re);
  if (VertexValue(from, group, true) != im) lines.Mv(VertexWordText(group, kind_to, true), im);
}

// One of UN, UT, PHI, SIGMA_N, SIGMA_T: its four end values in its kind.
void EdgeValueLines(Lines& lines, C condition, EdgeConditions from, EdgeConditions to) {
  const int kind_from = EdgeKind(from, condition), kind_to = EdgeKind(to, condition);
  if (kind_to != 1 && kind_to != 2) {
    if (kind_from != 0) lines.Mv("DELETE", EdgeDeleteText(condition));
    return;
  }
  // While the kinds differ, the first value tried (real part, end 1) is sent whatever it is,
  // because its word carries the new kind. After that only changed values go out: PHI going from
  // off to kind 2 with all four values equal gives the single line PHI_STAMP_S1.
  bool switched = kind_from == kind_to;
  for (const bool imaginary : {false, true})
    for (const int end : {1, 2}) {
      const long double value = EdgeValue(to, condition, end, imaginary);
      if (!switched || EdgeValue(from, condition, end, imaginary) != value) {
        lines.Mv(EdgeWordText(condition, end, imaginary, kind_to == 2), value);
        switched = true;
      }
    }
}

}  // namespace

std::vector<std::string> VertexRecordLines(int number, const VertexData& from, const VertexData& to, bool whole) {
  Lines lines("MV", number, "KP");
  if (whole && (from.X != to.X || from.Y != to.Y || from.Z != to.Z))
    lines.Add("MOVEKP," + std::to_string(number) + "," + ExactNumberText(to.X) + "," + ExactNumberText(to.Y) + "," +
              ExactNumberText(to.Z));
  for (const int group : {kGroupUnx, kGroupUty, kGroupFnx, kGroupFty})
    VertexGroupLines(lines, group, from.Attributes, to.Attributes);
  const VertexAttributes& a = from.Attributes;
  const VertexAttributes& b = to.Attributes;
  // The link travels on the KPNORMAL line, so a changed link alone also sends the three normal
  // values again.
  const bool relink = whole && from.NormalEdge != to.NormalEdge;
  if (relink || a.NormalX != b.NormalX || a.NormalY != b.NormalY || a.NormalPosition != b.NormalPosition)
    lines.Add("KPNORMAL," + std::to_string(number) + "," + ExactNumberText(b.NormalX) + "," +
              ExactNumberText(b.NormalY) + "," + std::to_string(b.NormalPosition) +
              (relink ? ",EDGE=" + std::to_string(to.NormalEdge) : ""));
  return lines.Take();
}

std::vector<std::string> EdgeRecordLines(int number, const EdgeData& from, const EdgeData& to, bool whole) {
  Lines lines("MV", number, "");
  const EdgeConditions& a = from.Conditions;
  const EdgeConditions& b = to.Conditions;
  for (const C condition : {C::kUn, C::kUt, C::kPhi, C::kSigmaN, C::kSigmaT}) EdgeValueLines(lines, condition, a, b);

  // Kinds 1 and 2 share one field, so going from one to the other needs no DELETE. Any other kind
  // counts as off.
  if (b.AcousticKind == 1) {
    if (a.AcousticKind != 1) lines.Mv("ACOUSTIC", "");
  } else if (b.AcousticKind == 2) {
    // Each IMPEDANCE line sets the kind 2.
    if (a.AcousticKind != 2 || a.Impedance_s1 != b.Impedance_s1) lines.Mv("IMPEDANCE_S1", b.Impedance_s1);
    if (a.Impedance_s2 != b.Impedance_s2) lines.Mv("IMPEDANCE_S2", b.Impedance_s2);
  } else if (a.AcousticKind != 0) {
    lines.Mv("DELETE", "ACOUSTIC");
  }

  if (b.DnOn != 0) {
    // When Dn was off, this line goes out even for an unchanged value, to switch it on; DN_S2 can
    // then depend on its value alone.
    if (a.DnOn == 0 || a.Dn_s1 != b.Dn_s1) lines.Mv("DN_S1", b.Dn_s1);
    if (a.Dn_s2 != b.Dn_s2) lines.Mv("DN_S2", b.Dn_s2);
  } else if (a.DnOn != 0) {
    lines.Mv("DELETE", "DN");  // the values stay
  }
  // No MV word reaches the imaginary parts of Dn.
  const std::string edge = std::to_string(number);
  // Both comparisons stand outside the DnOn test, so a difference is sent even while Dn is off in
  // both records.
  if (a.Dn_s1Im != b.Dn_s1Im) lines.Add("EDGEPARAM," + edge + ",DN_IM_S1," + ExactNumberText(b.Dn_s1Im));
  if (a.Dn_s2Im != b.Dn_s2Im) lines.Add("EDGEPARAM," + edge + ",DN_IM_S2," + ExactNumberText(b.Dn_s2Im));

  // Only on or off counts: a stored 1 against a stored 2 gives no line.
  if ((a.HardWall != 0) != (b.HardWall != 0)) lines.Mv("HARDWALL", b.HardWall != 0 ? "TRUE" : "FALSE");
  if (a.ContactGroup != b.ContactGroup) lines.Mv("CONTACT", std::to_string(b.ContactGroup));
  if (whole && a.ApproxStep != b.ApproxStep)
    lines.Add("EDGEPARAM," + edge + ",STEPS," + std::to_string(static_cast<int>(b.ApproxStep)));
  return lines.Take();
}

FunctionValues FunctionValuesAt(const EdgeConditions& block, int k, const TCoeffList* coefficients, int i) {
  FunctionValues values;
  if (coefficients == nullptr || k < 0 || k >= kEdgeConditionCount) return values;
  const ConditionFunction& slot = block.Functions[static_cast<size_t>(k)];
  const auto value = [&](std::int32_t number) -> long double {
    // The number -1 means no record. An interval past the end of the record's values also reads as
    // 0, and each coefficient is looked up on its own, so a missing one leaves the other three
    // intact.
    const CoeffData* record = number == -1 ? nullptr : coefficients->FindByNumber(number);
    return record != nullptr && i >= 0 && i < record->Values.Count() ? record->Values.GetItem(i) : 0;
  };
  values.a = value(slot.A);
  values.b = value(slot.B);
  values.w = value(slot.W);
  values.f = value(slot.F);
  return values;
}

std::string TracLine(int edge, int interval, int k, int kind, const FunctionValues& values) {
  const std::string word = TracWordText(FunctionCondition(k), kind);
  // Kind 0 needs its own test because TracWordText answers with the plain word for every kind but
  // 2.
  if (word.empty() || kind == 0) return {};
  return "TRAC," + std::to_string(edge) + "," + std::to_string(interval) + "," + word +
         ",A=" + ExactNumberText(values.a) + ",B=" + ExactNumberText(values.b) + ",W=" + ExactNumberText(values.w) +
         ",F=" + ExactNumberText(values.f);
}

std::vector<std::string> TimeFunctionCopyLines(int number, const EdgeConditions& to_block,
                                               const EdgeConditions& from_block, const TCoeffList* coefficients,
                                               int intervals) {
  std::vector<std::string> lines;
  for (int k = 0; k < kEdgeConditionCount; ++k) {
    const int kind = EdgeKind(from_block, FunctionCondition(k));
    // Coefficient A alone decides whether a slot counts as having records.
    if (kind == 0 || from_block.Functions[static_cast<size_t>(k)].A == -1) continue;
    const bool has_records = to_block.Functions[static_cast<size_t>(k)].A != -1;
    for (int i = 0; i < intervals; ++i) {
      const FunctionValues wanted = FunctionValuesAt(from_block, k, coefficients, i);
      // An edge without records gets every interval, zeros included. With records, three intervals
      // of which one differs give one line.
      if (has_records && FunctionValuesAt(to_block, k, coefficients, i) == wanted) continue;
      if (std::string line = TracLine(number, i, k, kind, wanted); !line.empty()) lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace morvis
