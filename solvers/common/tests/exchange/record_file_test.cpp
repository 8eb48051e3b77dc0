#include "solvers/common/exchange/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/aside_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

using morvis::testing::TempDir;

TEST(FortranReal, WritesTheZeroPointForm) {
  struct Case {
    double value;
    int width, decimals;
    char letter;
    const char* text;
  } cases[] = {
      {1.5, 21, 14, 'E', " 0.15000000000000E+01"},
      {0.0, 21, 14, 'E', " 0.00000000000000E+00"},
      {-0.0, 21, 14, 'E', " 0.00000000000000E+00"},
      {-2.5e-12, 21, 14, 'E', "-0.25000000000000E-11"},
      {123456.789, 17, 10, 'D', " 0.1234567890D+06"},
      {1e5, 12, 5, 'D', " 0.10000D+06"},
      {0.999999999999999999, 21, 14, 'E', " 0.10000000000000E+01"},
      {1e-99, 21, 14, 'E', " 0.10000000000000E-98"},
      {1e-120, 21, 14, 'E', " 0.00000000000000E+00"},  // below the two-digit form: zero
      {2.5, 8, 2, 'F', "    2.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFortranReal(c.value, c.width, c.decimals, c.letter), c.text);
  EXPECT_THROW(FormatFortranReal(1e100, 21, 14), std::domain_error);
  EXPECT_THROW(FormatFortranReal(std::nan(""), 21, 14), std::domain_error);
}

TEST(FortranInteger, RightAlignsAndNeverCuts) {
  EXPECT_EQ(FormatFortranInteger(42, 5), "   42");
  EXPECT_EQ(FormatFortranInteger(-7, 3), " -7");
  EXPECT_EQ(FormatFortranInteger(123456, 5), "123456");  // the run time would print *****
  EXPECT_EQ(FormatFortranLogical(true, 2), " T");
}

TEST(FortranFields, ParseAsTheRunTimeReadsThem) {
  EXPECT_EQ(*ParseFortranReal(" 0.15000000000000E+01"), 1.5);
  EXPECT_EQ(*ParseFortranReal("0.15D+01"), 1.5);
  EXPECT_EQ(*ParseFortranReal("0.15+01"), 1.5);
  EXPECT_EQ(*ParseFortranReal("-2.5e-3"), -2.5e-3);
  EXPECT_EQ(*ParseFortranReal("   "), 0.0);  // a blank field reads as zero
  EXPECT_EQ(*ParseFortranReal("7"), 7.0);
  EXPECT_FALSE(ParseFortranReal("abc"));
  EXPECT_FALSE(ParseFortranReal("1.5E"));
  EXPECT_FALSE(ParseFortranReal("1e999"));  // not finite
  EXPECT_EQ(*ParseFortranInteger("   12"), 12);
  EXPECT_EQ(*ParseFortranInteger(" 1 2 "), 12);  // blanks inside a field count as nothing
  EXPECT_FALSE(ParseFortranInteger("1.5"));
  // One sign only: "--1" was read as 1, "+-1" as -1.
  for (const char* field : {"--1", "  --1", "+-1", "-+1", "++1", "-", " - "})
    EXPECT_FALSE(ParseFortranInteger(field)) << field;
  EXPECT_EQ(*ParseFortranInteger("  -1"), -1);
  EXPECT_EQ(*ParseFortranInteger("+7"), 7);
  EXPECT_EQ(*ParseFortranLogical(" .TRUE."), true);
  EXPECT_EQ(*ParseFortranLogical(" f"), false);
  EXPECT_FALSE(ParseFortranLogical(" X"));
}

TEST(RecordWriter, ReusesTheFormatOnNewLines) {
  TempDir dir;
  {
    RecordWriter out(dir.path(), "OUT.TXT");
    out.Write("(3(E21.14,X))", {1.0, 2.0, 3.0, 4.0});
    out.Write("(I6)", {1, 22});
    out.Write("('NFULL=',I5,'  XADJ(NFULL+1)=',I5)", {6, 31});
    out.Write("(I5,1X,E21.14,1X,E21.14,1X,E21.14)", {7, 0.5, -0.5, 0.0});
    out.Write("(6L2)", {true, false, true, false, false, false});
    out.Close();
  }
  EXPECT_EQ(dir.Read("OUT.TXT"),
            " 0.10000000000000E+01  0.20000000000000E+01  0.30000000000000E+01 \r\n"
            " 0.40000000000000E+01 \r\n"
            "     1\r\n"
            "    22\r\n"
            "NFULL=    6  XADJ(NFULL+1)=   31\r\n"
            "    7  0.50000000000000E+00 -0.50000000000000E+00  0.00000000000000E+00\r\n"
            " T F T F F F\r\n");
}

TEST(RecordWriter, WritesTheListingInTheWindowsCodePage) {
  TempDir dir;
  {
    RecordWriter out(dir.path(), "REZULT1.TXT", RecordWriter::Encoding::kCp1251);
    out.Write("('УЗЕЛ N=',I3)", {5});
    out.Close();
  }
  EXPECT_EQ(dir.Read("REZULT1.TXT"), "\xD3\xC7\xC5\xCB N=  5\r\n");
}

// The node lines formatted in place are the bytes the format writes: step
// files, mode files and listings (in the Windows code page), narrow and wide
// integers, a listing's node number past its field; what the format refuses
// is refused alike.
TEST(RecordText, NumberLinesAreTheBytesOfTheirFormat) {
  using Group = NumberLine::Group;
  const NumberLine step("", 5, std::vector<Group>(8, {" ", 1}), 21, 14, 'E');
  const NumberLine mode("", 5, {{" ", 1}, {" ", 1}, {" ", 1}}, 21, 14, 'E');
  const NumberLine listing("УЗЕЛ N=", 3, {{" u=", 2}, {" v=", 2}, {" fi=", 2}, {" psi=", 2}}, 17, 10, 'D');
  struct Case {
    const char* what;
    const NumberLine& layout;
    const char* format;
    RecordText::Encoding encoding;
    RecordText::Reader reader;
    bool wide;
    long long node;
  } cases[] = {
      {"step file", step, "(I5,8(1X,E21.14))", RecordText::Encoding::kUtf8, RecordText::Reader::kProgram, false, 7},
      {"wide step file", step, "(I5,8(1X,E21.14))", RecordText::Encoding::kUtf8, RecordText::Reader::kProgram, true,
       123456},
      {"mode file", mode, "(I5,1X,E21.14,1X,E21.14,1X,E21.14)", RecordText::Encoding::kUtf8,
       RecordText::Reader::kProgram, false, 99999},
      {"listing", listing, "('УЗЕЛ N=',I3,' u=',2D17.10,' v=',2D17.10,' fi=',2D17.10,' psi=',2D17.10)",
       RecordText::Encoding::kCp1251, RecordText::Reader::kPerson, false, 12},
      {"listing past 999 nodes", listing, "('УЗЕЛ N=',I3,' u=',2D17.10,' v=',2D17.10,' fi=',2D17.10,' psi=',2D17.10)",
       RecordText::Encoding::kCp1251, RecordText::Reader::kPerson, false, 123456},
  };
  const double values[] = {0.0, -0.0, 1.0, -2.5e-7, 9.87654321098765e98, 1e-120, -123456.789012345, 0.1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordText fast(c.encoding, c.reader), slow(c.encoding, c.reader);
    if (c.wide) {
      fast.UseWideIntegers();
      slow.UseWideIntegers();
    }
    std::vector<FortranValue> items = {c.node};
    for (int k = 0; k < c.layout.reals(); ++k) items.emplace_back(values[k]);
    fast.WriteNumberLine(c.layout, c.node, values);
    slow.Write(FortranFormat(c.format), items);
    EXPECT_EQ(fast.bytes(), slow.bytes());
  }
  RecordText out;
  const double bad[] = {1.0, std::nan(""), 0.0};
  EXPECT_THROW(out.WriteNumberLine(mode, 1, bad), SolverOutputError);
  const double fine[] = {1.0, 2.0, 3.0};
  EXPECT_THROW(out.WriteNumberLine(mode, 123456, fine), SolverOutputError);  // would run into the next field
  EXPECT_EQ(out.bytes(), "");
}

// A result file written aside takes its name only once whole: the same
// bytes as one written in place, an existing case-variant replaced, and
// with CloseAside the last step left for later.
TEST(RecordWriter, AResultFileWrittenAsideTakesItsNameWhole) {
  TempDir dir;
  dir.Write("deform.txt", "old\r\n");
  const auto write = [&](RecordWriter& out) {
    out.Write("(I5,1X,E21.14)", {7, 0.5});
    out.AppendBytes(std::string(1 << 17, 'x'));  // a block large enough to go to the file directly
    out.Close();
  };
  RecordWriter in_place(dir.path(), "PLAIN.TXT");
  write(in_place);
  RecordWriter aside(dir.path(), "DEFORM.TXT", RecordWriter::Placement::kAside);
  write(aside);
  EXPECT_EQ(dir.Read("deform.txt"), dir.Read("PLAIN.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "DEFORM.TXT"));

  {
    RecordWriter staged(dir.path(), "00000001.EG", RecordWriter::Placement::kAside);
    staged.Write("(E21.14)", {1.0});
    staged.CloseAside();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "00000001.EG"));
  PutAsideFileInPlace(dir.path(), "00000001.EG");
  EXPECT_EQ(dir.Read("00000001.EG"), " 0.10000000000000E+01\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "~00000001.EG"));
}

// A write that fails (the file-size limit, as a full disk; a folder in the
// file's place; a run that stops half way) names the file and the system's
// reason, leaves the file that was there as it was, and leaves nothing aside.
TEST(RecordWriter, AFailedResultFileLeavesTheOldOneAndNothingAside) {
  struct Case {
    const char* what;
    bool folder_in_place;
    rlim_t limit;  // 0: none
    bool closed;   // false: abandoned, as when a failure unwinds the run
  } cases[] = {
      {"the file-size limit", false, 4000, true},
      {"a folder in its place", true, 0, true},
      {"a run that stops half way", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.folder_in_place)
      std::filesystem::create_directory(dir / "DEFORM.TXT");
    else
      dir.Write("DEFORM.TXT", "old\r\n");
    std::optional<morvis::testing::ScopedFileSizeLimit> limit;
    if (c.limit) limit.emplace(c.limit);
    std::string failure;
    int error = 0;
    try {
      RecordWriter out(dir.path(), "DEFORM.TXT", RecordWriter::Placement::kAside);
      for (int n = 1; n <= 200; ++n) out.Write("(I5,1X,E21.14)", {n, 0.5});
      if (c.closed) out.Close();
    } catch (const SolverOutputError& e) {
      failure = e.what();
      error = e.error();
    }
    limit.reset();
    // The system's reason, as it gives it.
    EXPECT_EQ(failure, c.closed ? "DEFORM.TXT: " + std::string(std::strerror(c.folder_in_place ? EISDIR : EFBIG)) : "");
    EXPECT_EQ(error, c.closed ? (c.folder_in_place ? EISDIR : EFBIG) : 0);
    if (c.folder_in_place)
      EXPECT_TRUE(std::filesystem::is_directory(dir / "DEFORM.TXT"));
    else
      EXPECT_EQ(dir.Read("DEFORM.TXT"), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "~DEFORM.TXT"));
  }
}

TEST(RecordReader, FindsFilesWithoutRegardToCase) {
  TempDir dir;
  dir.Write("data11.txt", "    2\r\n");
  RecordReader in(dir.path(), "DATA11.TXT");
  EXPECT_EQ(in.ReadCount("vertices", 0), 2);
  EXPECT_THROW(RecordReader(dir.path(), "DATA12.TXT"), SolverInputError);
}

TEST(RecordReader, ReadsWordsOrColumns) {
  TempDir dir;
  dir.Write("IN.TXT",
            "123456\n"                   // a count wider than I5, as morvis writes it
            "    1   12    0    3   \n"  // blanks after the record
            "    1 12 0 0\n"             // every value, though not in its columns
            "2484524572    0\n"          // full fields touching each other
            "  100000    7\n"            // a node number wider than I5
            "10    2     \n"             // left-aligned, as DATA18.TXT is written
            " T F T F F F\n"
            " 0.10000000000000E+01  0.20000000000000D+01\n"
            " 0.30000000000000E+01\n");
  RecordReader in(dir.path(), "IN.TXT");
  const FortranFormat four("(4I5)");
  EXPECT_EQ(in.ReadInteger(), 123456);
  EXPECT_EQ(in.ReadIntegers(four, 4), (std::vector<long long>{1, 12, 0, 3}));
  EXPECT_EQ(in.ReadIntegers(four, 4), (std::vector<long long>{1, 12, 0, 0}));
  EXPECT_EQ(in.ReadIntegers(FortranFormat("(3I5)"), 3), (std::vector<long long>{24845, 24572, 0}));
  EXPECT_EQ(in.ReadIntegers(FortranFormat("(2I5)"), 2), (std::vector<long long>{100000, 7}));
  EXPECT_EQ(in.ReadIntegers(FortranFormat("(2I6)"), 2), (std::vector<long long>{10, 2}));
  EXPECT_EQ(in.ReadLogicals(FortranFormat("(6L2)"), 6), (std::vector<bool>{true, false, true, false, false, false}));
  // Three values through a two-per-line format: two records.
  EXPECT_EQ(in.ReadReals(FortranFormat("(2(E21.14,X))"), 3), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_TRUE(in.AtEnd());
}

TEST(RecordReader, NamesFileAndLineOfBadInput) {
  TempDir dir;
  dir.Write("GR.TXT", "    2\r\n    1    x\r\n");
  RecordReader in(dir.path(), "GR.TXT");
  EXPECT_EQ(in.ReadInteger(), 2);
  try {
    in.ReadIntegers(FortranFormat("(2I5)"), 2);
    FAIL() << "no error";
  } catch (const SolverInputError& e) {
    EXPECT_EQ(std::string(e.what()), "GR.TXT, line 2: value 2 ('    x') is not an integer");
  }
  try {
    in.ReadInteger();
    FAIL() << "no error";
  } catch (const SolverInputError& e) {
    EXPECT_EQ(std::string(e.what()), "GR.TXT: the file ends after line 2, more records were expected");
  }
}

TEST(RecordReader, ALastValueRunningPastItsFieldIsReadWholeOrRefused) {
  // By columns "    1E+999" read as 1: the triangle's marker changed and the
  // solver went on.
  struct Case {
    const char* line;
    const char* message;  // nullptr: read as `values`
    std::vector<long long> values;
  } cases[] = {
      {"  139  147  148    1E+999\r\n", "IN.TXT, line 1: value 4 ('1E+999') is not an integer", {}},
      {"  139  147  148    1O\r\n", "IN.TXT, line 1: value 4 ('1O') is not an integer", {}},
      {"  139  147  148   123456\r\n", nullptr, {139, 147, 148, 123456}},  // wider than I5, as morvis writes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    dir.Write("IN.TXT", c.line);
    RecordReader in(dir.path(), "IN.TXT");
    try {
      EXPECT_EQ(in.ReadIntegers(FortranFormat("(4I5)"), 4), c.values);
      EXPECT_EQ(c.message, nullptr);
    } catch (const SolverInputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message ? c.message : "read");
    }
  }
}

TEST(RecordReader, ARecordIsWholeOrRefused) {
  // morvis writes every record whole, with its line end: anything less is a
  // damaged file, never zeros in place of the values that are not there;
  // anything more is one too.
  struct Case {
    const char* what;
    const char* text;
    const char* format;
    int count;
    const char* message;
  };
  const Case cases[] = {
      {"short line", "    1   12\r\n", "(4I5)", 4, "IN.TXT, line 1: the record holds 2 of its 4 values"},
      {"blank field", "    1         3    4\r\n", "(4I5)", 4, "IN.TXT, line 1: the record holds 3 of its 4 values"},
      {"blank line", "    5\r\n   \r\n", "(I5)", 2, "IN.TXT, line 2: the record holds 0 of its 1 values"},
      {"real cut inside its mantissa", " 0.10000000000000E+01  0.20",
       "(3(E21.14,X))", 3, "IN.TXT, line 1: the record is cut short (the file ends inside it, without a line end)"},
      {"last value whole but no line end", "    7    8", "(2I5)", 2,
       "IN.TXT, line 1: the record is cut short"},
      {"cut between CR and LF", "    1\r\n    2\r", "(I5)", 2, "IN.TXT, line 2: the record is cut short"},
      {"logical missing", " T F T\r\n", "(6L2)", 6, "IN.TXT, line 1: the record holds 3 of its 6 values"},
      // Nor anything after its last value: a value there was passed over,
      // and with it every shift it stands for (a value inserted, two records
      // on one line).
      {"by columns", "    1   12    0    3    7\r\n", "(4I5)", 4,
       "IN.TXT, line 1: the line holds more than the 4 values of its record ('7' follows them)"},
      {"by words", "1 12 0 3 7\r\n", "(4I5)", 4,
       "IN.TXT, line 1: the line holds more than the 4 values of its record ('7' follows them)"},
      {"a count", "    5    5\r\n", "(I5)", 1,
       "IN.TXT, line 1: the line holds more than the 1 value of its record ('5' follows them)"},
      {"text", "    5 x\r\n", "(I5)", 1,
       "IN.TXT, line 1: the line holds more than the 1 value of its record ('x' follows"},
      {"reals", " 0.1E+01  0.2E+01  0.3E+01  0.4E+01\r\n", "(3(E21.14,X))", 3,
       "IN.TXT, line 1: the line holds more than the 3 values of its record ('0.4E+01' follows them)"},
      {"the second record of a read", " 0.10000000000000E+01  0.20000000000000E+01\r\n 0.3E+01 0.4E+01\r\n",
       "(2(E21.14,X))", 3, "IN.TXT, line 2: the line holds more than the 1 value of its record ('0.4E+01' follows"},
      {"a blank between two numbers in one field", "  1 7\r\n", "(I5)", 1,
       "IN.TXT, line 1: the line holds more than the 1 value of its record ('7' follows them)"},
      {"a doubled sign", "    1    2    0  --1\r\n", "(4I5)", 4, "IN.TXT, line 1: value 4 ('  --1') is not an integer"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("IN.TXT", c.text);
    RecordReader in(dir.path(), "IN.TXT");
    try {
      in.ReadValues(FortranFormat(c.format), c.count);
      ADD_FAILURE() << c.what << ": read";
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(RecordReader, RefusesCountsTheFileCannotHold) {
  TempDir dir;
  dir.Write("A.TXT", "   -3\n");
  dir.Write("B.TXT", "999999999\n");
  EXPECT_THROW(RecordReader(dir.path(), "A.TXT").ReadCount("nodes"), SolverInputError);
  EXPECT_THROW(RecordReader(dir.path(), "B.TXT").ReadCount("nodes"), SolverInputError);
  // A count of 10^8 with three records after it: refused before anything is
  // reserved for it, naming what the file holds.
  dir.Write("C.TXT", "100000000\r\n 1\r\n 2\r\n 3\r\n");
  try {
    RecordReader(dir.path(), "C.TXT").ReadCount("mesh nodes");
    ADD_FAILURE() << "read";
  } catch (const SolverInputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "C.TXT, line 1: the number of mesh nodes (100000000) needs 100000000 more lines, the file has 3");
  }
  // Two lines per item: three items need six.
  dir.Write("D.TXT", "    3\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_THROW(RecordReader(dir.path(), "D.TXT").ReadCount("modes", 2), SolverInputError);
  EXPECT_EQ(RecordReader(dir.path(), "D.TXT").ReadCount("modes", 1), 3);
  // A last record cut without its line end still counts here, so that its
  // own read names it as cut rather than the count as too large.
  dir.Write("E.TXT", "    2\r\n    1\r\n    2");
  RecordReader cut(dir.path(), "E.TXT");
  EXPECT_EQ(cut.ReadCount("nodes"), 2);
  EXPECT_EQ(cut.ReadInteger(), 1);
  try {
    cut.ReadInteger();
    ADD_FAILURE() << "read";
  } catch (const SolverInputError& e) {
    EXPECT_NE(std::string(e.what()).find("E.TXT, line 3: the record is cut short"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace morvis::solvers

namespace morvis::solvers {
namespace {

// A mesh file of the edge layout "(4I5)", edge numbers past 99 999: the
// layout of the exchange files while every number fits, the wide layout
// (mark, twelve columns) once one does not, and the old run-together record
// refused instead of written.
TEST(RecordFiles, NumbersPastTheirFieldsSwitchTheWholeFileToTheWideLayout) {
  struct Case {
    const char* what;
    std::vector<long long> row;
    const char* text;  // the file as written
  } cases[] = {
      {"every number fits: the layout as it was", {53, 54, 99999, 0}, "    1\r\n   53   5499999    0\r\n"},
      {"one does not: wide", {53, 54, 105495, 0},
       "#MORVIS WIDE INTEGERS I12\r\n           1\r\n          53          54      105495           0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordWriter out(dir.path(), "DATA13.TXT");
    long long largest = 1;
    for (long long v : c.row) largest = std::max(largest, v);
    out.UseWideIntegersFor(0, largest);
    out.Write("(I5)", {1});
    out.Write(FortranFormat("(4I5)"), {c.row[0], c.row[1], c.row[2], c.row[3]});
    out.Close();
    EXPECT_EQ(dir.Read("DATA13.TXT"), c.text);
    // Read back through the records' own formats: the mark is taken, no number split.
    RecordReader in(dir.path(), "DATA13.TXT");
    EXPECT_EQ(in.ReadCount("triangles"), 1);
    EXPECT_EQ(in.ReadIntegers(FortranFormat("(4I5)"), 4), c.row);
    EXPECT_EQ(in.line_number(), largest > 99999 ? 3 : 2);
  }
  // Without the wide layout such a record is refused, not run together.
  TempDir dir;
  RecordWriter out(dir.path(), "DATA13.TXT");
  EXPECT_THROW(out.Write("(4I5)", {53, 54, 105495, 0}), SolverOutputError);
  // A count alone on its line may overflow its field, as the counts always did.
  EXPECT_NO_THROW(out.Write("(I5)", {115863}));
  EXPECT_THROW(out.UseWideIntegers(), std::logic_error);  // too late: records written
}

}  // namespace
}  // namespace morvis::solvers
