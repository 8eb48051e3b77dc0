// The one-value-per-line files: what the writer puts on each line, and the
// forms the reader takes, which are those the general record reader takes
// for such a line.
#include "solvers/common/exchange/value_columns.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

using morvis::testing::TempDir;

TEST(ValueColumns, WritesEachNumberOnALineOfItsOwn) {
  TempDir dir;
  ValueColumnWriter out(dir.path(), "DATA107.TXT");
  out.Integer(1);
  out.Integer(123456);  // wider than its field: every digit kept
  out.Integer(-7, 6);
  out.Real(1.5);
  out.Real(-2.5e-12, 'E');
  out.Line("   1    2");
  out.Close();
  EXPECT_EQ(dir.Read("DATA107.TXT"),
            "    1\r\n123456\r\n    -7\r\n 0.15000000000000D+01\r\n-0.25000000000000E-11\r\n   1    2\r\n");

  ValueColumnWriter wide(dir.path(), "XENVS.TXT");
  wide.UseWideIntegers();
  wide.Integer(5, 6);
  wide.Close();
  EXPECT_EQ(dir.Read("XENVS.TXT"), "#MORVIS WIDE INTEGERS I12\r\n           5\r\n");

  ValueColumnWriter refused(dir.path(), "DATA108.TXT");
  EXPECT_THROW(refused.Real(1e100), SolverOutputError);
}

TEST(ValueColumns, ReadsTheFormsOfTheExchangeFiles) {
  TempDir dir;
  dir.Write("DATA108.TXT",
            " 0.15000000000000D+01\r\n-0.25E-11\n  1.5  \r\n0.15+01\r\n\r\n1.5e0\r\n-0.1q-2\r\n+3\r\n 0. 5D+01\r\n");
  ValueColumnReader in(dir.path(), "data108.txt");  // found without regard to case
  const double expected[] = {1.5, -2.5e-12, 1.5, 1.5, 0.0, 1.5, -1e-3, 3.0, 5.0};
  for (double value : expected) EXPECT_DOUBLE_EQ(in.Real(), value) << "line " << in.line_number() + 1;
  EXPECT_TRUE(in.AtEnd());

  dir.Write("DATA107.TXT", "#MORVIS WIDE INTEGERS I12\r\n           1\r\n  +42\r\n\r\n 1 2\r\n");
  ValueColumnReader integers(dir.path(), "DATA107.TXT");
  EXPECT_EQ(integers.Integer(), 1);
  EXPECT_EQ(integers.Integer(), 42);
  EXPECT_EQ(integers.Integer(), 0);
  EXPECT_EQ(integers.Integer(), 12);  // blanks inside count as nothing
}

// The reader goes through a file in blocks of a few megabytes: lines cut
// by a block's end, and a last line without its line end, read whole.
TEST(ValueColumns, AFileLargerThanTheReadersBlockReadsBackExactly) {
  TempDir dir;
  const int count = 400000;  // 22 bytes a line: some 8.8 MB
  {
    ValueColumnWriter out(dir.path(), "DATA108.TXT");
    for (int i = 0; i < count; ++i) out.Real(i + 0.5 * (i % 3) - 1e5);
    out.Integer(count);
    out.Close();
  }
  {
    std::ofstream tail(dir / "DATA108.TXT", std::ios::binary | std::ios::app);
    tail << "   17";  // no line end
  }
  ValueColumnReader in(dir.path(), "DATA108.TXT");
  int wrong = 0;
  for (int i = 0; i < count; ++i) wrong += in.Real() != i + 0.5 * (i % 3) - 1e5 ? 1 : 0;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(in.Integer(), count);
  EXPECT_FALSE(in.AtEnd());
  EXPECT_EQ(in.Integer(), 17);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.line_number(), count + 2);
}

TEST(ValueColumns, ABadLineOrAShortFileIsNamed) {
  TempDir dir;
  dir.Write("DATA105.TXT", " 0.1D+01\r\n 0.1X+01\r\n");
  ValueColumnReader in(dir.path(), "DATA105.TXT");
  in.Real();
  try {
    in.Real();
    FAIL() << "a line that is no number was read";
  } catch (const SolverInputError& e) {
    EXPECT_STREQ(e.what(), "DATA105.TXT, line 2: '0.1X+01' is not a real number");
  }
  try {
    in.Integer();
    FAIL() << "read past the end";
  } catch (const SolverInputError& e) {
    EXPECT_STREQ(e.what(), "DATA105.TXT: the file ends after line 2, more records were expected");
  }
  EXPECT_THROW(ValueColumnReader(dir.path(), "DATA106.TXT"), SolverInputError);
  // One sign only: "+-1" was read as -1, "--1" as 1.
  dir.Write("DATA107.TXT", "+-1\r\n--1\r\n+-1.0\r\n");
  ValueColumnReader signs(dir.path(), "DATA107.TXT");
  EXPECT_THROW(signs.Integer(), SolverInputError);
  EXPECT_THROW(signs.Integer(), SolverInputError);
  EXPECT_THROW(signs.Real(), SolverInputError);
}

}  // namespace
}  // namespace morvis::solvers
