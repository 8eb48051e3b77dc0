#pragma once
// The 57 result slots of a vertex and the names of the per-result step files.
#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace morvis {

// Slots 55 and 56 hold the particle velocity of an acoustic medium (Vr, Vz),
// which the harmonic post-processor writes beside its pressure (p).
inline constexpr int kResultCount = 57;

/// Result slot k of a vertex holds the result named kResultNames[k].
extern const std::array<const char*, kResultCount> kResultNames;

/// Stems of the per-result step files, indexed like the result names; slots
/// 0..8 have none (empty), 9..38 have "UZ_P" .. "UZ_Tyy".
inline constexpr int kStepFileStemCount = 39;
extern const std::array<const char*, kStepFileStemCount> kStepFileStems;

/// Index of a result name compared in ASCII lower case; -1 when absent.
int FindResultName(std::string_view name);

/// Name of the step file of step `step` for result `slot`: eight-digit step,
/// the stem and ".eg" (harmonic) or ".tm" (transient). Slots without a stem
/// give the plain step file name.
std::string StepFileName(int step, int slot, bool harmonic);

/// The slots a nodal result may be read into. All of them after start-up.
using ResultSlotSet = std::bitset<kResultCount>;
ResultSlotSet& ResultSlotMask();

}  // namespace morvis
