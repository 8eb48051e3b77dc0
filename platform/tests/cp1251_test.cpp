#include "platform/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace morvis {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The C library's own converter, as an outside reference for the table.
std::string IconvToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = bytes, out(bytes.size() * 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t src_left = in.size(), dst_left = out.size();
  const size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - dst_left);
  return out;
}

TEST(Cp1251, AllBytesSurviveARoundTrip) {
  const std::string bytes = AllBytes();
  const std::string utf8 = Cp1251ToUtf8(bytes);
  EXPECT_TRUE(IsValidUtf8(utf8));
  size_t lost = 99;
  EXPECT_EQ(Utf8ToCp1251(utf8, &lost), bytes);
  EXPECT_EQ(lost, 0u);
}

TEST(Cp1251, AgreesWithTheCLibraryConverter) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const std::string byte(1, static_cast<char>(b));
    const std::string expected = IconvToUtf8(byte);
    if (expected.empty() && b != 0) GTEST_SKIP() << "iconv has no CP1251";
    EXPECT_EQ(Cp1251ToUtf8(byte), expected) << "byte " << b;
  }
}

TEST(Cp1251, RussianTextAndMissingCharacters) {
  EXPECT_EQ(Cp1251ToUtf8("\xC7\xE0\xE3\xF0\xF3\xE7\xEA\xE0"), "Загрузка");
  EXPECT_EQ(Utf8ToCp1251("Ёё№"), "\xA8\xB8\xB9");
  size_t lost = 0;
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b", &lost), "a?b");  // a CJK letter has no byte
  EXPECT_EQ(lost, 1u);
  EXPECT_EQ(Utf8ToCp1251("x\xFFy", &lost), "x?y");  // not UTF-8 at all
  EXPECT_EQ(lost, 1u);
  // Appended line by line: runs of ASCII around the letters, a character cut
  // short at the very end.
  std::string listing = "01";
  AppendUtf8AsCp1251(listing, "УЗЕЛ N=  7 u=", &lost);
  EXPECT_EQ(lost, 0u);
  AppendUtf8AsCp1251(listing, " ab\xD0", &lost);
  EXPECT_EQ(listing, "01\xD3\xC7\xC5\xCB N=  7 u= ab?");
  EXPECT_EQ(lost, 1u);
}

TEST(Cp1251, FileTextIsTakenAsUtf8OnlyWhenWellFormed) {
  EXPECT_EQ(TextFileToUtf8("Сталь"), "Сталь");
  EXPECT_EQ(TextFileToUtf8("\xD1\xF2\xE0\xEB\xFC"), "Сталь");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xD0"));          // cut short
}

}  // namespace
}  // namespace morvis
