/*
 * Pins the text of numbers written for exchange files: reals in a 21-column and a 23-column form,
 * integers padded on either side, and flags. FitsExchangeFiles is checked against FormatSolverReal
 * itself, so the rule that admits a value and the form that writes it cannot drift apart. The last
 * test formats the same numbers before and after a locale change and expects identical text.
 */
#include "platform/exchange_numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace morvis {
namespace {

struct RealCase {
  long double value;
  const char* text;
};

TEST(FormatSolverReal, WritesTwentyOneColumns) {
  // The 21 columns are a minus or blank, one digit, the point, 14 decimals, E, the exponent's sign
  // and two exponent digits. Negative zero gets the blank, like plain zero.
  const RealCase cases[] = {
      {1.0L, " 1.00000000000000E+00"},
      {-0.00125L, "-1.25000000000000E-03"},
      {0.0L, " 0.00000000000000E+00"},
      {-0.0L, " 0.00000000000000E+00"},
      {123456.789L, " 1.23456789000000E+05"},
      {-2.5e-12L, "-2.50000000000000E-12"},
      {1.0e-99L, " 1.00000000000000E-99"},
      {9.99999999999999e99L, " 9.99999999999999E+99"},
      {5.0e-100L, " 0.00000000000000E+00"},      // below the form: zero
      {-3.0e-200L, " 0.00000000000000E+00"},
      {1.234567890123456789L, " 1.23456789012346E+00"},  // 15 significant digits
      {9.999999999999996e-100L, " 1.00000000000000E-99"},  // rounds into range
  };
  for (const auto& c : cases) {
    const std::string text = FormatSolverReal(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 21u);
  }
}

TEST(FormatSolverReal, RefusesWhatTheFormCannotHold) {
  // The limit applies after rounding to 15 digits: 9.999999999999999e99 has 16, rounds up to
  // 1E+100 and would need a third exponent digit.
  for (long double v : {1.0e100L, -1.0e100L, 9.999999999999999e99L, 1.0e300L,
                        std::numeric_limits<long double>::infinity(),
                        -std::numeric_limits<long double>::infinity(),
                        std::numeric_limits<long double>::quiet_NaN()})
    EXPECT_THROW(FormatSolverReal(v), ExchangeNumberError) << static_cast<double>(v);
}

// The model keeps what the exchange form writes as itself: a value it writes
// as 0, or cannot write, is refused where it is typed.
TEST(FitsExchangeFiles, IsWhatTheFormWritesAsItself) {
  const struct {
    long double value;
    bool fits;
  } cases[] = {
      {0.0L, true},
      {-0.0L, true},
      {1.0L, true},
      {-2.5e-12L, true},
      {1.0e-99L, true},
      {-1.0e-99L, true},
      {9.999999999999996e-100L, true},  // rounds to 1E-99
      {9.0e-100L, false},
      {1.0e-120L, false},
      {std::numeric_limits<long double>::denorm_min(), false},
      {9.99999999999999e99L, true},
      {-9.99999999999999e99L, true},
      {9.999999999999999e99L, false},  // rounds to 1E+100
      {1.0e100L, false},
      {1.0e400L, false},
      {-1.0e4932L, false},
      {std::numeric_limits<long double>::infinity(), false},
      {std::numeric_limits<long double>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsExchangeFiles(c.value), c.fits) << static_cast<double>(c.value);
    bool written_as_itself = false;
    try {
      // Zero is let through first, because for other values text equal to that of 0 means the
      // value was lost, as with 9.0e-100. A refusal such as 1.0e100 throws and leaves the flag
      // false.
      written_as_itself = c.value == 0 || FormatSolverReal(c.value) != FormatSolverReal(0);
    } catch (const ExchangeNumberError&) {
    }
    EXPECT_EQ(written_as_itself, c.fits) << static_cast<double>(c.value);
  }
}

// Four exponent digits make up the two extra columns, so 1.0e-300 keeps its value here, while the
// 21-column form writes numbers that small as zero.
TEST(FormatSdoReal, WritesTwentyThreeColumns) {
  EXPECT_EQ(FormatSdoReal(1.0L), " 1.00000000000000E+0000");
  EXPECT_EQ(FormatSdoReal(-0.00125L), "-1.25000000000000E-0003");
  EXPECT_EQ(FormatSdoReal(0.0L), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatSdoReal(1.0e-300L), " 1.00000000000000E-0300");
  EXPECT_THROW(FormatSdoReal(std::numeric_limits<long double>::quiet_NaN()), ExchangeNumberError);
}

// Widths are minimums: 1234567 asked for in six columns comes out with all seven digits, not cut.
TEST(ExchangeIntegers, PaddingAndAlignment) {
  EXPECT_EQ(IntToStrPadded(7, 6), "7     ");
  EXPECT_EQ(IntToStrPadded(-12, 6), "-12   ");
  EXPECT_EQ(IntToStrPadded(1234567, 6), "1234567");
  EXPECT_EQ(IntToStrRight(42), "   42");
  EXPECT_EQ(IntToStrRight(-1), "   -1");
  EXPECT_EQ(IntToStrRight(123456), "123456");
  EXPECT_EQ(IntToStr8(1), "00000001");
  EXPECT_EQ(IntToStr8(123456789), "123456789");
  EXPECT_EQ(FormatSolverFlag(true), " T");
  EXPECT_EQ(FormatSolverFlag(false), " F");
}

// A Russian locale uses "," as decimal separator: nothing written may change.
TEST(ExchangeNumbers, TheProcessLocaleChangesNoDigit) {
  const std::string before = FormatSolverReal(-1234.5L) + FormatSdoReal(0.5L) + IntToStrRight(12345);
  const char* ru = std::setlocale(LC_ALL, "ru_RU.UTF-8");
  if (!ru) GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
  // setlocale reaches only the C library; C++ streams created later take the global std::locale,
  // so both are switched, and both are put back for the tests that follow.
  std::locale::global(std::locale("ru_RU.UTF-8"));
  const std::string after = FormatSolverReal(-1234.5L) + FormatSdoReal(0.5L) + IntToStrRight(12345);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace morvis
