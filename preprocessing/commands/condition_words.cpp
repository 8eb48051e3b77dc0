/*
 * Ties the words of the condition commands to the record fields they stand for, in both
 * directions. Reading a command goes through the Find functions, which look for an exact,
 * case-sensitive match in constant tables; writing one goes through the Text functions, which pick
 * or build the word from condition, kind, end and part. The kind and value accessors lead both
 * sides to the same fields. For MV words and DELETE targets the two directions keep separate
 * spellings, so a changed word has to be changed in its table and in its text function alike.
 */
#include "preprocessing/commands/condition_words.h"

#include <array>

namespace morvis {
namespace {

using C = EdgeCondition;

// The edge fields only get fillers here, so kUn in a key-point word means nothing; check object
// before reading them.
constexpr MvWord Vertex(const char* text, int group, int kind, bool imaginary) {
  return {text, MvWord::kVertex, group, kind, C::kUn, 0, false, imaginary};
}
constexpr MvWord Edge(const char* text, C condition, int end, bool imaginary = false, bool stamp = false) {
  return {text, MvWord::kEdge, 0, 0, condition, end, stamp, imaginary};
}

// In code order.
constexpr std::array<MvWord, kMvWordCount> kMvWords{{
    Vertex("UX", kGroupUnx, 1, false), Vertex("UX_IM", kGroupUnx, 1, true),
    Vertex("UY", kGroupUty, 1, false), Vertex("UY_IM", kGroupUty, 1, true),
    Vertex("UN", kGroupUnx, 2, false), Vertex("UN_IM", kGroupUnx, 2, true),
    Vertex("UT", kGroupUty, 2, false), Vertex("UT_IM", kGroupUty, 2, true),
    Vertex("FX", kGroupFnx, 1, false), Vertex("FX_IM", kGroupFnx, 1, true),
    Vertex("FN", kGroupFnx, 2, false), Vertex("FN_IM", kGroupFnx, 2, true),
    Vertex("FY", kGroupFty, 1, false), Vertex("FY_IM", kGroupFty, 1, true),
    Vertex("FT", kGroupFty, 2, false), Vertex("FT_IM", kGroupFty, 2, true),
    Edge("UN_S1", C::kUn, 1), Edge("UN_S2", C::kUn, 2), Edge("UN_IM_S1", C::kUn, 1, true),
    Edge("UN_IM_S2", C::kUn, 2, true),
    Edge("UT_S1", C::kUt, 1), Edge("UT_S2", C::kUt, 2), Edge("UT_IM_S1", C::kUt, 1, true),
    Edge("UT_IM_S2", C::kUt, 2, true),
    Edge("PHI_S1", C::kPhi, 1), Edge("PHI_S2", C::kPhi, 2), Edge("PHI_IM_S1", C::kPhi, 1, true),
    Edge("PHI_IM_S2", C::kPhi, 2, true), Edge("PHI_STAMP_S1", C::kPhi, 1, false, true),
    Edge("PHI_STAMP_S2", C::kPhi, 2, false, true), Edge("PHI_STAMP_IM_S1", C::kPhi, 1, true, true),
    Edge("PHI_STAMP_IM_S2", C::kPhi, 2, true, true),
    Edge("SIGMA_N_S1", C::kSigmaN, 1), Edge("SIGMA_N_S2", C::kSigmaN, 2), Edge("SIGMA_N_IM_S1", C::kSigmaN, 1, true),
    Edge("SIGMA_N_IM_S2", C::kSigmaN, 2, true), Edge("SIGMA_N_STAMP_S1", C::kSigmaN, 1, false, true),
    Edge("SIGMA_N_STAMP_S2", C::kSigmaN, 2, false, true), Edge("SIGMA_N_STAMP_IM_S1", C::kSigmaN, 1, true, true),
    Edge("SIGMA_N_STAMP_IM_S2", C::kSigmaN, 2, true, true),
    Edge("SIGMA_T_S1", C::kSigmaT, 1), Edge("SIGMA_T_S2", C::kSigmaT, 2), Edge("SIGMA_T_IM_S1", C::kSigmaT, 1, true),
    Edge("SIGMA_T_IM_S2", C::kSigmaT, 2, true), Edge("SIGMA_T_STAMP_S1", C::kSigmaT, 1, false, true),
    Edge("SIGMA_T_STAMP_S2", C::kSigmaT, 2, false, true), Edge("SIGMA_T_STAMP_IM_S1", C::kSigmaT, 1, true, true),
    Edge("SIGMA_T_STAMP_IM_S2", C::kSigmaT, 2, true, true),
    Edge("ACOUSTIC", C::kAcoustic, 0),
    Edge("IMPEDANCE_S1", C::kImpedance, 1), Edge("IMPEDANCE_S2", C::kImpedance, 2),
    Edge("DN_S1", C::kDn, 1), Edge("DN_S2", C::kDn, 2),
    Edge("HARDWALL", C::kHardWall, 0),
    Edge("CONTACT", C::kContact, 0),
    {"DELETE", MvWord::kDelete},
}};

struct DeleteEntry {
  const char* text;
  DeleteTarget target;
};
// A search returns the target stored in the row, so the order of the rows carries no meaning,
// unlike in kMvWords.
constexpr std::array<DeleteEntry, 14> kDeleteTargets{{
    {"UX", DeleteTarget::kUx}, {"UY", DeleteTarget::kUy}, {"UN", DeleteTarget::kUn}, {"UT", DeleteTarget::kUt},
    {"FX", DeleteTarget::kFx}, {"FY", DeleteTarget::kFy}, {"FN", DeleteTarget::kFn}, {"FT", DeleteTarget::kFt},
    {"PHI", DeleteTarget::kPhi}, {"SIGMA_N", DeleteTarget::kSigmaN}, {"SIGMA_T", DeleteTarget::kSigmaT},
    {"ACOUSTIC", DeleteTarget::kAcoustic}, {"DN", DeleteTarget::kDn}, {"HARDWALL", DeleteTarget::kHardWall},
}};

// PHI, SIGMA_N and SIGMA_T have a row for each kind; UN, UT and DN have a plain one only. The
// third field is the slot in Functions and has to agree with the order in FunctionCondition.
constexpr std::array<TracWord, 9> kTracWords{{
    {"UN", C::kUn, 0, false},
    {"UT", C::kUt, 1, false},
    {"PHI", C::kPhi, 2, false},
    {"PHI_STAMP", C::kPhi, 2, true},
    {"SIGMA_N", C::kSigmaN, 3, false},
    {"SIGMA_T", C::kSigmaT, 4, false},
    {"SIGMA_N_STAMP", C::kSigmaN, 3, true},
    {"SIGMA_T_STAMP", C::kSigmaT, 4, true},
    {"DN", C::kDn, 5, false},
}};

// The words of a group: kind 1, kind 2.
constexpr const char* kGroupWords[4][2] = {{"UX", "UN"}, {"UY", "UT"}, {"FX", "FN"}, {"FY", "FT"}};

}  // namespace

// The table position is the code: "UX" gives 0 and "DELETE" gives 55, which is kMvDeleteCode. A
// row put in the middle would shift the codes of all the rows after it.
std::optional<int> FindMvWord(std::string_view text) {
  for (int code = 0; code < kMvWordCount; ++code)
    if (text == kMvWords[static_cast<size_t>(code)].text) return code;
  return std::nullopt;
}

// A code outside the table throws std::out_of_range. A negative one does too, since the cast turns
// it into a huge index.
const MvWord& MvWordAt(int code) { return kMvWords.at(static_cast<size_t>(code)); }

std::optional<DeleteTarget> FindDeleteTarget(std::string_view text) {
  for (const DeleteEntry& entry : kDeleteTargets)
    if (text == entry.text) return entry.target;
  return std::nullopt;
}

// The two words of a pair, such as UX and UN, are two kinds of one group with a single kind field,
// so both lead to the same group.
std::optional<int> DeleteTargetGroup(DeleteTarget target) {
  switch (target) {
    case DeleteTarget::kUx:
    case DeleteTarget::kUn:
      return kGroupUnx;
    case DeleteTarget::kUy:
    case DeleteTarget::kUt:
      return kGroupUty;
    case DeleteTarget::kFx:
    case DeleteTarget::kFn:
      return kGroupFnx;
    case DeleteTarget::kFy:
    case DeleteTarget::kFt:
      return kGroupFty;
    default:
      return std::nullopt;
  }
}

std::optional<TracWord> FindTracWord(std::string_view text) {
  for (const TracWord& word : kTracWords)
    if (text == word.text) return word;
  return std::nullopt;
}

std::string TracWordText(EdgeCondition condition, int kind) {
  // Every kind other than 2 matches the plain row, 0 included, so the caller has to rule out the
  // off state itself.
  for (const TracWord& word : kTracWords)
    if (word.condition == condition && word.stamp == (kind == 2)) return word.text;
  return {};
}

// Goes from slot to condition, the reverse of the function field in kTracWords. A slot outside 0
// to 5 gives the condition of slot 0 and no error, so a caller that cares has to check the range
// first.
EdgeCondition FunctionCondition(int k) {
  constexpr C kConditions[kEdgeConditionCount] = {C::kUn, C::kUt, C::kPhi, C::kSigmaN, C::kSigmaT, C::kDn};
  return kConditions[k >= 0 && k < kEdgeConditionCount ? k : 0];
}

// Returns the field itself, so a caller can write through it as long as the block lives. Any group
// other than the first three ends at FtyKind.
std::int32_t& VertexKind(VertexAttributes& block, int group) {
  switch (group) {
    case kGroupUnx:
      return block.UnxKind;
    case kGroupUty:
      return block.UtyKind;
    case kGroupFnx:
      return block.FnxKind;
    default:
      return block.FtyKind;
  }
}

// One pair of numbers serves both kinds of a group: Unx is the value of UX or of UN, depending on
// UnxKind.
long double& VertexValue(VertexAttributes& block, int group, bool imaginary) {
  switch (group) {
    case kGroupUnx:
      return imaginary ? block.UnxIm : block.Unx;
    case kGroupUty:
      return imaginary ? block.UtyIm : block.Uty;
    case kGroupFnx:
      return imaginary ? block.FnxIm : block.Fnx;
    default:
      return imaginary ? block.FtyIm : block.Fty;
  }
}

std::string VertexWordText(int group, int kind, bool imaginary) {
  // The mask keeps the row index within 0 to 3, and a kind other than 2 takes the first column.
  // Group 2 in kind 2, imaginary, gives "FN_IM".
  return std::string(kGroupWords[group & 3][kind == 2 ? 1 : 0]) + (imaginary ? "_IM" : "");
}

// Any end other than 1 means the second. ACOUSTIC, HARDWALL and CONTACT have no end values and
// would land on an impedance field in the default branch, so they must not be asked for here.
PackedExtended& EdgeValue(EdgeConditions& b, EdgeCondition condition, int end, bool imaginary) {
  const bool first = end == 1;
  switch (condition) {
    case C::kUn:
      return imaginary ? (first ? b.Un_s1Im : b.Un_s2Im) : (first ? b.Un_s1 : b.Un_s2);
    case C::kUt:
      return imaginary ? (first ? b.Ut_s1Im : b.Ut_s2Im) : (first ? b.Ut_s1 : b.Ut_s2);
    case C::kPhi:
      return imaginary ? (first ? b.Phi_s1Im : b.Phi_s2Im) : (first ? b.Phi_s1 : b.Phi_s2);
    case C::kSigmaN:
      return imaginary ? (first ? b.SigmaN_s1Im : b.SigmaN_s2Im) : (first ? b.SigmaN_s1 : b.SigmaN_s2);
    case C::kSigmaT:
      return imaginary ? (first ? b.SigmaT_s1Im : b.SigmaT_s2Im) : (first ? b.SigmaT_s1 : b.SigmaT_s2);
    case C::kDn:
      return imaginary ? (first ? b.Dn_s1Im : b.Dn_s2Im) : (first ? b.Dn_s1 : b.Dn_s2);
    default:
      return first ? b.Impedance_s1 : b.Impedance_s2;
  }
}

std::string EdgeWordText(EdgeCondition condition, int end, bool imaginary, bool stamp) {
  std::string base;
  switch (condition) {
    case C::kUn: base = "UN"; break;
    case C::kUt: base = "UT"; break;
    case C::kPhi: base = "PHI"; break;
    case C::kSigmaN: base = "SIGMA_N"; break;
    case C::kSigmaT: base = "SIGMA_T"; break;
    case C::kDn: base = "DN"; break;
    case C::kImpedance: base = "IMPEDANCE"; break;
    case C::kAcoustic: return "ACOUSTIC";
    case C::kHardWall: return "HARDWALL";
    case C::kContact: return "CONTACT";
  }
  // The parts have to come in this order to match kMvWords: SIGMA_N with STAMP, imaginary, at end
  // 2 gives "SIGMA_N_STAMP_IM_S2". The table has STAMP words only for PHI, SIGMA_N and SIGMA_T,
  // and no IM words for IMPEDANCE and DN, so other combinations give text that FindMvWord does not
  // know.
  return base + (stamp ? "_STAMP" : "") + (imaginary ? "_IM" : "") + "_S" + std::to_string(end);
}

// Flags are reduced to 0 or 1, while PHI, SIGMA_N and SIGMA_T return the stored number as it is.
// ACOUSTIC and IMPEDANCE share AcousticKind and so give the same answer; there 1 is acoustic and 2
// impedance.
int EdgeKind(const EdgeConditions& b, EdgeCondition condition) {
  switch (condition) {
    case C::kUn: return b.UnOn != 0 ? 1 : 0;
    case C::kUt: return b.UtOn != 0 ? 1 : 0;
    case C::kPhi: return b.PhiKind;
    case C::kSigmaN: return b.SigmaNKind;
    case C::kSigmaT: return b.SigmaTKind;
    case C::kDn: return b.DnOn != 0 ? 1 : 0;
    case C::kAcoustic:
    case C::kImpedance: return b.AcousticKind;
    case C::kHardWall: return b.HardWall != 0 ? 1 : 0;
    case C::kContact: return b.ContactGroup != 0 ? 1 : 0;
  }
  return 0;
}

// Changes the kind alone and leaves the end values in place. A flag condition stores kind 2 as
// plain on, so EdgeKind then reads back 1.
void SetEdgeKind(EdgeConditions& b, EdgeCondition condition, int kind) {
  switch (condition) {
    case C::kUn: b.UnOn = kind != 0; break;
    case C::kUt: b.UtOn = kind != 0; break;
    case C::kPhi: b.PhiKind = kind; break;
    case C::kSigmaN: b.SigmaNKind = kind; break;
    case C::kSigmaT: b.SigmaTKind = kind; break;
    case C::kDn: b.DnOn = kind != 0; break;
    case C::kAcoustic:
    case C::kImpedance: b.AcousticKind = kind; break;
    case C::kHardWall: b.HardWall = kind != 0; break;
    case C::kContact: break;  // a number, not a kind
  }
}

// Names the whole condition, without end or part. IMPEDANCE goes by ACOUSTIC because both live in
// one field.
std::string EdgeDeleteText(EdgeCondition condition) {
  switch (condition) {
    case C::kUn: return "UN";
    case C::kUt: return "UT";
    case C::kPhi: return "PHI";
    case C::kSigmaN: return "SIGMA_N";
    case C::kSigmaT: return "SIGMA_T";
    case C::kDn: return "DN";
    case C::kAcoustic:
    case C::kImpedance: return "ACOUSTIC";
    case C::kHardWall: return "HARDWALL";
    case C::kContact: return "CONTACT";
  }
  // Reached only by a value outside the enumeration, as each named condition returns above.
  return "";
}

}  // namespace morvis
