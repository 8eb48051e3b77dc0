/*
 * Pins conversions between text and numbers in both directions. The parsers take a whole text or
 * return no value, and IsRealBeyondRange then tells a well-formed number outside the range of long
 * double from text that is no number. The formatters are held to exact strings, and the last test
 * repeats both directions under another locale.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace morvis {
namespace {

TEST(NumberText, ParseRealAcceptsOnlyWholeNumbers) {
  struct Case { const char* text; bool ok; long double value; } cases[] = {
      {"1", true, 1},           {" -2.5 ", true, -2.5L},     {"+3e2", true, 300},
      {"1.5E-3", true, 0.0015L}, {".5", true, 0.5L},          {"1,5", false, 0},
      {"", false, 0},           {"abc", false, 0},           {"1.0x", false, 0},
      {"inf", false, 0},        {"nan", false, 0},           {"0x10", false, 0},
      {"+-1", false, 0},        {" 1.00000000000000E+0000", true, 1},
      {"1a.5", false, 0},       {"-", false, 0},             {".", false, 0},
      {"1.5E", false, 0},
  };
  for (const auto& c : cases) {
    auto v = ParseReal(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // A wrong has_value is already reported above; the value is read only when there is one, since
    // dereferencing an empty optional is undefined.
    if (v && c.ok) {
      EXPECT_DOUBLE_EQ(static_cast<double>(*v), static_cast<double>(c.value)) << c.text;
    }
  }
}

// A number written too large or too small for a long double is told from
// text that is no number, so that its refusal can say it is out of range.
TEST(NumberText, RealsBeyondTheRangeAreToldFromNoNumber) {
  for (const char* beyond : {"1E5000", "-1E5000", " 1.5E+99999 ", "1E-5000", "+2e-99999"}) {
    EXPECT_TRUE(IsRealBeyondRange(beyond)) << beyond;
    EXPECT_FALSE(ParseReal(beyond).has_value()) << beyond;
  }
  // 1E400 is too large for a double but fits the long double expected here; 1E5000x is malformed,
  // so its size does not matter.
  for (const char* other : {"1E400", "0", "1.5", "", "abc", "1E5000x", "inf", "+-1E5000", "1.5E"})
    EXPECT_FALSE(IsRealBeyondRange(other)) << other;
}

TEST(NumberText, ParseIntegerDecimalAndHex) {
  EXPECT_EQ(ParseInteger("42"), 42);
  EXPECT_EQ(ParseInteger(" -7 "), -7);
  EXPECT_EQ(ParseInteger("$FF"), 255);
  // The smallest long long has no positive counterpart: its digits without the minus overflow, as
  // the next line shows, so the sign must count in the range check.
  EXPECT_EQ(ParseInteger("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_FALSE(ParseInteger("9223372036854775808"));
  EXPECT_FALSE(ParseInteger("1.0"));
  EXPECT_FALSE(ParseInteger("#"));
  EXPECT_FALSE(ParseInteger(""));
}

TEST(NumberText, FloatToStrGeneralForm) {
  // At most 15 significant digits are kept: a 16-digit integer switches to an exponent and rounds
  // to 1.23456789012346E15, while the 15-digit one stays plain.
  struct Case { long double value; const char* text; } cases[] = {
      {0, "0"},          {1, "1"},             {-2.5L, "-2.5"},
      {0.1L, "0.1"},     {1e-5L, "0.00001"},   {1e-6L, "1E-6"},
      {1.5e20L, "1.5E20"}, {123456789012345.0L, "123456789012345"},
      {1234567890123456.0L, "1.23456789012346E15"}, {1.0L / 3, "0.333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text);
}

TEST(NumberText, FixedAndScientific) {
  EXPECT_EQ(FormatFixed(3.14159L, 2), "3.14");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(FormatFixed(-0.001L, 2), "0.00");
  EXPECT_EQ(FormatScientific(1234.5L, 3, 3), "1.234E+003");  // ties round to even
  EXPECT_EQ(FormatScientific(-0.5L, 1, 2), "-5.0E-01");
  const std::string huge = FormatFixed(1e300L, 2);  // longer than any fixed buffer
  // 1e300 has 301 digits before the point; the point and two decimals make 304.
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_EQ(huge.substr(0, 2), "10");
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
}

TEST(NumberText, TheProcessLocaleChangesNothing) {
  const std::string before = FormatFixed(1234.5L, 3) + FloatToStr(0.25L);
  const auto parsed_before = ParseReal("2.75");
  if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
  std::locale::global(std::locale("ru_RU.UTF-8"));
  const std::string after = FormatFixed(1234.5L, 3) + FloatToStr(0.25L);
  const auto parsed_after = ParseReal("2.75");
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(before, after);
  EXPECT_EQ(parsed_before, parsed_after);
}

}  // namespace
}  // namespace morvis
