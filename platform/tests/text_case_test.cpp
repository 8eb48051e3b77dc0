/*
 * Pins down the case folding and trimming rules: ASCII-only functions leave Cyrillic alone, the
 * locale ones fold it, and bytes that are not valid UTF-8 survive.
 */
#include "platform/text_case.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

TEST(TextCase, CommandTextIsUpperCasedInAsciiOnly) {
  EXPECT_EQ(AsciiUpper("mesh,area=1 да"), "MESH,AREA=1 да");
  EXPECT_EQ(AsciiLower("SXX Ё"), "sxx Ё");
  EXPECT_TRUE(SameTextAscii("Szz", "SZZ"));
  EXPECT_FALSE(SameTextAscii("Szz", "SZZ "));
}

TEST(TextCase, LocaleRulesFoldCyrillicToo) {
  EXPECT_EQ(AnsiUpper("да, ёлка, steel"), "ДА, ЁЛКА, STEEL");
  EXPECT_EQ(AnsiLower("ПЬЕЗОКЕРАМИКА ЦТС-19"), "пьезокерамика цтс-19");
  EXPECT_TRUE(SameText("Сталь", "СТАЛЬ"));
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(AnsiUpper("a\xFF" "b"), "A\xFF" "B");  // stray bytes pass unchanged
}

TEST(TextCase, TrimDropsBlanksAndControlCharacters) {
  EXPECT_EQ(Trim("  \t KP,1 \r\n"), "KP,1");
  EXPECT_EQ(Trim(" \t "), "");
}

}  // namespace
}  // namespace morvis
