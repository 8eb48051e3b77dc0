/*
 * Checks the spin buttons' logic without widget or timer: the caller passes mouse rows and the
 * button height, and gets back the signed amount to add to the value. A press starts the repeat,
 * which the caller drives with Tick at the interval asked for; a drag ends it and counts pixels
 * from the last row instead. Release returns to idle, where ticks and drags give 0.
 */
#include "ui/dialogs/spinner_state.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

TEST(SpinnerState, PressChoosesTheHalfByTheMiddleRow) {
  struct Case {
    int y;
    SpinnerHalf half;
    double delta;
    int wrap;
  } const cases[] = {
      {0, SpinnerHalf::kUpper, 0.5, 1},
      {8, SpinnerHalf::kUpper, 0.5, 1},  // height / 2 itself is the upper half
      {9, SpinnerHalf::kLower, -0.5, -1},
      {16, SpinnerHalf::kLower, -0.5, -1},
  };
  for (const Case& c : cases) {
    SpinnerState spinner;
    spinner.SetStep(0.5);
    EXPECT_EQ(spinner.Press(c.y, 16), c.delta) << c.y;
    EXPECT_EQ(spinner.Pressed(), c.half) << c.y;
    EXPECT_EQ(spinner.WrapCount(), c.wrap) << c.y;
  }
}

TEST(SpinnerState, HoldingRepeatsAfter500ThenEvery50Ms) {
  SpinnerState spinner;
  EXPECT_EQ(spinner.Press(2, 16), 1.0);
  EXPECT_TRUE(spinner.Repeating());
  EXPECT_EQ(spinner.RepeatInterval(), 500);
  // The first tick after the press still follows the 500 ms delay; it is the tick that switches
  // the interval to 50.
  EXPECT_EQ(spinner.Tick(), 1.0);
  EXPECT_EQ(spinner.RepeatInterval(), 50);
  EXPECT_EQ(spinner.Tick(), 1.0);
  EXPECT_EQ(spinner.RepeatInterval(), 50);

  spinner.Release();
  EXPECT_FALSE(spinner.Repeating());
  // A tick that arrives after the release adds nothing.
  EXPECT_EQ(spinner.Tick(), 0.0);
  EXPECT_EQ(spinner.Press(12, 16), -1.0);
  EXPECT_EQ(spinner.RepeatInterval(), 500);  // a new press starts slow again
}

TEST(SpinnerState, DraggingStopsTheRepeatAndCountsPixels) {
  SpinnerState spinner;
  spinner.SetStep(0.01);
  spinner.Press(4, 16);
  EXPECT_NEAR(spinner.Drag(-6, 16, /*ctrl=*/true), 30 * 0.01, 1e-12);  // 10 pixels up with Ctrl
  EXPECT_FALSE(spinner.Repeating());
  EXPECT_EQ(spinner.Tick(), 0.0);
  // Measured from the last row, -6, not from the press: 4 pixels down without Ctrl are 4 steps
  // off.
  EXPECT_NEAR(spinner.Drag(-2, 16, false), -4 * 0.01, 1e-12);  // 4 pixels down
  EXPECT_EQ(spinner.LastY(), -2);
}

TEST(SpinnerState, PressedHalfFollowsTheFirstCrossingOnly) {
  SpinnerState spinner;
  // Row 12 is the lower half, which starts the wrap count at -1. The two drags cross the middle
  // row 8 and change the half and the count's sign together.
  spinner.Press(12, 16);
  spinner.Drag(3, 16, false);
  EXPECT_EQ(spinner.Pressed(), SpinnerHalf::kUpper);
  EXPECT_EQ(spinner.WrapCount(), 1);
  spinner.Drag(14, 16, false);
  EXPECT_EQ(spinner.Pressed(), SpinnerHalf::kLower);
  EXPECT_EQ(spinner.WrapCount(), -1);

  // After a wrap round the screen edge the half stays where it is.
  spinner.Wrapped(700, -1);
  // The count goes from -1 to -2. Once it has left 1 and -1, crossing the middle row no longer
  // changes the half, as the drag to row 2 shows.
  EXPECT_EQ(spinner.WrapCount(), -2);
  spinner.Drag(2, 16, false);
  EXPECT_EQ(spinner.Pressed(), SpinnerHalf::kLower);

  spinner.Release();
  EXPECT_EQ(spinner.Pressed(), SpinnerHalf::kNone);
  EXPECT_EQ(spinner.WrapCount(), 0);
  EXPECT_EQ(spinner.Drag(0, 16, false), 0.0);  // idle: no drag
}

TEST(SpinnerState, AWrapContinuesTheDragFromTheNewRow) {
  SpinnerState spinner;
  spinner.Press(5, 16);
  // The wrap makes 1000 the last row, so moving to 990 is 10 pixels up at the default step of 1.
  // Counted from the pressed row 5 it would be a jump of 985 down.
  spinner.Wrapped(1000, 1);
  EXPECT_EQ(spinner.Drag(990, 16, false), 10.0);
}

}  // namespace
}  // namespace morvis
