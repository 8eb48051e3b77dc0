// Command files: blocks and loops, status combination, build errors with
// their line numbers, the start-up report, encodings, RUN and its limits.
#include <gtest/gtest.h>

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/combined_message.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/tests/command_test_fixture.h"
#include "platform/stop_request.h"
#include "platform/testing/temp_dir.h"
#include "platform/text_case.h"

#if defined(__SANITIZE_ADDRESS__)
// The checked build's allocator statistics (its sanitizer interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace morvis {
namespace {

class CommandFileTest : public CommandLanguageTest {
 protected:
  struct FileOutcome {
    int status = -1;
    std::string message;
    std::string result;
  };

  /// Writes `text` as FILE.INP and runs it.
  FileOutcome RunText(const std::string& text, int report = 0, const std::string& name = "FILE.INP") {
    dir_.Write(name, text);
    return RunFile((dir_ / name).string(), report);
  }
  FileOutcome RunFile(const std::string& path, int report = 0) {
    FileOutcome out;
    tMidConsole console;
    out.status = RunCommandFile(console, nullptr, path, out.message, out.result, report);
    return out;
  }
  /// Lines joined with CR LF.
  static std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\r\n";
    return text;
  }
  std::vector<std::string> Echoes() const {
    std::vector<std::string> echoes;
    for (const auto& line : services.console)
      if (line.rfind("Command> ", 0) == 0) echoes.push_back(line.substr(9));
    return echoes;
  }

  morvis::testing::TempDir dir_;
};

struct ValueCase {
  const char* name;
  std::string text;
  const char* variable;
  const char* value;
};

TEST_F(CommandFileTest, BlocksAndLoopsComputeTheExpectedValues) {
  const ValueCase cases[] = {
      {"if-then", Lines({"DEF,A,1", "IF,A=1", "DEF,B,2", "ELSE", "DEF,B,3", "FI"}), "B", "2"},
      {"if-else", Lines({"DEF,A,2", "IF,A=1", "DEF,B,2", "ELSE", "DEF,B,3", "FI"}), "B", "3"},
      {"if-no-else", Lines({"DEF,B,0", "IF,FALSE", "DEF,B,2", "FI"}), "B", "0"},
      {"empty-bodies", Lines({"DEF,B,1", "IF,TRUE", "ELSE", "FI", "FOR,I,1,3", "ROF", "DO,FALSE", "OD"}), "B", "1"},
      {"for-value", Lines({"FOR,I,1,3", "EVAL,I*10,X", "ROF"}), "X", "30"},
      {"for-keeps-last", Lines({"FOR,I,1,3", "ROF"}), "I", "3"},
      {"for-steps", Lines({"FOR,I,1,3", "$L=CONCAT,L,I", "ROF"}), "L", "123"},
      {"for-none", Lines({"DEF,L,-", "FOR,I,1,0", "$L=CONCAT,L,I", "ROF"}), "L", "-"},
      {"for-rounded-from", Lines({"FOR,I,1.6,3", "$L=CONCAT,L,I", "ROF"}), "L", "23"},
      {"for-half-even", Lines({"FOR,I,2.5,3.5", "$L=CONCAT,L,I", "ROF"}), "L", "234"},
      {"for-increment", Lines({"FOR,I,1,3,2", "$L=CONCAT,L,I", "ROF"}), "L", "13"},
      {"for-expressions", Lines({"DEF,N,2", "FOR,I,N-1,N*2,N", "$L=CONCAT,L,I", "ROF"}), "L", "13"},
      {"for-nested", Lines({"DEF,S,0", "FOR,I,1,3", "FOR,J,1,I", "EVAL,S+I*J,S", "ROF", "ROF"}), "S", "25"},
      {"do-while", Lines({"DEF,N,0", "DO,N<3", "EVAL,N+1,N", "OD"}), "N", "3"},
      {"do-until", Lines({"DEF,N,0", "DO", "EVAL,N+1,N", "OD,N<5"}), "N", "5"},
      {"do-never", Lines({"DEF,N,7", "DO,N<3", "EVAL,N+1,N", "OD"}), "N", "7"},
      {"nested-all", Lines({"DEF,N,0", "DEF,C,0", "DO,N<4", "  EVAL,N+1,N", "  IF,N<>2",
                            "    FOR,K,1,N", "      EVAL,C+1,C", "    ROF", "  FI", "OD"}),
       "C", "8"},  // 1 + 3 + 4
      {"comments-and-blanks", Lines({"; header", "", "   ", "DEF,A,1 ; trailing", "IF,A=1 ; why",
                                     "; inside", "DEF,B,5", "FI"}),
       "B", "5"},
      {"lf-only", "DEF,A,1\nIF,A=1\nDEF,B,6\nFI", "B", "6"},
      {"result-prefix", Lines({"$R=EVAL,6*7"}), "R", "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, kCommandDone) << out.message;
    EXPECT_EQ(Default(c.variable), c.value);
  }
}

TEST_F(CommandFileTest, LinesRunThroughThePlainExecutorAndEchoAsWritten) {
  const FileOutcome out = RunText(Lines({"  def,a,1", "FOR,I,1,2", "EVAL,I", "ROF", "PRNVAR"}));
  EXPECT_EQ(out.status, kCommandHint);
  EXPECT_EQ(Echoes(), (std::vector<std::string>{"  def,a,1", "EVAL,I", "EVAL,I", "PRNVAR"}));
  // PRNVAR writes no result: the last result of the run is EVAL's.
  EXPECT_EQ(out.result, "<XML DEFAULT=\"2\" > </XML>");
}

struct CombineCase {
  const char* name;
  std::string text;
  int status;
  std::string message;
};

TEST_F(CommandFileTest, WorstStatusWinsAndMessagesCombine) {
  const std::string div0 = "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2";
  const CombineCase cases[] = {
      {"all-done", Lines({"DEF,A,1", "DEF,B,2"}), kCommandDone, ""},
      {"hints", Lines({"UNDEF,P", "DEF,A,1", "UNDEF,Q"}), kCommandHint,
       "Variable P not defined\r\nVariable Q not defined"},
      {"fail-then-hint", Lines({"DEF,A,1", "EVAL,1/0", "UNDEF,Q"}), kCommandFailed,
       "line 2 (EVAL,1/0): " + div0 + "\r\nVariable Q not defined"},
      {"two-failures", Lines({"EVAL,(", "IF,1", "FI", "EVAL,1/0"}), kCommandFailed,
       "line 1 (EVAL,(): Ошибка вычисления выражения \r\nExpected expression.\r\nв позиции 2\r\n"
       "line 4 (EVAL,1/0): " + div0},
      // What a line printed before is kept.
      {"hint-kept-before-failure", Lines({"UNDEF,Q", "EVAL,1/0"}), kCommandFailed,
       "Variable Q not defined\r\nline 2 (EVAL,1/0): " + div0},
      {"failure-goes-on", Lines({"EVAL,1/0", "DEF,AFTER,1"}), kCommandFailed, "line 1 (EVAL,1/0): " + div0},
      {"for-goes-on", Lines({"FOR,I,1,3", "IF,I=2", "  EVAL,1/0 ; why", "FI", "$L=CONCAT,L,I", "ROF"}),
       kCommandFailed, "line 3 (EVAL,1/0 ; why): " + div0},
      {"do-stops", Lines({"DEF,N,0", "DO", "EVAL,N+1,N", "IF,N=4", "EVAL,1/0", "FI", "OD"}), kCommandFailed,
       "line 5 (EVAL,1/0): " + div0},
      {"do-keeps-its-passes-hints", Lines({"DEF,N,0", "DO,N<2", "EVAL,N+1,N", "UNDEF,Q", "OD"}), kCommandHint,
       "Variable Q not defined\r\nVariable Q not defined"},
      {"if-condition", Lines({"IF,NOPE=1", "DEF,A,1", "FI"}), kCommandFailed,
       "line 1 (IF,NOPE=1): Ошибка вычисления булевого выражения NOPE=1 в операторе IF"},
      {"do-condition", Lines({"DO,NOPE<1", "OD"}), kCommandFailed,
       "line 1 (DO,NOPE<1): Ошибка вычисления булевого выражения NOPE<1 в операторе DO"},
      {"od-condition", Lines({"DEF,A,0", "DO", "DEF,A,1", "OD,NOPE<1"}), kCommandFailed,
       "line 2 (DO): Ошибка вычисления булевого выражения NOPE<1 в операторе DO"},
      {"for-bound", Lines({"FOR,I,1,1/0", "ROF"}), kCommandFailed,
       "line 1 (FOR,I,1,1/0): Ошибка при вычислении выражения 1/0 в цикле FOR"},
      {"for-32-bits", Lines({"FOR,I,1,3E9", "ROF"}), kCommandFailed,
       "line 1 (FOR,I,1,3E9): Ошибка при вычислении выражения 3E9 в цикле FOR"},
      {"for-zero-step", Lines({"FOR,I,1,3,0", "ROF"}), kCommandFailed,
       "line 1 (FOR,I,1,3,0): Шаг 0 в цикле FOR должен быть больше нуля"},
      {"for-negative-step", Lines({"FOR,I,3,1,-1", "ROF"}), kCommandFailed,
       "line 1 (FOR,I,3,1,-1): Шаг -1 в цикле FOR должен быть больше нуля"},
      {"for-to-the-top", Lines({"FOR,I,2147483646,2147483647", "ROF"}), kCommandDone, ""},
      {"syntax", Lines({"DEF,A,1", "", "DEF,A,1,2"}), kCommandFailed, "line 3 (DEF,A,1,2): Syntax error in DEF,A,1,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
  }
  // The failing pass did not stop the FOR loop, nor the failure the block.
  RunText(Lines({"FOR,I,1,3", "IF,I=2", "EVAL,1/0", "FI", "$L=CONCAT,L,I", "ROF", "DEF,AFTER,1"}));
  EXPECT_EQ(Default("L"), "123");
  EXPECT_EQ(Default("AFTER"), "1");
}

// A line that runs out of memory ends the file there, naming its line: in
// a loop every turn would meet the same want. Before, the loop went on for
// every turn and the lines after it ran.
TEST_F(CommandFileTest, ALineThatRunsOutOfMemoryEndsTheFileNamingItsLine) {
  DeclareCommand("NOMEMORY");
  RegisterCommandProc("NOMEMORY",
                      [](tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) -> int {
                        throw std::bad_alloc();
                      });
  // A command whose frame turns what escapes it into its own failure text
  // (MESH, SOLVE, LOADFILE, EVAL, ...): a want of memory is no such failure.
  DeclareCommand("FRAMEDNOMEMORY");
  RegisterCommandProc(
      "FRAMEDNOMEMORY",
      [](tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) -> int {
        throw std::bad_alloc();
      },
      {.failure = [](const std::exception&) { return std::string("the command's own failure"); }});
  const std::string inner = (dir_ / "INNER.INP").string();
  dir_.Write("INNER.INP", Lines({"DEF,INNER,1", "NOMEMORY", "DEF,INNER,2"}));
  const std::string memory = "Не хватает памяти для команды NOMEMORY (bad_alloc): выполнение файла прекращено";
  const struct {
    const char* name;
    std::string text;
    std::string message;
    int turns;  // the value N is left with
  } cases[] = {
      {"in a loop", Lines({"DEF,N,0", "FOR,I,1,1000", "EVAL,N+1,N", "  NOMEMORY", "ROF", "DEF,AFTER,1"}),
       "line 4 (NOMEMORY): " + memory, 1},
      {"in a command with its own failure text",
       Lines({"DEF,N,0", "FOR,I,1,1000", "EVAL,N+1,N", "FRAMEDNOMEMORY", "ROF", "DEF,AFTER,1"}),
       "line 4 (FRAMEDNOMEMORY): Не хватает памяти для команды FRAMEDNOMEMORY (bad_alloc): выполнение файла "
       "прекращено",
       1},
      {"in a block of an IF", Lines({"DEF,N,5", "IF,N=5", "NOMEMORY", "FI", "DEF,AFTER,1"}),
       "line 3 (NOMEMORY): " + memory, 5},
      {"in a DO loop", Lines({"DEF,N,0", "DO,N<1000", "EVAL,N+1,N", "IF,N=3", "NOMEMORY", "FI", "OD", "DEF,AFTER,1"}),
       "line 5 (NOMEMORY): " + memory, 3},
      // The file that ran it ends too, and says where.
      {"in a file run by RUN",
       Lines({"DEF,N,0", "FOR,I,1,1000", "EVAL,N+1,N"}) + "RUN," + inner + "\r\nROF\r\nDEF,AFTER,1\r\n",
       "line 4 (RUN," + inner + "): line 2 (NOMEMORY): " + memory, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(Default("N"), std::to_string(c.turns));
    EXPECT_EQ(VariableList().IndexOf("AFTER"), -1) << "nothing after the line ran";
  }
  EXPECT_EQ(Default("INNER"), "1");
  // Typed in the console, the command fails saying why.
  int status = -1;
  std::string result;
  tMidConsole().ExecCommand(nullptr, "NOMEMORY", status, 1, result);
  EXPECT_EQ(status, kCommandFailed);
  ASSERT_FALSE(services.console.empty());
  EXPECT_EQ(services.console.back(), "Error> COMMAND: (FAIL) Не хватает памяти для команды NOMEMORY (bad_alloc) ");
}

// Whatever a line meets outside its command (here what hears of it) fails
// that line alone, named; for want of memory the file ends there.
TEST_F(CommandFileTest, AFailureAroundALineNamesTheLine) {
  for (const bool memory : {false, true}) {
    SCOPED_TRACE(memory);
    VariableList().Clear();
    dir_.Write("FILE.INP", Lines({"DEF,A,1", "FOR,I,1,3", "EVAL,I,B", "ROF", "DEF,C,1"}));
    bool thrown = false;
    const LineObserver observer = [&](const LineOutcome& line) {
      if (line.number != 3 || thrown) return;
      thrown = true;
      if (memory) throw std::bad_alloc();
      throw std::runtime_error("observer");
    };
    tMidConsole console;
    std::string message, result;
    EXPECT_EQ(RunCommandFile(console, nullptr, (dir_ / "FILE.INP").string(), message, result, 0, &observer),
              kCommandFailed);
    if (memory) {
      EXPECT_EQ(message, "line 3 (EVAL,I,B): Не хватает памяти (bad_alloc): выполнение файла прекращено");
      EXPECT_EQ(Default("B"), "1");
      EXPECT_EQ(VariableList().IndexOf("C"), -1);
    } else {
      EXPECT_EQ(message, "line 3 (EVAL,I,B): Критическая ошибка выполенения составной команды");
      EXPECT_EQ(Default("B"), "3");  // the loop went on
      EXPECT_EQ(Default("C"), "1");
    }
  }
}

struct BuildErrorCase {
  const char* name;
  std::string text;
  long line;
};

TEST_F(CommandFileTest, BuildErrorsNameTheLineAndRunNothing) {
  std::string deep;
  for (int i = 0; i < kMaxBlockDepth + 5; ++i) deep += "IF,TRUE\r\n";
  const BuildErrorCase cases[] = {
      {"undeclared", Lines({"DEF,A,1", "DEF,B,1", "; c", "", "NOTDECLARED,1", "DEF,C,1"}), 5},
      {"if-without-fi", Lines({"DEF,A,1", "IF,A=1", "DEF,B,1"}), 4},
      {"keyword-last", Lines({"DEF,A,1", "FOR,I,1,2"}), 3},
      {"fi-at-top", Lines({"DEF,A,1", "FI"}), 2},
      {"rof-inside-if", Lines({"IF,1", "ROF", "FI"}), 2},
      {"od-inside-for", Lines({"FOR,I,1,2", "OD", "ROF"}), 2},
      {"else-at-top", Lines({"ELSE"}), 1},
      {"second-else", Lines({"IF,1", "ELSE", "DEF,A,1", "ELSE", "FI"}), 4},
      {"if-without-condition", Lines({"DEF,A,1", "IF"}), 2},
      {"for-too-short", Lines({"FOR,I,1", "ROF"}), 1},
      {"undeclared-in-body", Lines({"FOR,I,1,2", "EVAL,I", "BAD", "ROF"}), 3},
      {"too-deep", deep, kMaxBlockDepth + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services.console.clear();
    VariableList().Clear();
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, "Error JvParsing file " + (dir_ / "FILE.INP").string() + " in line " + std::to_string(c.line));
    EXPECT_TRUE(Echoes().empty());
    EXPECT_EQ(VariableList().Count(), 0u);
  }
}

TEST_F(CommandFileTest, EmptyFilesRunAsNothing) {
  for (const char* text : {"", "\r\n\r\n", "; only a comment\n"}) {
    const FileOutcome out = RunText(text);
    EXPECT_EQ(out.status, kCommandDone);
    EXPECT_EQ(out.message, "");
  }
}

TEST_F(CommandFileTest, StartupReportTexts) {
  const std::string file = (dir_ / "FILE.INP").string();
  struct Case {
    std::string text;
    int status;
    std::vector<std::string> last_console;
  };
  const Case cases[] = {
      {Lines({"DEF,A,1"}), kCommandDone, {"Result> File " + file + " executed succesfully"}},
      {Lines({"UNDEF,Q"}), kCommandHint,
       {"Result> File " + file + " executed with hints: \r\nVariable Q not defined"}},
      {Lines({"EVAL,1/0"}), kCommandFailed,
       {"Error> COMMANDFILE: (Execution Error) File " + file +
        " executed with errors: line 1 (EVAL,1/0): Ошибка вычисления выражения \r\nInvalidad numeric "
        "expression.\r\nв позиции 2 "}},
  };
  for (const auto& c : cases) {
    services.console.clear();
    services.refreshes.clear();
    const FileOutcome out = RunText(c.text, 1);
    EXPECT_EQ(out.status, c.status);
    ASSERT_FALSE(services.console.empty());
    EXPECT_EQ(services.console.back(), c.last_console.back());
    EXPECT_EQ(services.refreshes.size(), 1u);
  }
  // Failures before anything ran are reported too, without a redraw.
  const std::string none = (dir_ / "NONE.INP").string();
  services.console.clear();
  services.refreshes.clear();
  const FileOutcome missing = RunFile(none, 1);
  EXPECT_EQ(missing.status, kCommandFailed);
  EXPECT_EQ(missing.message, "Cannot open file " + none);
  EXPECT_EQ(services.console, (std::vector<std::string>{"Error> COMMANDFILE: (Execution Error) File " + none +
                                                        " executed with errors: Cannot open file " + none + " "}));
  EXPECT_TRUE(services.refreshes.empty());
  services.console.clear();
  RunText("FI\r\n", 1);
  EXPECT_EQ(services.console, (std::vector<std::string>{"Error> COMMANDFILE: (Execution Error) File " + file +
                                                        " executed with errors: Error JvParsing file " + file +
                                                        " in line 1 "}));
}

TEST_F(CommandFileTest, Utf8WithOrWithoutBomAndWindows1251) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf8", "DEF,A,Привет\r\nDEF,B,ок\r\n"},
      {"utf8-bom", "\xEF\xBB\xBF" "DEF,A,Привет\nDEF,B,ок\n"},
      {"cp1251", "DEF,A,\xCF\xF0\xE8\xE2\xE5\xF2\r\nDEF,B,\xEE\xEA\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    EXPECT_EQ(RunText(c.bytes).status, kCommandDone);
    EXPECT_EQ(Default("A"), "Привет");  // Cyrillic keeps its case
    EXPECT_EQ(Default("B"), "ок");
  }
}

// A file with a NUL byte is no text: refused before any line runs, whatever
// else it holds.
TEST_F(CommandFileTest, AFileThatIsNotTextIsRefused) {
  const std::string cases[] = {std::string(64, '\0'), "DEF,A,1\r\n" + std::string(1, '\0') + "DEF,B,2\r\n",
                               std::string("D\0E\0F\0,\0A\0,\0\x31\0", 14)};  // UTF-16
  for (const std::string& text : cases) {
    VariableList().Clear();
    const FileOutcome out = RunText(text);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, "File " + (dir_ / "FILE.INP").string() + " is not a text file");
    EXPECT_EQ(VariableList().Count(), 0u);
  }
}

// A loop counter takes a variable over even when its text is no XML.
TEST_F(CommandFileTest, ALoopCounterReplacesAVariableThatIsNotXml) {
  VariableList().SetValue("I", "TaskType=2\r\nScheme=3");
  const FileOutcome out = RunText(Lines({"FOR,I,1,2", "EVAL,I*10,X", "ROF"}));
  EXPECT_EQ(out.status, kCommandDone) << out.message;
  EXPECT_EQ(Default("I"), "2");
  EXPECT_EQ(Default("X"), "20");
}

TEST_F(CommandFileTest, RunCommandFindsFilesWithoutRegardToCaseAndRedrawsAll) {
  dir_.Write("Models/Sub.inp", Lines({"DEF,FROMSUB,1", "UNDEF,Q"}));
  const std::string main = "RUN," + (dir_ / "models/sub.inp").string() + "\r\nDEF,AFTER,1\r\n";
  const FileOutcome out = RunText(main);
  EXPECT_EQ(out.status, kCommandHint);
  EXPECT_EQ(Default("FROMSUB"), "1");
  EXPECT_EQ(Default("AFTER"), "1");

  const Outcome run = Execute("RUN," + (dir_ / "MODELS/SUB.INP").string());
  EXPECT_EQ(run.status, kCommandHint);
  EXPECT_EQ(run.message, "Variable Q not defined");
  EXPECT_EQ(run.flags, 15);

  const Outcome missing = Execute("RUN,NOWHERE.INP");
  EXPECT_EQ(missing.status, kCommandFailed);
  EXPECT_EQ(missing.message, "Cannot open file NOWHERE.INP");
}

// Whoever runs a file line by line (morvis-run) hears of each line as it ran,
// failures named; a file run by RUN is heard of through its RUN line.
TEST_F(CommandFileTest, AnObserverHearsEachLineInTheOrderTheyRan) {
  const std::string inner = (dir_ / "INNER.INP").string();
  dir_.Write("INNER.INP", Lines({"UNDEF,X", "EVAL,1/0"}));
  dir_.Write("FILE.INP", Lines({"DEF,A,1", "FOR,I,1,2", "  UNDEF,Q", "ROF", "IF,NOPE", "FI"}) + "RUN," + inner +
                             "\r\nPRNVAR,A\r\n");
  std::vector<LineOutcome> heard;
  const LineObserver observer = [&](const LineOutcome& line) { heard.push_back(line); };
  tMidConsole console;
  std::string message, result;
  EXPECT_EQ(RunCommandFile(console, nullptr, (dir_ / "FILE.INP").string(), message, result, 0, &observer),
            kCommandFailed);
  const std::string div0 = "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2";
  const std::string run_line = "RUN," + inner;
  struct Heard {
    int number;
    std::string text;
    int status;
    std::string message;
  };
  const Heard expected[] = {
      {1, "DEF,A,1", kCommandDone, ""},
      {3, "UNDEF,Q", kCommandHint, "Variable Q not defined"},
      {3, "UNDEF,Q", kCommandHint, "Variable Q not defined"},
      {5, "IF,NOPE", kCommandFailed, "line 5 (IF,NOPE): Ошибка вычисления булевого выражения NOPE в операторе IF"},
      {7, run_line, kCommandFailed, "line 7 (" + run_line + "): Variable X not defined\r\nline 2 (EVAL,1/0): " + div0},
      {8, "PRNVAR,A", kCommandHint, "1"},
  };
  ASSERT_EQ(heard.size(), std::size(expected));
  for (size_t k = 0; k < heard.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(heard[k].number, expected[k].number);
    EXPECT_EQ(heard[k].text, expected[k].text);
    EXPECT_EQ(heard[k].status, expected[k].status);
    EXPECT_EQ(heard[k].message, expected[k].message);
  }
  // The file's own message keeps them all, the value PRNVAR printed last.
  EXPECT_TRUE(message.ends_with("\r\n1")) << message;
  // Without an observer nothing is heard, and the next run hears only its own.
  heard.clear();
  RunText(Lines({"DEF,B,1"}));
  EXPECT_TRUE(heard.empty());
}

TEST_F(CommandFileTest, ARecursiveRunStopsAtTheDepthLimit) {
  const std::string self = (dir_ / "SELF.INP").string();
  dir_.Write("SELF.INP", Lines({"EVAL,N+1,N"}) + "RUN," + self + "\r\n");
  VariableList().SetValue("N", ScalarXml("0"));
  const FileOutcome out = RunFile(self);
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_NE(out.message.find("Command files nested deeper than 16 levels: " + AsciiUpper(self)), std::string::npos)
      << out.message;
  EXPECT_EQ(Default("N"), std::to_string(kMaxCommandFileDepth));
  // The limit counts running files only: the next run starts from the top again.
  VariableList().SetValue("N", ScalarXml("0"));
  RunFile(self);
  EXPECT_EQ(Default("N"), std::to_string(kMaxCommandFileDepth));
}

TEST(CompositeCommand, TreeShape) {
  ResetCommandLanguage();
  DeclareBlockCommands();
  RegisterVariableCommands();
  const std::vector<std::string> lines = {"IF,A=1", " DEF,B,1", "ELSE", "FI", "FOR,I,1,3", "ROF",
                                          "DO,X<1", "OD,Y>2"};
  size_t i = 0;
  bool ok = false;
  std::string od;
  int else_flag = 0;
  const auto tree = tCompositeCommand::BuildTree(lines, i, ok, od, else_flag, tCompositeCommand::kTopLevel);
  ASSERT_TRUE(ok);
  ASSERT_EQ(tree->Kind, tCompositeCommand::kBlock);
  ASSERT_EQ(tree->Children.size(), 3u);
  const auto& if_node = *tree->Children[0];
  EXPECT_EQ(if_node.Kind, tCompositeCommand::kIf);
  EXPECT_EQ(if_node.Expr1, "A=1\r\n");
  EXPECT_EQ(if_node.Body->Children[0]->Line, " DEF,B,1");  // as written
  ASSERT_NE(if_node.ElseBody, nullptr);
  EXPECT_TRUE(if_node.ElseBody->Children.empty());
  const auto& for_node = *tree->Children[1];
  EXPECT_EQ(for_node.Kind, tCompositeCommand::kFor);
  EXPECT_EQ(for_node.Expr4, "1");
  const auto& do_node = *tree->Children[2];
  EXPECT_EQ(do_node.Kind, tCompositeCommand::kDo);
  EXPECT_EQ(do_node.Expr1, "X<1");
  EXPECT_EQ(do_node.Expr2, "Y>2");
  ResetCommandLanguage();
}

// Stops the work on its `at`-th call; counts its calls.
int g_ticks = 0;
int g_stop_at = 0;
int Cmd_TICK(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  if (++g_ticks == g_stop_at) RequestStop();
  return kCommandDone;
}

// Services whose event processing delivers a click on the stop action, as the
// console window's does while a file runs.
class StopClickingServices : public morvis::testing::RecordingServices {
 public:
  void ProcessEvents() override {
    if (++events_processed == 3) RequestStop();
  }
};

TEST_F(CommandFileTest, AStopRequestEndsTheFileBeforeItsNextCommand) {
  DeclareCommand("TICK");
  RegisterCommandProc("TICK", Cmd_TICK);
  struct Case {
    const char* what;
    std::string text;
    int ticks;  // commands run before the file ended
  };
  const Case cases[] = {
      {"plain lines", Lines({"TICK", "TICK", "TICK", "TICK", "TICK"}), 3},
      {"a loop of 2^31 passes", Lines({"FOR,I,1,2147483647", "TICK", "ROF", "TICK"}), 3},
      {"an endless DO loop", Lines({"DO", "TICK", "OD", "TICK"}), 3},
      {"inside an IF in a loop", Lines({"FOR,I,1,10", "IF,TRUE", "TICK", "TICK", "FI", "ROF"}), 3},
      // No next command would say it: the file's end does.
      {"during the last command", Lines({"TICK", "TICK", "TICK"}), 3},
      {"during the last command of a loop", Lines({"FOR,I,1,3", "TICK", "ROF"}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_ticks = 0;
    g_stop_at = 3;
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, kStoppedMessage);
    EXPECT_EQ(g_ticks, c.ticks);
    ClearStopRequest();
  }
  // A request left over from earlier work does not stop the next file.
  g_ticks = 0;
  g_stop_at = 0;
  RequestStop();
  EXPECT_EQ(RunText(Lines({"TICK", "TICK"})).status, kCommandDone);
  EXPECT_EQ(g_ticks, 2);
  ClearStopRequest();
}

// The report of a file the user stopped says so without an error (no box in
// the windows); one that also failed otherwise is reported as failed.
TEST_F(CommandFileTest, TheReportOfAStoppedFileIsNoError) {
  DeclareCommand("TICK");
  RegisterCommandProc("TICK", Cmd_TICK);
  DeclareCommand("HINT");
  RegisterCommandProc("HINT", [](tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
    message = "подсказка";
    return kCommandHint;
  });
  const std::string file = (dir_ / "FILE.INP").string();
  const struct {
    const char* what;
    std::string text;
    std::string reported;
  } cases[] = {
      {"stopped", Lines({"TICK", "TICK", "TICK"}), "Result> File " + file + " stopped: " + kStoppedMessage},
      {"failed, then stopped", Lines({"EVAL,1/0", "TICK", "TICK"}),
       "Error> COMMANDFILE: (Execution Error) File " + file + " executed with errors: line 1 (EVAL,1/0): "},
      // What the lines printed is no failure.
      {"printed, then stopped", Lines({"HINT", "TICK", "TICK"}),
       "Result> File " + file + " stopped: подсказка\r\n" + kStoppedMessage},
      {"printed, failed, then stopped", Lines({"HINT", "EVAL,1/0", "TICK", "TICK"}),
       "Error> COMMANDFILE: (Execution Error) File " + file + " executed with errors: подсказка\r\nline 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_ticks = 0;
    g_stop_at = 1;
    services.console.clear();
    EXPECT_EQ(RunText(c.text, 1).status, kCommandFailed);
    ASSERT_FALSE(services.console.empty());
    EXPECT_TRUE(services.console.back().starts_with(c.reported)) << services.console.back();
    ClearStopRequest();
  }
}

TEST_F(CommandFileTest, FilesThatNeverWaitStillTakeTheStopAction) {
  // An empty loop of 2^31 passes and a WAIT of 10^30 seconds: the windows get
  // their events now and then, and a click on stop ends the file.
  const std::pair<const char*, std::string> cases[] = {
      {"FOR,I,1,2147483647\r\nROF\r\n", kStoppedMessage},
      {"WAIT,1E30\r\n", std::string("line 1 (WAIT,1E30): ") + kStoppedMessage},  // the line it stopped
  };
  for (const auto& [text, stopped] : cases) {
    SCOPED_TRACE(text);
    StopClickingServices clicking;
    const ScopedServices installed(clicking);
    const FileOutcome out = RunText(text);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, stopped);
    ClearStopRequest();
  }
}

// A command that fails with "отказ", and one that fails with its TEXT;
// FAILS counts its calls and asks for a stop at call g_fail_stop_at.
long long g_fails = 0;
long long g_fail_stop_at = 0;
int Cmd_FAILS(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  if (++g_fails == g_fail_stop_at) RequestStop();
  message = "отказ";
  return kCommandFailed;
}
int Cmd_FAILWITH(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  message = parameters.Value("TEXT");
  return kCommandFailed;
}

// Bytes the allocator has handed out and not had back. The checked build's
// allocator holds freed blocks back a while, so the C library's figures do
// not see it: it counts its own.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

class RepeatedFailureTest : public CommandFileTest {
 protected:
  void SetUp() override {
    CommandFileTest::SetUp();
    DeclareCommand("FAILS");
    RegisterCommandProc("FAILS", Cmd_FAILS);
    DeclareCommand("FAILWITH,TEXT");
    RegisterCommandProc("FAILWITH", Cmd_FAILWITH);
    g_fails = 0;
    g_fail_stop_at = 0;
  }
  void TearDown() override {
    ClearStopRequest();
    CommandFileTest::TearDown();
  }
  /// Runs `text` as FILE.INP, each line heard.
  FileOutcome RunHeard(const std::string& text) {
    dir_.Write("FILE.INP", text);
    heard.clear();
    shown = counted = 0;
    FileOutcome out;
    tMidConsole console;
    out.status = RunCommandFile(console, nullptr, (dir_ / "FILE.INP").string(), out.message, out.result, 0, &observer);
    return out;
  }
  long long EchoesOf(const std::string& line) const {
    long long n = 0;
    for (const std::string& echo : Echoes()) n += echo == line;
    return n;
  }

  std::vector<LineOutcome> heard;  // the first hundred to be shown
  size_t shown = 0;                // outcomes to be shown: lines and summaries
  size_t counted = 0;              // failures counted, not to be shown
  std::function<void()> each_counted;
  const LineObserver observer = [this](const LineOutcome& line) {
    if (line.counted) {
      ++counted;
      if (each_counted) each_counted();
      return;
    }
    if (++shown <= 100) heard.push_back(line);
  };
};

// A failure that comes again is counted, not kept again; failures that all
// differ are kept up to the bound and the rest counted. A FOR loop runs all
// its turns whatever fails, a DO loop stops at its first failing pass.
TEST_F(RepeatedFailureTest, ALoopNamesEachDistinctFailureOnceWithItsNumber) {
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += "line 2 (FAILWITH,$I): " + std::to_string(i) + "\r\n";
  const CombineCase cases[] = {
      {"for", Lines({"FOR,I,1,5", "FAILS", "ROF"}), kCommandFailed, "line 2 (FAILS): отказ (повторилось 5 раз)"},
      {"for-2", Lines({"FOR,I,1,2", "FAILS", "ROF"}), kCommandFailed, "line 2 (FAILS): отказ (повторилось 2 раза)"},
      {"for-22", Lines({"FOR,I,1,22", "FAILS", "ROF"}), kCommandFailed, "line 2 (FAILS): отказ (повторилось 22 раза)"},
      {"for-12", Lines({"FOR,I,1,12", "FAILS", "ROF"}), kCommandFailed, "line 2 (FAILS): отказ (повторилось 12 раз)"},
      {"for-once", Lines({"FOR,I,1,1", "FAILS", "ROF"}), kCommandFailed, "line 2 (FAILS): отказ"},
      // Two lines failing alike are two failures; each one's turns counted.
      {"two-lines", Lines({"FOR,I,1,3", "FAILS", "FAILS", "ROF"}), kCommandFailed,
       "line 2 (FAILS): отказ (повторилось 3 раза)\r\nline 3 (FAILS): отказ (повторилось 3 раза)"},
      {"repeated-and-distinct", Lines({"FOR,I,1,3", "FAILS", "FAILWITH,$I", "ROF"}), kCommandFailed,
       "line 2 (FAILS): отказ (повторилось 3 раза)\r\nline 3 (FAILWITH,$I): 1\r\n"
       "line 3 (FAILWITH,$I): 2\r\nline 3 (FAILWITH,$I): 3"},
      {"all-distinct", Lines({"FOR,I,1,1000", "FAILWITH,$I", "ROF"}), kCommandFailed,
       twenty + "Не показано других ошибок: 980"},
      {"nested-for", Lines({"FOR,I,1,3", "FOR,J,1,4", "FAILS", "ROF", "ROF"}), kCommandFailed,
       "line 3 (FAILS): отказ (повторилось 12 раз)"},
      {"nested-keyword", Lines({"FOR,I,1,3", "FOR,J,1,NOPE", "ROF", "ROF"}), kCommandFailed,
       "line 2 (FOR,J,1,NOPE): Ошибка при вычислении выражения NOPE в цикле FOR (повторилось 3 раза)"},
      {"do-stops", Lines({"DEF,N,0", "DO", "EVAL,N+1,N", "FAILS", "OD"}), kCommandFailed, "line 4 (FAILS): отказ"},
      {"do-in-for", Lines({"FOR,I,1,3", "DO", "FAILS", "OD", "ROF"}), kCommandFailed,
       "line 3 (FAILS): отказ (повторилось 3 раза)"},
      {"for-in-do", Lines({"DEF,N,0", "DO,N<2", "EVAL,N+1,N", "FOR,I,1,3", "FAILS", "ROF", "OD"}), kCommandFailed,
       "line 5 (FAILS): отказ (повторилось 3 раза)"},
      {"block", Lines({"FAILS", "UNDEF,Q", "FAILS", "UNDEF,Q"}), kCommandFailed,
       "line 1 (FAILS): отказ\r\nVariable Q not defined\r\nline 3 (FAILS): отказ\r\nVariable Q not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    const FileOutcome out = RunText(c.text);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
  }
  // The FOR loop ran every turn; the DO loop only its first pass.
  g_fails = 0;
  RunText(Lines({"FOR,I,1,7", "FAILS", "ROF", "DEF,N,0", "DO", "EVAL,N+1,N", "FAILS", "OD", "DEF,AFTER,1"}));
  EXPECT_EQ(g_fails, 8);
  EXPECT_EQ(Default("I"), "7");
  EXPECT_EQ(Default("N"), "1");
  EXPECT_EQ(Default("AFTER"), "1");
}

// What a command printed (PRNVAR's values) reaches the caller of RUN whole
// and in the order it came, however many values and however often the same
// one comes; failures among them keep their places, counted.
TEST_F(RepeatedFailureTest, HintsAreKeptWholeInTheOrderTheyCame) {
  std::string one_to_25, hints_and_failures;
  for (int i = 1; i <= 25; ++i) one_to_25 += (i > 1 ? "\r\n" : "") + std::to_string(i);
  for (int i = 1; i <= 25; ++i) {
    hints_and_failures += std::to_string(i) + "\r\n";
    if (i <= 20) hints_and_failures += "line 3 (FAILWITH,$I): " + std::to_string(i) + "\r\n";
  }
  const std::string a(9000, 'A'), b(9000, 'B');
  const CombineCase cases[] = {
      {"more values than failures kept", Lines({"FOR,I,1,25", "DEF,X,$I", "PRNVAR,X", "ROF"}), kCommandHint, one_to_25},
      {"a value again later", Lines({"DEF,X,1", "PRNVAR,X", "DEF,X,2", "PRNVAR,X", "DEF,X,1", "PRNVAR,X"}),
       kCommandHint, "1\r\n2\r\n1"},
      {"the same value each turn", Lines({"FOR,I,1,3", "PRNVAR,Q", "ROF"}), kCommandHint,
       "Variable Q not defined\r\nVariable Q not defined\r\nVariable Q not defined"},
      {"long values", "DEF,X," + a + "\r\nPRNVAR,X\r\nDEF,X," + b + "\r\nPRNVAR,X\r\n", kCommandHint, a + "\r\n" + b},
      {"among a failure that repeats", Lines({"FOR,I,1,3", "PRNVAR,I", "FAILS", "ROF", "PRNVAR,I"}), kCommandFailed,
       "1\r\nline 3 (FAILS): отказ (повторилось 3 раза)\r\n2\r\n3\r\n3"},
      {"among failures beyond the bound", Lines({"FOR,I,1,25", "PRNVAR,I", "FAILWITH,$I", "ROF"}), kCommandFailed,
       hints_and_failures + "Не показано других ошибок: 5"},
      {"in a file of a DO loop", Lines({"DEF,N,0", "DO,N<3", "EVAL,N+1,N", "PRNVAR,N", "OD"}), kCommandHint,
       "1\r\n2\r\n3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableList().Clear();
    dir_.Write("VALUES.INP", c.text);
    const Outcome run = Execute("RUN," + (dir_ / "VALUES.INP").string());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.message, c.message);
  }
}

// Values beyond the bound of a text: the hint that reaches it is cut there,
// a note says so and how many came after; a failure after them is kept.
TEST_F(RepeatedFailureTest, HintsBeyondTheTextBoundAreCutWithANote) {
  // X: 10 * 2^17 bytes, printed five times (6.5 MB of a 4 MB bound).
  const FileOutcome out = RunText(
      Lines({"DEF,X,0123456789", "FOR,K,1,17", "$X=CONCAT,X,X", "ROF", "FOR,K,1,5", "PRNVAR,X", "ROF", "FAILS"}));
  const std::string x = Default("X");
  ASSERT_EQ(x.size(), 10u << 17);
  const std::size_t bound = CombinedMessage::kMaxHintBytes;
  const std::size_t cut = bound - 3 * (x.size() + 2) - 2;  // what room the fourth value found
  const std::string expected = x + "\r\n" + x + "\r\n" + x + "\r\n" + x.substr(0, cut) + "\r\n" +
                               "Текст подсказок обрезан здесь: он длиннее допустимого (" + std::to_string(bound) +
                               " байт); не показано других подсказок: 1\r\nline 8 (FAILS): отказ";
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_EQ(out.message.size(), expected.size());
  EXPECT_TRUE(out.message == expected) << out.message.substr(out.message.size() - 200);
  // A cut that falls between the bytes of a letter keeps the letter out.
  CombinedMessage message;
  message.AddHint(std::string(bound - 7, 'a'));  // room left: 5 bytes
  message.AddHint("ЖЖЖ");                        // 6 bytes; "Ж" and half of the next fit
  EXPECT_EQ(message.Text().substr(bound - 7),
            "\r\nЖ\r\nТекст подсказок обрезан здесь: он длиннее допустимого (" + std::to_string(bound) + " байт)");
}

// A failing line in a long loop: the first few failures are echoed and
// shown, then counted, whatever their text; the count is told when the loop
// ends, and the message names each failure once, up to its bound. What the
// loop keeps stays the same size however many turns it runs: the heap in use
// does not grow from turn to turn, the message is a few lines, the console
// a few lines.
TEST_F(RepeatedFailureTest, AMillionFailingTurnsKeepOneMessageAndAFewConsoleLines) {
  // A turn costs about a microsecond and a half here and some sixty in the
  // checked build, which therefore runs a fortieth of the turns.
#if defined(__SANITIZE_ADDRESS__)
  const long long turns = 25'000;
#else
  const long long turns = 1'000'000;
#endif
  struct Case {
    const char* what;
    std::string text;
    std::string message;
    long long same, others;  // the summary's counts
  };
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += "line 2 (FAILWITH,$I): " + std::to_string(i) + "\r\n";
  const std::string for_line = "FOR,I,1," + std::to_string(turns);
  const Case cases[] = {
      {"the same failure", Lines({for_line.c_str(), "FAILS", "ROF"}),
       "line 2 (FAILS): отказ (повторилось " + std::to_string(turns) + " раз)", turns - 3, 0},
      {"failures that all differ", Lines({for_line.c_str(), "FAILWITH,$I", "ROF"}),
       twenty + "Не показано других ошибок: " + std::to_string(turns - 20), 0, turns - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.console.clear();
    // The heap in use, from the thousandth counted failure on, every 1024th.
    std::size_t first = 0, most = 0;
    each_counted = [&] {
      if (counted < 1000 || counted % 1024 != 0) return;
      const std::size_t now = HeapInUse();
      if (first == 0) first = now;
      most = std::max(most, now);
    };
    const FileOutcome out = RunHeard(c.text);
    each_counted = nullptr;
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, c.message);
    EXPECT_LT(out.message.size(), 1000u);
    // A turn that kept as little as a line's text would grow it by 20 MB here,
    // half a megabyte in the checked build.
    EXPECT_LT(most - first, std::size_t{64} << 10) << most - first << " bytes";
    EXPECT_EQ(services.console.size(), 3u);  // three echoes, nothing else
    EXPECT_EQ(counted, static_cast<size_t>(turns - 3));
    ASSERT_EQ(shown, 4u);  // three failures and the summary
    EXPECT_TRUE(heard[2].repeats_counted);
    EXPECT_EQ(heard[3].message, heard[2].message);
    EXPECT_EQ(heard[3].repeats, c.same);
    EXPECT_EQ(heard[3].other_failures, c.others);
  }
}

// Fails with "A" on calls 1-5, succeeds on 6 and 7, then fails with "B" on
// 8 and 9, "C" on 10 and 11, "D" on 12.
int g_flaky_calls = 0;
int Cmd_FLAKY(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  static const char* const kTexts[] = {"", "A", "A", "A", "A", "A", "", "", "B", "B", "C", "C", "D"};
  ++g_flaky_calls;
  if (g_flaky_calls == 6 || g_flaky_calls == 7) return kCommandDone;
  message = kTexts[g_flaky_calls];
  return kCommandFailed;
}

// What is told of a loop's line while it runs: its first three failures in
// a row, then the number of the others, the same as the last shown and
// other ones, before whatever the line does next (or when the outermost loop
// ends), and its echo again once it stops failing.
TEST_F(RepeatedFailureTest, ALineThatStopsFailingIsToldAgainAfterTheCountOfItsFailures) {
  DeclareCommand("FLAKY");
  RegisterCommandProc("FLAKY", Cmd_FLAKY);
  g_flaky_calls = 0;
  // Echoes and what is to be shown, in the order they came.
  const LineObserver told = [this](const LineOutcome& line) {
    if (line.counted) return;
    services.console.push_back(
        "told " + std::to_string(line.status) + " " + line.message +
        (line.repeats_counted ? " (counted from now)" : "") +
        (line.Summary() ? " +" + std::to_string(line.repeats) + " others " + std::to_string(line.other_failures) : ""));
  };
  dir_.Write("FILE.INP", Lines({"FOR,I,1,12", "FLAKY", "ROF"}));
  tMidConsole console;
  std::string message, result;
  EXPECT_EQ(RunCommandFile(console, nullptr, (dir_ / "FILE.INP").string(), message, result, 0, &told), kCommandFailed);
  EXPECT_EQ(message,
            "line 2 (FLAKY): A (повторилось 5 раз)\r\nline 2 (FLAKY): B (повторилось 2 раза)\r\n"
            "line 2 (FLAKY): C (повторилось 2 раза)\r\nline 2 (FLAKY): D");
  const std::string a = "told 2 line 2 (FLAKY): A", b = "told 2 line 2 (FLAKY): B", c = "told 2 line 2 (FLAKY): C";
  EXPECT_EQ(services.console,
            (std::vector<std::string>{"Command> FLAKY", a, "Command> FLAKY", a,         // turns 1, 2
                                      "Command> FLAKY", a + " (counted from now)",      // 3; 4 and 5 counted
                                      a + " +2 others 0", "Command> FLAKY", "told 0 ",  // 6: echoed after it ran
                                      "Command> FLAKY", "told 0 ",                      // 7
                                      "Command> FLAKY", b, "Command> FLAKY", b,         // 8, 9
                                      "Command> FLAKY", c + " (counted from now)",      // 10; 11 and 12 counted
                                      c + " +1 others 1"}));                            // the loop's end
  // The console's words for such counts.
  EXPECT_EQ(WithCountedFailures("x", 2, 0), "x (повторилось ещё 2 раза)");
  EXPECT_EQ(WithCountedFailures("x", 0, 1), "x (ещё 1 ошибка этой строки с другим сообщением)");
  EXPECT_EQ(WithCountedFailures("x", 11, 22),
            "x (повторилось ещё 11 раз) (ещё 22 ошибки этой строки с другими сообщениями)");
  EXPECT_EQ(WithCountedFailures("x", 0, 999997), "x (ещё 999997 ошибок этой строки с другими сообщениями)");
}

// A block keyword whose condition or bounds fail on every other turn: each
// failure follows a success, so none is a failure in a row, and each one is
// shown. One that fails five turns in a row and then succeeds has its count
// told when it succeeds, before the lines after it run.
TEST_F(RepeatedFailureTest, AKeywordThatSucceedsBreaksItsFailuresInARow) {
  // Z is undefined on odd turns, 1 on even ones.
  const auto alternating = [](const char* open, const char* close) {
    return Lines({"DEF,W,0", "FOR,I,1,10", open, close, "IF,W=1", "UNDEF,Z", "DEF,W,0", "ELSE", "DEF,Z,1", "DEF,W,1",
                  "FI", "ROF"});
  };
  struct Case {
    const char* what;
    std::string text;
    std::string failure;
  };
  const Case cases[] = {
      {"IF", alternating("IF,Z=1", "FI"), "line 3 (IF,Z=1): Ошибка вычисления булевого выражения Z=1 в операторе IF"},
      {"FOR", alternating("FOR,J,1,Z", "ROF"), "line 3 (FOR,J,1,Z): Ошибка при вычислении выражения Z в цикле FOR"},
      {"DO", alternating("DO,Z<0", "OD"), "line 3 (DO,Z<0): Ошибка вычисления булевого выражения Z<0 в операторе DO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VariableList().Clear();
    const FileOutcome out = RunHeard(c.text);
    EXPECT_EQ(out.message, WithRepeats(c.failure, 5));
    EXPECT_EQ(counted, 0u);
    std::vector<LineOutcome> failures;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(failures),
                 [](const LineOutcome& line) { return line.status == kCommandFailed; });
    ASSERT_EQ(failures.size(), 5u);
    for (const LineOutcome& line : failures) {
      EXPECT_EQ(line.message, c.failure);
      EXPECT_FALSE(line.Summary());
    }
  }
  const FileOutcome out = RunHeard(Lines({"FOR,I,1,7", "IF,Z=1", "FI", "IF,I=5", "DEF,Z,1", "FI", "PRNVAR,I", "ROF"}));
  EXPECT_EQ(out.status, kCommandFailed);
  std::vector<std::string> told;
  for (const LineOutcome& line : heard)
    if (line.status != kCommandDone) told.push_back(line.Summary() ? "+" + std::to_string(line.repeats) : line.message);
  const std::string f = "line 2 (IF,Z=1): Ошибка вычисления булевого выражения Z=1 в операторе IF";
  // Turn 6: the IF line's count first, then the value.
  EXPECT_EQ(told, (std::vector<std::string>{f, "1", f, "2", f, "3", "4", "5", "+2", "6", "7"}));
}

// A stop request in a loop of 10^9 turns that fail alike ends it at once:
// status 2, the failure counted up to the stop, then the stop said once.
TEST_F(RepeatedFailureTest, AStopRequestEndsALongFailingLoopWithItsCount) {
  const std::pair<const char*, std::string> cases[] = {
      {"a FOR loop", Lines({"FOR,I,1,1E9", "FAILS", "ROF", "DEF,AFTER,1"})},
      {"nested loops", Lines({"FOR,I,1,1E9", "FOR,J,1,7", "FAILS", "ROF", "ROF", "DEF,AFTER,1"})},
      {"a FOR loop in a DO loop", Lines({"DO", "FOR,I,1,1E9", "FAILS", "ROF", "OD", "DEF,AFTER,1"})},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    VariableList().Clear();
    g_fails = 0;
    g_fail_stop_at = 1000;
    const FileOutcome out = RunHeard(text);
    const std::string line = std::string(what) == "a FOR loop" ? "line 2" : "line 3";
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, line + " (FAILS): отказ (повторилось 1000 раз)\r\n" + kStoppedMessage);
    EXPECT_EQ(g_fails, 1000);
    EXPECT_EQ(Default("AFTER"), "");
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back().repeats, 997);
    ClearStopRequest();
  }
}

// A RUN line that keeps failing in a loop is not echoed after the third
// time, nor are the lines of the file it runs.
TEST_F(RepeatedFailureTest, TheFileOfAFailingRunLineIsNotEchoedEither) {
  dir_.Write("INNER.INP", Lines({"DEF,A,1", "FAILS"}));
  const std::string run = "RUN," + (dir_ / "INNER.INP").string();
  const FileOutcome out = RunHeard(Lines({"FOR,I,1,50", run.c_str(), "ROF"}));
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_EQ(out.message, "line 2 (" + run + "): line 2 (FAILS): отказ (повторилось 50 раз)");
  EXPECT_EQ(EchoesOf(run), 3);
  EXPECT_EQ(EchoesOf("DEF,A,1"), 3);
  EXPECT_EQ(g_fails, 50);
}

// Lines that arrive while a line whose echo is withheld lets the windows
// process events (here: from within its handler), from automation or typed,
// are lines of their own: they are echoed, and so are the files they run.
std::string g_typed_file;
int Cmd_BUSYFAILS(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  std::string result, inner_message;
  int flags = 0, status = 0;
  ExecuteCommandLine(nullptr, "DEF,FROMAUTOMATION,1", result, inner_message, flags, 0, 1);
  tMidConsole().ExecCommand(nullptr, "RUN," + g_typed_file, status, 1, result);
  message = "отказ";
  return kCommandFailed;
}

TEST_F(RepeatedFailureTest, LinesArrivingMeanwhileAreEchoed) {
  DeclareCommand("BUSYFAILS");
  RegisterCommandProc("BUSYFAILS", Cmd_BUSYFAILS);
  g_typed_file = dir_.Write("TYPED.INP", Lines({"DEF,TYPED,1"})).string();
  const FileOutcome out = RunHeard(Lines({"FOR,I,1,6", "BUSYFAILS", "ROF"}));
  EXPECT_EQ(out.message, "line 2 (BUSYFAILS): отказ (повторилось 6 раз)");
  EXPECT_EQ(EchoesOf("BUSYFAILS"), 3);
  EXPECT_EQ(EchoesOf("DEF,FROMAUTOMATION,1"), 6);
  EXPECT_EQ(EchoesOf("RUN," + g_typed_file), 6);
  EXPECT_EQ(EchoesOf("DEF,TYPED,1"), 6);
}

}  // namespace
}  // namespace morvis
