/*
 * Checks the number behind the spin box without any widget: how it is formatted, parsed, limited
 * and stepped. A set value is formatted first, and the number read back from that text is what
 * gets stored, so display and value agree. Typed text goes the other way: it is parsed, and if it
 * is no number it stays visible while the old value is kept. Steps add to the stored value without
 * rounding it to the display. Limits act on set and stepped values but not on typed ones, and a
 * callback reports changes of the text.
 */
#include "ui/dialogs/spin_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace morvis {
namespace {

// With decimals, `higher` + `decimal` gives the number of significant digits: 3 + 2 shows 1.5 as
// "1.5000E+00", five digits. With `decimal` 0 the value is rounded to a plain integer.
struct FormatCase {
  double value;
  int higher;
  int decimal;
  const char* text;
};

TEST(SpinValueFormat, DisplayTextFollowsTheFormat) {
  // The exponent's width follows the decimals too: 1, 2 and 8 decimals give 1, 2 and 4 exponent
  // digits, and 20 decimals still give 4. Zero is "0" in either form.
  const FormatCase cases[] = {
      {0, 1, 8, "0"},
      {0, 3, 0, "0"},
      {1.5, 1, 8, "1.50000000E+0000"},
      {-1.5, 1, 8, "-1.50000000E+0000"},
      {0.001, 1, 8, "1.00000000E-0003"},
      {123456.0, 1, 2, "1.23E+05"},
      {1.5, 1, 1, "1.5E+0"},
      {1.5, 3, 2, "1.5000E+00"},
      {2.5, 1, 0, "2"},  // halves go to the even neighbour
      {3.5, 1, 0, "4"},
      {-2.5, 1, 0, "-2"},
      {-0.4, 1, 0, "0"},  // never "-0"
      {1e20, 1, 0, "100000000000000000000"},
      {1.0 / 3.0, 20, 20, "3.33333333333333315E-0001"},  // at most 18 significant digits
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(SpinValue::FormatValue(c.value, c.higher, c.decimal), c.text)
        << c.value << " with " << c.higher << "+" << c.decimal;
}

// 1e300 has 301 digits, so the text must not be cut to a small buffer. Just the length and first
// digit are compared, because the nearest double is not exactly a power of ten.
TEST(SpinValueFormat, HugeIntegersAreWrittenOut) {
  const std::string text = SpinValue::FormatValue(1e300, 1, 0);
  EXPECT_EQ(text.size(), 301u);
  EXPECT_EQ(text.substr(0, 1), "1");
}

// An empty optional means the text is refused. Outer spaces and one comma as decimal separator are
// accepted; "inf" and "nan" are refused although the C library's strtod would read them.
TEST(SpinValueParse, TypedTextsReadAsNumbersOrNot) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } const cases[] = {
      {"1.5", 1.5},       {"1,5", 1.5},          {" -2e3 ", -2000.0}, {"+0.25", 0.25},
      {"1,5,3", {}},      {"abc", {}},           {"", {}},           {"1e400", {}},  // beyond a double
      {"inf", {}},        {"nan", {}},           {"1.5.", {}},       {"1E-0003", 0.001},
  };
  for (const Case& c : cases) EXPECT_EQ(SpinValue::ParseValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(SpinValueParse, ShownTextReadsBackToTheSameText) {
  // What the box stores after a set is what it shows: showing that again
  // changes nothing.
  for (const double x : {1.0 / 3.0, -2.0 / 7.0, 6.02214076e23, 1e-300, 123.456}) {
    // 0 decimals covers the integer form, where 1e-300 becomes "0" and must stay "0"; the others
    // cover the exponent form.
    for (const int decimal : {0, 1, 4, 8, 15}) {
      SpinValue number;
      number.SetDecimalPart(decimal);
      number.SetValue(x);
      const std::string shown = number.Text();
      ASSERT_TRUE(number.TextValid());
      number.SetValue(number.Value());
      EXPECT_EQ(number.Text(), shown) << x << " with " << decimal;
      // The same round trip through the static functions; the 1 matches the digits before the
      // point that `number` uses by default.
      EXPECT_EQ(SpinValue::FormatValue(*SpinValue::ParseValue(shown), 1, decimal), shown);
    }
  }
}

TEST(SpinValue, SettingTakesThePrecisionOfTheDisplay) {
  SpinValue number;
  number.SetDecimalPart(2);
  // Three significant digits are shown, so 1.23456 is cut to 1.23 in the stored value as well.
  number.SetValue(1.23456);
  EXPECT_EQ(number.Text(), "1.23E+00");
  EXPECT_DOUBLE_EQ(number.Value(), 1.23);

  number.SetDecimalPart(0);
  number.SetValue(2.5);
  EXPECT_EQ(number.Text(), "2");
  EXPECT_EQ(number.Value(), 2.0);
  number.SetValue(3.5);
  EXPECT_EQ(number.Text(), "4");
  EXPECT_EQ(number.Value(), 4.0);
}

// Limits count when Max is above Min and Max is not 0. With -5..0 or 3..3 the value set passes
// through unchanged.
TEST(SpinValue, ClampsSetValuesOnlyWithLimits) {
  struct Case {
    double min, max, set, expected;
  } const cases[] = {
      {-180, 180, 200, 180},  {-180, 180, -500, -180}, {-180, 180, 12, 12},
      {-5, 0, -10, -10},      // Max 0: no limits
      {3, 3, 200, 200},       // Min equal to Max: no limits
  };
  for (const Case& c : cases) {
    SpinValue number;
    number.SetDecimalPart(0);
    number.SetMax(c.max);
    number.SetMin(c.min);
    number.SetValue(c.set);
    EXPECT_EQ(number.Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(SpinValue, LimitsDragEachOtherAlong) {
  SpinValue fresh;
  // Raising Min above Max pulls Max up with it, so Min never ends up above Max here.
  fresh.SetMin(3);
  EXPECT_EQ(fresh.Max(), 3.0);

  SpinValue number;
  number.SetMax(10);
  number.SetMin(2);
  number.SetMax(1);  // below Min: Min follows
  EXPECT_EQ(number.Min(), 1.0);
  EXPECT_EQ(number.Max(), 1.0);
}

// 50 lies outside the limits given afterwards; setting them must correct both the stored number
// and the shown text.
TEST(SpinValue, SettingALimitReclampsTheValue) {
  SpinValue number;
  number.SetDecimalPart(0);
  number.SetValue(50);
  number.SetMin(-10);
  number.SetMax(20);
  EXPECT_EQ(number.Value(), 20.0);
  EXPECT_EQ(number.Text(), "20");
}

// Whoever reads Value() can't rely on it lying within the limits: 200 typed into -180..180 is
// stored and counts as valid.
TEST(SpinValue, TypedValuesAreNotClamped) {
  SpinValue number;
  number.SetMin(-180);
  number.SetMax(180);
  number.SetText("200");
  EXPECT_EQ(number.Value(), 200.0);
  EXPECT_TRUE(number.TextValid());
}

TEST(SpinValue, TextThatIsNoNumberKeepsTheValueUntilOneIsTypedOrSet) {
  SpinValue number;
  number.SetValue(1.5);
  number.SetText("1.5x");
  EXPECT_FALSE(number.TextValid());
  EXPECT_EQ(number.Value(), 1.5);
  EXPECT_EQ(number.Text(), "1.5x");

  number.SetText("1,25");
  EXPECT_TRUE(number.TextValid());
  EXPECT_EQ(number.Value(), 1.25);

  // Empty text is no number either; a following SetValue replaces it and makes the text valid
  // again.
  number.SetText("");
  EXPECT_FALSE(number.TextValid());
  number.SetValue(4);
  EXPECT_TRUE(number.TextValid());
  EXPECT_EQ(number.Value(), 4.0);
}

TEST(SpinValue, StepsKeepTheExactSumAndClamp) {
  SpinValue number;
  number.SetDecimalPart(0);
  number.SetStep(0.25);
  number.SpinStep(0.25);
  number.SpinStep(0.25);
  // 0.5 is shown as "0" because halves go to the even neighbour. If each step started from the
  // shown text, steps of 0.25 would never get away from 0.
  EXPECT_EQ(number.Value(), 0.5);  // not read back from the shown "0"
  EXPECT_EQ(number.Text(), "0");

  number.SetMin(0);
  number.SetMax(1);
  // Ten steps add up to 2.5, more than the range 0..1 holds, so the sum stops at Max.
  for (int i = 0; i < 10; ++i) number.SpinStep(0.25);
  EXPECT_EQ(number.Value(), 1.0);
}

TEST(SpinValue, AStepAfterBadTextShowsAGoodNumber) {
  SpinValue number;
  number.SetValue(2);
  number.SetText("oops");
  // The step starts from the stored 2, not from the unreadable text, and the result is formatted
  // anew.
  number.SpinStep(1);
  EXPECT_TRUE(number.TextValid());
  EXPECT_EQ(number.Value(), 3.0);
  EXPECT_EQ(number.Text(), "3.00000000E+0000");
}

TEST(SpinValue, ValuesThatAreNoNumbersAreShownButNotStored) {
  SpinValue number;
  number.SetValue(7);
  number.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(number.TextValid());
  EXPECT_EQ(number.Value(), 7.0);
  number.SetStep(1);
  // 7 plus infinity is infinity, which is treated like the NaN above: the text turns invalid and 7
  // stays.
  number.SpinStep(std::numeric_limits<double>::infinity());
  EXPECT_FALSE(number.TextValid());
  EXPECT_EQ(number.Value(), 7.0);
}

TEST(SpinValue, ChangeFiresOncePerChangeOfTheText) {
  SpinValue number;
  int changes = 0;
  number.on_change = [&] { ++changes; };
  number.SetValue(1);
  EXPECT_EQ(changes, 1);
  // The callback depends on the text, so setting a number that is shown the same way is silent.
  number.SetValue(1);  // same text
  EXPECT_EQ(changes, 1);
  number.SetText("2");
  EXPECT_EQ(changes, 2);
  number.SpinStep(0.5);
  EXPECT_EQ(changes, 3);
}

// Halves go to the even neighbour, so 2.5 gives 2, while -3.6 gives -4. 3e9 is above the largest
// 32-bit int, 2147483647, and throws rather than wrapping round.
TEST(SpinValue, IntegerValueRoundsAndRefusesTheOutOfRange) {
  SpinValue number;
  number.SetText("2.5");
  EXPECT_EQ(number.GetIntValue(), 2);
  number.SetText("-3.6");
  EXPECT_EQ(number.GetIntValue(), -4);
  number.SetText("3e9");
  EXPECT_THROW(number.GetIntValue(), std::range_error);
}

// Digit counts that are too small are raised to the floor, 0 decimals and 1 higher digit, not
// refused.
TEST(SpinValue, FormatDigitsHaveTheirFloors) {
  SpinValue number;
  number.SetDecimalPart(-3);
  number.SetHigherPart(0);
  EXPECT_EQ(number.DecimalPart(), 0);
  EXPECT_EQ(number.HigherPart(), 1);
}

}  // namespace
}  // namespace morvis
