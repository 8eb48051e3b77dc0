// The project-file tokenizer and its value record.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/document/format/abstract_data.h"
#include "kernel/document/format/string_parser.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using Tokens = std::vector<std::string>;

// Each call builds its own parser, so a brace comment left open in one case cannot swallow the
// next. Init comes first because it sets the quote mode that Split works by.
Tokens Split(const std::string& line, std::uint8_t mode) {
  StringParser parser;
  parser.Init("", mode);
  parser.Split(line);
  return parser.Tokens();
}

// In these rows mode 1 quotes with apostrophes and mode 2 with double quotes, while mode 0 cuts
// between letters and digits: a12b gives A, 12, B there but A12B in mode 2. Blanks only separate,
// whereas = and , come back as tokens. A doubled apostrophe is no escape, so 'it''s' gives it and
// s.
TEST(StringParserSplit, QuotesDelimitersCommentsAndDigitRuns) {
  struct Case {
    const char* line;
    std::uint8_t mode;
    Tokens tokens;
  };
  const Case cases[] = {
      // Quoted text keeps its case and blanks; the rest is upper-cased.
      {R"(12 "Area one" "steel")", 2, {"12", "Area one", "steel"}},
      {"a=1,b", 2, {"A", "=", "1", ",", "B"}},
      {"a12b", 0, {"A", "12", "B"}},
      {"a12b", 2, {"A12B"}},
      {R"(x "" y)", 2, {"X", "", "Y"}},
      {"'it''s' x", 1, {"it", "s", "X"}},
      {R"(1 "a'b")", 1, {"1", "\"A", "b\""}},  // double quotes are plain text in mode 1
      {"1 2 //comment", 2, {"1", "2"}},
      {"1 2//", 2, {"1", "2//"}},              // a "//" that ends the line is no comment yet
      {"1{abc}2", 2, {"1", "2"}},
      {"1 {a,\"b\"=c} 2", 2, {"1", "2"}},         // nothing inside a brace comment is a token
      {"  -1.5E+0003   7  ", 2, {"-1.5E+0003", "7"}},
      {" 1.00000000000000E+0000-2.00000000000000E+0000", 2, {"1.00000000000000E+0000-2.00000000000000E+0000"}},
      {"$Vertex", 2, {"$VERTEX"}},
      {"Сталь x", 2, {"Сталь", "X"}},  // only ASCII letters change case
      {"", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Split(c.line, c.mode), c.tokens);
  }
}

// Whether a brace is open is kept in the parser between Split calls, so all three lines must go
// through the same object. Each call replaces the token list, which is why the middle line leaves
// it empty.
TEST(StringParserSplit, BraceCommentSpansLines) {
  StringParser parser;
  parser.Init("", StringParser::kDoubleQuotes);
  parser.Split("1 {open");
  EXPECT_EQ(parser.Tokens(), Tokens({"1"}));
  parser.Split("still inside");
  EXPECT_EQ(parser.Tokens(), Tokens());
  parser.Split("end} 2");
  EXPECT_EQ(parser.Tokens(), Tokens({"2"}));
}

// The flags judge the whole token, but the integer and real values take the longest leading
// number: 12abc yields 12 with every flag false, and 1.5xyz yields real 1.5 but integer 0. The
// flags can also overlap, since 1 is integer, number and boolean at once.
TEST(ParseValue, NumbersBooleansAndTexts) {
  struct Case {
    const char* token;
    std::int32_t integer;
    long double real;
    bool is_integer, is_number, is_boolean, boolean;
    const char* text;
  };
  const Case cases[] = {
      {" 1.00000000000000E+0000", 0, 1.0L, false, true, false, false, " 1.00000000000000E+0000"},
      {"-2.50000000000000E-0003", 0, -2.5e-3L, false, true, false, false, "-2.50000000000000E-0003"},
      {"42", 42, 42, true, true, false, false, "42"},
      {"-7", -7, -7, true, true, false, false, "-7"},
      {"$FF", 255, 255, true, true, false, false, "$FF"},
      {"0x10", 16, 16, true, true, false, false, "0x10"},
      {"X1F", 31, 31, true, true, false, false, "X1F"},
      {"TRUE", 0, 0, false, false, true, true, "TRUE"},
      {"off", 0, 0, false, false, true, false, "off"},
      {"1", 1, 1, true, true, true, true, "1"},
      {"n", 0, 0, false, false, true, false, "n"},
      {"12abc", 12, 12, false, false, false, false, "12abc"},   // the longest leading number
      {"1.5xyz", 0, 1.5L, false, false, false, false, "1.5xyz"},
      {"5.", 0, 5, false, true, false, false, "5."},
      {"abc", 0, 0, false, false, false, false, "abc"},
      {"99999999999", 0, 0, false, false, false, false, "99999999999"},  // beyond 32 bits: no integer
      {"1E99999.", 0, 0, false, false, false, false, "1E99999."},          // beyond the extended range: no number
      {"'123", 0, 0, false, false, false, false, "123"},          // an apostrophe makes it text only
      {"", 0, 0, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    AbstractData value;
    ParseValue(value, c.token);
    EXPECT_EQ(value.AsInteger(), c.integer);
    EXPECT_EQ(value.AsReal(), c.real);
    EXPECT_EQ(value.IsInteger, c.is_integer);
    EXPECT_EQ(value.IsNumber, c.is_number);
    EXPECT_EQ(value.IsBoolean, c.is_boolean);
    EXPECT_EQ(value.AsBoolean(), c.boolean);
    EXPECT_EQ(value.AsString(), c.text);
  }
}

TEST(StringParserFile, LinesValuesAndEndOfFile) {
  testing::TempDir dir;
  // CR LF, a bare LF and a bare CR all end lines; the file is Windows-1251.
  const std::string bytes = "[Section] 1\r\n2 \"\xD1\xF2\xE0\xEB\xFC\"\n3\r4";
  const auto file = dir.Write("data.txt", bytes);
  StringParser parser;
  parser.Init(file.string(), StringParser::kDoubleQuotes);
  ASSERT_FALSE(parser.Eof());
  parser.NextLine();
  EXPECT_EQ(parser.Section(), "SECTION");
  parser.ReadLine();
  AbstractData value;
  parser.NextValue(value);
  EXPECT_EQ(value.AsInteger(), 2);
  parser.NextValue(value);
  EXPECT_EQ(value.AsString(), "Сталь");
  parser.NextValue(value);  // past the last token: empty, 0
  EXPECT_EQ(value.AsString(), "");
  EXPECT_EQ(value.AsInteger(), 0);
  // The current line has two tokens, so a throw for 0 shows that token indices do not start there;
  // NextValue past the end gives an empty value instead.
  EXPECT_THROW(parser.GetToken(0, value), std::out_of_range);
  EXPECT_EQ(parser.ReadRawLine(), "3");
  parser.ReadLine();
  EXPECT_EQ(parser.GetLine(), "4");
  // The last line has no line end, yet it is read whole and Eof is true right after it. A further
  // ReadLine is allowed and leaves no tokens.
  EXPECT_TRUE(parser.Eof());
  parser.ReadLine();
  EXPECT_EQ(parser.TokenCount(), 0);

  // Init on an absent file does not throw; the parser is simply at its end from the start.
  StringParser missing;
  missing.Init((dir / "absent.txt").string(), StringParser::kDoubleQuotes);
  EXPECT_TRUE(missing.Eof());
}

TEST(StringParserFile, NoLimitOnTokensPerLine) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += std::to_string(i) + " ";
  const Tokens tokens = Split(line, StringParser::kDoubleQuotes);
  // Each number is followed by a blank, so 1000 rather than 1001 also shows that the trailing
  // blank adds no empty token.
  ASSERT_EQ(tokens.size(), 1000u);
  EXPECT_EQ(tokens.back(), "999");
}

}  // namespace
}  // namespace morvis
