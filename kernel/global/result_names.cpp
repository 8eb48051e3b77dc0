/*
 * Maps result slots to names and to step file names. The position in a table is the slot number,
 * so the two tables must stay aligned over slots 9 to 38, and moving an entry changes the meaning
 * of its slot.
 */
#include "kernel/global/result_names.h"

#include "platform/exchange_numbers.h"
#include "platform/text_case.h"

namespace morvis {

const std::array<const char*, kResultCount> kResultNames = {
    "u",      "v",       "phi",     "psi",   "imu",    "imv",     "imphi",   "impsi",
    "uvsum",  "p",       "dx",      "dy",    "e1",     "e2",      "ee",      "ehelast",
    "ehelech", "ehmix",  "ei",      "emelast", "emelech", "emix",  "emmix",   "ex",
    "ey",     "khom",    "khomv",   "kmix",  "kmixv",  "sxx",     "sxy",     "syy",
    "t1",     "t2",      "te",      "ti",    "txx",    "txy",     "tyy",     "uz",
    "xy",     "Soo",     "Szz",     "Srz",   "Er",     "Ez",      "Trr",     "Too",
    "Tzz",    "Trz",     "Dr",      "Dz",    "Srr",    "E3",      "T3",
    "Vr",     "Vz",
};

const std::array<const char*, kStepFileStemCount> kStepFileStems = {
    "",         "",         "",          "",         "",         "",        "",
    "",         "",         "UZ_P",      "UZ_Dx",    "UZ_Dy",    "UZ_E1",   "UZ_E2",
    "UZ_Ee",    "UZ_Ehelast", "UZ_Ehelech", "UZ_Ehmix", "UZ_Ei", "UZ_Emelast", "UZ_Emelech",
    "UZ_Emix",  "UZ_Emmix", "UZ_Ex",     "UZ_Ey",    "UZ_khom",  "UZ_khomv", "UZ_kmix",
    "UZ_kmixv", "UZ_Sxx",   "UZ_Sxy",    "UZ_Syy",   "UZ_T1",    "UZ_T2",   "UZ_Te",
    "UZ_Ti",    "UZ_Txx",   "UZ_Txy",    "UZ_Tyy",
};

int FindResultName(std::string_view name) {
  // Both sides are lowered because the table has mixed case: "SZZ" matches "Szz" at 42. The first
  // match wins.
  const std::string key = AsciiLower(name);
  for (int k = 0; k < kResultCount; ++k)
    if (AsciiLower(kResultNames[k]) == key) return k;
  return -1;
}

std::string StepFileName(int step, int slot, bool harmonic) {
  // The stem table is shorter than the name table, so slot 42 takes the empty stem: step 3,
  // harmonic, gives "00000003.eg".
  const char* stem = (slot >= 0 && slot < kStepFileStemCount) ? kStepFileStems[slot] : "";
  return IntToStr8(step) + stem + (harmonic ? ".eg" : ".tm");
}

ResultSlotSet& ResultSlotMask() {
  // A new bitset has all bits clear; InitializeGlobalUnit sets them.
  static ResultSlotSet mask;
  return mask;
}

}  // namespace morvis
