/*
 * Splits or reverses the end values of a condition block. Both functions walk one table of member
 * pointers, so a pair missing from it would be neither interpolated nor swapped.
 */
#include "preprocessing/commands/drawing/edge_condition_ends.h"

#include <array>
#include <utility>

namespace morvis {
namespace {

using EndPair = std::pair<PackedExtended EdgeConditions::*, PackedExtended EdgeConditions::*>;

// Every (S1, S2) pair of the block: seven real parts, six imaginary parts.
constexpr std::array<EndPair, 13> kEndPairs{{
    {&EdgeConditions::Un_s1, &EdgeConditions::Un_s2},
    {&EdgeConditions::Ut_s1, &EdgeConditions::Ut_s2},
    {&EdgeConditions::Phi_s1, &EdgeConditions::Phi_s2},
    {&EdgeConditions::SigmaN_s1, &EdgeConditions::SigmaN_s2},
    {&EdgeConditions::SigmaT_s1, &EdgeConditions::SigmaT_s2},
    {&EdgeConditions::Dn_s1, &EdgeConditions::Dn_s2},
    {&EdgeConditions::Impedance_s1, &EdgeConditions::Impedance_s2},
    {&EdgeConditions::Un_s1Im, &EdgeConditions::Un_s2Im},
    {&EdgeConditions::Ut_s1Im, &EdgeConditions::Ut_s2Im},
    {&EdgeConditions::Phi_s1Im, &EdgeConditions::Phi_s2Im},
    {&EdgeConditions::SigmaN_s1Im, &EdgeConditions::SigmaN_s2Im},
    {&EdgeConditions::SigmaT_s1Im, &EdgeConditions::SigmaT_s2Im},
    {&EdgeConditions::Dn_s1Im, &EdgeConditions::Dn_s2Im},
}};

}  // namespace

void CutConditions(const EdgeConditions& block, long double t, EdgeConditions& first, EdgeConditions& second) {
  // Whole copies come first, so everything outside the table, the time functions included, reaches
  // both pieces unchanged.
  first = block;
  second = block;
  for (const auto& [s1, s2] : kEndPairs) {
    // An exact end value stays exact at the ends and where both ends agree.
    const long double v1 = block.*s1, v2 = block.*s2;
    // With v1 = 10, v2 = 30 and t = 0.25 the cut gets 15: the first piece runs from 10 to 15, the
    // second from 15 to 30.
    const long double at_cut = v1 == v2 ? v1 : v1 + (v2 - v1) * t;
    first.*s2 = at_cut;
    second.*s1 = at_cut;
  }
  first.IsBezier = 0;
  second.IsBezier = 0;
}

void SwapConditionEnds(EdgeConditions& block) {
  for (const auto& [s1, s2] : kEndPairs) std::swap(block.*s1, block.*s2);
  // A curve run backwards meets its control points in reverse order.
  std::swap(block.Ctrl1X, block.Ctrl2X);
  std::swap(block.Ctrl1Y, block.Ctrl2Y);
}

}  // namespace morvis
