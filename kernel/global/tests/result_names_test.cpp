/*
 * Pins the slot numbers of selected names, the step file names built from them and the state of
 * the slot mask after start-up.
 */
#include "kernel/global/result_names.h"

#include <gtest/gtest.h>

#include "kernel/global/global_unit.h"

namespace morvis {
namespace {

TEST(ResultNames, LookupIgnoresCase) {
  EXPECT_EQ(FindResultName("SXX"), 29);
  EXPECT_EQ(FindResultName("Szz"), 42);
  EXPECT_EQ(FindResultName("u"), 0);
  EXPECT_EQ(FindResultName("t3"), 54);
  EXPECT_EQ(FindResultName("P"), 9);  // the pressure of UZ_P.txt
  EXPECT_EQ(FindResultName("Vr"), 55);
  EXPECT_EQ(FindResultName("VZ"), 56);
  EXPECT_EQ(FindResultName("nothing"), -1);
  EXPECT_EQ(FindResultName(""), -1);
}

TEST(ResultNames, StepFileNamesFollowTheStems) {
  // Slots 9 and 38 are the first and last with a stem; slot 0 leaves just the number and
  // extension.
  EXPECT_EQ(StepFileName(1, 9, true), "00000001UZ_P.eg");
  EXPECT_EQ(StepFileName(12, 38, false), "00000012UZ_Tyy.tm");
  EXPECT_EQ(StepFileName(3, 0, true), "00000003.eg");
  EXPECT_STREQ(kStepFileStems[29], "UZ_Sxx");  // stems line up with the names
  EXPECT_STREQ(kResultNames[29], "sxx");
}

TEST(ResultNames, EverySlotIsOpenAfterStartUp) {
  // This call also loads the editor preferences, so it replaces the shared modes as well.
  InitializeGlobalUnit();
  EXPECT_TRUE(ResultSlotMask().all());
}

}  // namespace
}  // namespace morvis
