// The words and lines of the result files: a word reads as ParseReal reads
// it once D is read as E (the quick path for the solvers' own numbers gives
// the same value to the last bit), and a file splits into lines as the
// solvers end them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/exchange_numbers.h"
#include "platform/number_text.h"
#include "platform/testing/temp_dir.h"
#include "solving/results/result_file_error.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace {

// What the reader did before: D and d as E, then ParseReal.
std::optional<long double> AsParseReal(std::string word) {
  for (char& c : word)
    if (c == 'D' || c == 'd') c = 'E';
  return ParseReal(word);
}

void ExpectAsParseReal(const std::string& word) {
  const std::optional<long double> expected = AsParseReal(word);
  const std::optional<long double> read = ParseResultWord(word);
  ASSERT_EQ(read.has_value(), expected.has_value()) << "'" << word << "'";
  if (!read) return;
  // Bit for bit: the same value and the same sign of a zero.
  EXPECT_EQ(*read, *expected) << "'" << word << "'";
  EXPECT_EQ(std::signbit(*read), std::signbit(*expected)) << "'" << word << "'";
}

TEST(ResultWords, ReadAsParseRealReadsThem) {
  const char* words[] = {
      "0", "-0", "+0", "-0.00000000000000E+00", "1", "+1", "-1", "+-1", "-+1", "--1", "++1", "1.", ".5", "-.5", ".",
      "-", "+", "", "1e5", "1E+05", "1e-05", "1D+05", "0.12345678901234D+05", "1d5", "1e", "1e+", "1E+0005",
      "1E+00005", "1e99999", "1e-99999", "2.5.3", "1e5e5", "1x", "x1", "inf", "nan", "0x10", "1,5",
      "12345678901234567890", "1234567890123456789", "0.000000000000000000000000000012345678901234567890",
      "99999999999999999999999999999", "1e27", "1e28", "1e-27", "1e-28", "4.9406564584124654E-324",
      "1.18973149535723176502e+4932", "3.64519953188247460253e-4951", "\x01" "1.5", "1.5\x1f", "1\x01" "5",
      "-1.45648051763357E-08", " 0.25000000000000E+01", "123456789012345678901234567890123456789012345678901234567890"
      "1234567890E-40"};
  for (const char* w : words) ExpectAsParseReal(w);
}

TEST(ResultWords, TheSolversNumbersReadToTheLastBit) {
  std::mt19937_64 random(47);
  std::uniform_int_distribution<int> exponent(-60, 60);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> digits(1, 24);
  for (int k = 0; k < 200000; ++k) {
    const long double value = static_cast<long double>(mantissa(random)) * std::pow(10.0L, exponent(random));
    ExpectAsParseReal(FormatSolverReal(value));
    // Free-form spellings: digits, a point somewhere, an exponent or none.
    std::string word = random() % 2 ? "-" : "";
    const int n = digits(random);
    for (int d = 0; d < n; ++d) word += static_cast<char>('0' + random() % 10);
    if (random() % 2) word.insert(random() % word.size() + (word[0] == '-'), ".");
    if (random() % 2) word += (random() % 2 ? "E" : "d") + std::to_string(exponent(random));
    ExpectAsParseReal(word);
  }
}

TEST(ResultWords, ALineGivesItsFirstNumbersAndIgnoresTheRest) {
  long double values[3] = {};
  EXPECT_TRUE(SplitResultNumbers("\t 1  -2.5D+00\v3 four", 3, values));
  EXPECT_EQ(values[0], 1.0L);
  EXPECT_EQ(values[1], -2.5L);
  EXPECT_EQ(values[2], 3.0L);
  EXPECT_FALSE(SplitResultNumbers("1 2", 3, values));
  EXPECT_FALSE(SplitResultNumbers("1 x 3", 3, values));
  EXPECT_FALSE(SplitResultNumbers("", 1, values));
  std::vector<long double> read;
  EXPECT_TRUE(SplitResultNumbers(std::string("7 8"), 2, read));
  EXPECT_EQ(read, (std::vector<long double>{7, 8}));
}

TEST(ResultFileLines, SplitAsTheSolversEndThem) {
  testing::TempDir dir;
  const std::string mark(kWideIntegersMark);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // empty with `refused`: the message part expected
    const char* refused;
  };
  const Case cases[] = {
      {"CR LF and LF", "1 2\r\n3 4\n\r\n", {"1 2", "3 4", ""}, nullptr},
      {"no file end after blanks", "1 2\r\n  \t", {"1 2", "  \t"}, nullptr},
      {"empty", "", {}, nullptr},
      {"the wide layout's mark is no line", mark + "\r\n" + mark + " \r\n1 2\r\n" + mark + "\r\n",
       {"1 2", mark}, nullptr},
      {"a CR inside a line stays", "1\r2\r\r\n", {"1\r2\r"}, nullptr},
      {"cut inside the last line", "1 2\r\n3 0.2", {}, "line 2: the line is cut short"},
      {"cut inside the mark", mark, {}, "line 1: the line is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir.path() / "RESULT.TXT";
    std::ofstream(path, std::ios::binary) << c.text;
    try {
      const std::vector<std::string> lines = ResultFileLines(dir.path() / "result.txt");
      EXPECT_EQ(c.refused, nullptr) << "read without error";
      EXPECT_EQ(lines, c.lines);
    } catch (const ResultFileError& error) {
      ASSERT_NE(c.refused, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.refused), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(ResultFileText(dir.path() / "none.txt"), ResultFileError);
}

}  // namespace
}  // namespace morvis
