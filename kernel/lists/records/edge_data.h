#pragma once
// The edge record: two vertex indexes and the edge condition block with the
// mechanical, electrical and acoustic conditions and loads, their time
// functions and the Bezier data. S1 and S2 are a condition's values at the
// two ends (the solvers vary it linearly between them). The field names are
// those of the project file, the condition commands and the solver writers.
#include <array>
#include <cstdint>

#include "kernel/lists/records/packed_extended.h"

namespace morvis {

/// Numbers of the coefficient records of the time function
/// (A·t + B)·cos(2π·W·t + F); -1 means none.
struct ConditionFunction {
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t W = 0;
  std::int32_t F = 0;
  friend bool operator==(const ConditionFunction&, const ConditionFunction&) = default;
};

/// Condition k of the mask and of Functions: 0 Un, 1 Ut, 2 Phi, 3 SigmaN,
/// 4 SigmaT, 5 Dn.
inline constexpr int kEdgeConditionCount = 6;

struct EdgeConditions {
  // The extended reals first, each in its ten bytes, then the integers and
  // flags: no padding between them (a mesh holds hundreds of thousands of
  // these blocks).
  PackedExtended Un_s1, Un_s2;                    // "UN_S1", "UN_S2"
  PackedExtended Ut_s1, Ut_s2;                    // "UT_S1", "UT_S2"
  PackedExtended Phi_s1, Phi_s2;                  // potential or electrode potential
  PackedExtended SigmaN_s1, SigmaN_s2;            // normal stress or stamp load
  PackedExtended SigmaT_s1, SigmaT_s2;            // tangential stress or stamp load
  PackedExtended Dn_s1, Dn_s2;                    // normal electric induction
  PackedExtended Impedance_s1, Impedance_s2;      // acoustic impedance
  PackedExtended Ctrl1X, Ctrl1Y, Ctrl2X, Ctrl2Y;  // inner control points
  PackedExtended Un_s1Im, Un_s2Im, Ut_s1Im, Ut_s2Im, Phi_s1Im, Phi_s2Im;
  PackedExtended SigmaN_s1Im, SigmaN_s2Im, SigmaT_s1Im, SigmaT_s2Im, Dn_s1Im, Dn_s2Im;
  std::int32_t PhiKind = 0;       // condition 2: 0 off, 1 potential, 2 electrode
  std::int32_t SigmaNKind = 0;    // condition 3: 0 off, 1 normal stress, 2 stamp
  std::int32_t SigmaTKind = 0;    // condition 4: 0 off, 1 tangential stress, 2 stamp
  std::int32_t AcousticKind = 0;  // 0 none, 1 "ACOUSTIC", 2 "IMPEDANCE"
  std::int32_t ContactGroup = 0;  // "CONTACT"
  std::int32_t Marker = 0;        // boundary marker: number of the geometry edge under a mesh edge
  std::array<ConditionFunction, kEdgeConditionCount> Functions{};
  std::uint8_t UnOn = 0;          // condition 0 on
  std::uint8_t UtOn = 0;          // condition 1 on
  std::uint8_t DnOn = 0;          // condition 5 on
  std::uint8_t HardWall = 0;      // "HARDWALL"
  std::uint8_t IsBezier = 0;      // 0 straight, 1 cubic Bezier from V1 to V2
  std::uint8_t ApproxStep = 0;    // straight pieces of a sampled Bezier edge
  std::uint8_t ConditionMask = 0; // see UpdateEdgeConditionMask
  friend bool operator==(const EdgeConditions&, const EdgeConditions&) = default;
};

/// The block of a new edge: all zero except ApproxStep 1 and every function
/// number -1. (A value-initialised block, as Edge_List.Add makes, is all zero.)
EdgeConditions DefaultEdgeConditions();

/// Sets bit k of ConditionMask when condition k is switched on and its time
/// function has an A number other than -1; stores and returns the mask.
std::uint8_t UpdateEdgeConditionMask(EdgeConditions& block);

struct EdgeData {
  EdgeConditions Conditions;
  std::int32_t V1 = 0;  // vertex indexes of the ends; the pair is unordered
  std::int32_t V2 = 0;
  std::uint8_t Selected = 0;  // toggled by "S" with TYPE=EDGE
  std::uint8_t UseCount = 0;  // extra uses; Delete removes the edge only at 0
  friend bool operator==(const EdgeData&, const EdgeData&) = default;
};

}  // namespace morvis
