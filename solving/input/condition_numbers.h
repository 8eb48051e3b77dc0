#pragma once
// How the edge conditions are numbered for the time functions (GrNomFun.txt).
// Conditions 0..2 (Un, Ut, Phi) form the displacement group, 3..5 (SigmaN,
// SigmaT, Dn) the load group; each group has its own running number over all
// edges, and every edge with a numbered condition of a group gets a running
// number of the group's edges as well.
#include <cstdint>
#include <string>

#include "kernel/lists/records/edge_data.h"

namespace morvis {

class Object_2D;

inline constexpr int kDisplacementGroup[] = {0, 1, 2};
inline constexpr int kLoadGroup[] = {3, 4, 5};

/// The condition mask of the block as it stands now (the stored one may be
/// stale): bit c when condition c is on and has an A function number.
std::uint8_t CurrentConditionMask(const EdgeConditions& conditions);

/// Condition c is numbered: in a time task when it is on and has a time
/// function (mask bit c), in any other task when it is on.
bool IsConditionNumbered(const EdgeConditions& conditions, int c, std::uint8_t task_kind);

/// Line 1 the numbered conditions of the displacement group, line 2 of the
/// load group (I); lines 3 and 4 the electrode groups and the punch groups
/// of a time task, 0 otherwise (I); then per geometry edge N0..N5, G1, G2
/// (I5 each).
std::string ConditionNumbersText(const Object_2D& document, std::uint8_t task_kind);

/// Brings the stored condition masks of all geometry edges up to date, then
/// writes "GrNomFun.txt".
void WriteConditionNumbers(Object_2D& document, std::uint8_t task_kind);

/// Recomputes the stored ConditionMask of every geometry edge.
void UpdateConditionMasks(Object_2D& document);

}  // namespace morvis
