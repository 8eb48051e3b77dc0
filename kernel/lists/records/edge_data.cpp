/*
 * Prepares the condition block of a new edge and recomputes its stored summary mask, which keeps
 * its old value until UpdateEdgeConditionMask runs again.
 */
#include "kernel/lists/records/edge_data.h"

#include <cstddef>

namespace morvis {

EdgeConditions DefaultEdgeConditions() {
  EdgeConditions block;
  block.ApproxStep = 1;
  for (ConditionFunction& f : block.Functions) f = {-1, -1, -1, -1};
  return block;
}

std::uint8_t UpdateEdgeConditionMask(EdgeConditions& block) {
  // The order must match the numbering of Functions: PhiKind 2 with Functions[2].A = 7 sets bit 2,
  // adding 4.
  const bool on[kEdgeConditionCount] = {block.UnOn != 0,       block.UtOn != 0,       block.PhiKind != 0,
                                        block.SigmaNKind != 0, block.SigmaTKind != 0, block.DnOn != 0};
  std::uint8_t mask = 0;
  for (int k = 0; k < kEdgeConditionCount; ++k)
    if (on[k] && block.Functions[static_cast<std::size_t>(k)].A != -1) mask |= static_cast<std::uint8_t>(1u << k);
  block.ConditionMask = mask;
  return mask;
}

}  // namespace morvis
