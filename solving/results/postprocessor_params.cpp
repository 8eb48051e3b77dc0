/*
 * Maps a task kind to the result slots on offer and moves the shown slot onto an offered one, both
 * in the record the caller passes. The two steps are separate: setting the allowed slots leaves
 * ResultSlot as it was, so a caller that narrows the set resets the slot itself or calls
 * KeepShownResultOffered afterwards.
 */
#include "solving/results/postprocessor_params.h"

#include <initializer_list>

namespace morvis {
namespace {

// Result slots of the name table: u, v, phi, psi, imu, imv, imphi, impsi, uvsum.
constexpr int kSlotU = 0, kSlotV = 1, kSlotPhi = 2, kSlotPsi = 3, kSlotImU = 4, kSlotImV = 5, kSlotImPhi = 6,
              kSlotImPsi = 7, kSlotUvSum = 8;

ResultSlotSet SlotSetOf(std::initializer_list<int> slots) {
  ResultSlotSet set;
  for (int slot : slots) set.set(static_cast<std::size_t>(slot));
  return set;
}

}  // namespace

TPostprocessor_params& PostprocessorParams() { return ViewOptions(); }

bool SetAllowedResultsForTaskKind(TPostprocessor_params& params, std::uint8_t task_kind) {
  switch (task_kind) {
    case 1:
    case 2:
    case 3:
      params.AvailableResults = SlotSetOf({kSlotU, kSlotV, kSlotPhi, kSlotUvSum});
      return true;
    case 4:
      params.AvailableResults = SlotSetOf(
          {kSlotU, kSlotV, kSlotPhi, kSlotPsi, kSlotImU, kSlotImV, kSlotImPhi, kSlotImPsi, kSlotUvSum});
      return true;
    case 5:
      params.AvailableResults = SlotSetOf({kSlotU, kSlotV, kSlotPhi, kSlotPsi, kSlotUvSum});
      return true;
    default:
      return false;
  }
}

void KeepShownResultOffered(TPostprocessor_params& params) {
  // The range test comes first, so a slot number beyond the set never indexes it.
  if (params.ResultSlot < params.AvailableResults.size() && params.AvailableResults[params.ResultSlot]) return;
  // The lowest offered slot wins: with psi (3) shown and 0, 1, 2 and 8 offered, ResultSlot becomes
  // 0. An empty set leaves it unchanged.
  for (std::size_t slot = 0; slot < params.AvailableResults.size(); ++slot)
    if (params.AvailableResults[slot]) {
      params.ResultSlot = static_cast<std::uint8_t>(slot);
      return;
    }
}

}  // namespace morvis
