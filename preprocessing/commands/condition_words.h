#pragma once
// The vocabulary of the condition commands: the 56 ACTION words of MV (the
// position is the word's code), the 14 DELETE targets, the 9 words of TRAC,
// and where each word's value lives in a key point's attribute block or an
// edge's condition block.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

/// Key-point groups: displacement along x or the normal, along y or the
/// tangent, force along x or the normal, along y or the tangent.
enum VertexGroup : int { kGroupUnx = 0, kGroupUty = 1, kGroupFnx = 2, kGroupFty = 3 };

/// Edge conditions as the words name them.
enum class EdgeCondition { kUn, kUt, kPhi, kSigmaN, kSigmaT, kAcoustic, kImpedance, kDn, kHardWall, kContact };

struct MvWord {
  const char* text;
  enum Object { kVertex, kEdge, kDelete } object;
  // Key-point words: the group and the kind the word sets (1 "UX".., 2 "UN"..).
  int group = 0;
  int kind = 0;
  // Edge words: the condition, the end (1, 2; 0 for none), and STAMP.
  EdgeCondition condition = EdgeCondition::kUn;
  int end = 0;
  bool stamp = false;
  bool imaginary = false;
};

inline constexpr int kMvWordCount = 56;
inline constexpr int kMvDeleteCode = 55;

/// The word with its code, or nothing.
std::optional<int> FindMvWord(std::string_view text);
const MvWord& MvWordAt(int code);

/// The DELETE targets.
enum class DeleteTarget { kUx, kUy, kUn, kUt, kFx, kFy, kFn, kFt, kPhi, kSigmaN, kSigmaT, kAcoustic, kDn, kHardWall };
std::optional<DeleteTarget> FindDeleteTarget(std::string_view text);
/// The key-point group a target names (UX and UN the same), or nothing for
/// the targets after FT.
std::optional<int> DeleteTargetGroup(DeleteTarget target);

/// The TRAC words: the condition, its number k in Functions, and STAMP.
struct TracWord {
  const char* text;
  EdgeCondition condition;
  int function;
  bool stamp;
};
std::optional<TracWord> FindTracWord(std::string_view text);
/// The TRAC word that switches `condition` on as `kind` (1 plain, 2 STAMP);
/// empty when there is none.
std::string TracWordText(EdgeCondition condition, int kind);
/// The condition of function slot k (0 Un, 1 Ut, 2 Phi, 3 SigmaN, 4 SigmaT, 5 Dn).
EdgeCondition FunctionCondition(int k);

// ---- where the values live ----
std::int32_t& VertexKind(VertexAttributes& block, int group);
long double& VertexValue(VertexAttributes& block, int group, bool imaginary);
/// "UX", "UN_IM", "FT", ... for a group, kind 1 or 2 and part.
std::string VertexWordText(int group, int kind, bool imaginary);

/// The value of an edge condition with end values (UN .. SIGMA_T, IMPEDANCE,
/// DN; IMPEDANCE has no imaginary part, its real one is given instead).
PackedExtended& EdgeValue(EdgeConditions& block, EdgeCondition condition, int end, bool imaginary);
/// "UN_S1", "PHI_STAMP_IM_S2", "IMPEDANCE_S1", ...
std::string EdgeWordText(EdgeCondition condition, int end, bool imaginary, bool stamp);
/// The kind of UN, UT, PHI, SIGMA_N, SIGMA_T, DN as 0 (off), 1 or 2 (STAMP).
int EdgeKind(const EdgeConditions& block, EdgeCondition condition);
void SetEdgeKind(EdgeConditions& block, EdgeCondition condition, int kind);
/// The DELETE target that switches the condition off ("UN", "PHI", "DN", ...).
std::string EdgeDeleteText(EdgeCondition condition);

}  // namespace morvis
