// Start-up: the registry built by RegisterAllCommands, the classification of
// the command-line argument, and morvis-run end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/register_all_commands.h"
#include "app/startup_argument.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Both registries are global, so the counts taken after the first call serve as the reference for
// the second. A registration that appended to the lists instead of rebuilding them would leave
// both counts larger.
TEST(RegisterAllCommands, BuildsTheKernelGroupsAndRebuildsOnASecondCall) {
  RegisterAllCommands();
  const size_t declared = FormalCommands().Count();
  const size_t handled = CommandHandlers().Count();
  // Only the declarations are looked up here, because FOR, IF and the other block words are
  // declared without a handler.
  for (const char* name : {"FOR", "ROF", "DO", "OD", "IF", "FI", "ELSE", "DEF", "UNDEF", "CLVAR", "PRNVAR", "EVAL",
                           "CONCAT", "XMLNODE", "XMLATTR", "XMLLOAD", "XMLSAVE", "ASSIGNVAR", "HELP", "SYNTAX",
                           "WAIT", "RUN", "CLS"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(FormalCommands().FindCommand(name), nullptr);
  }
  EXPECT_EQ(CommandHandlers().FindCommand("IF"), nullptr);  // block keywords have no handler
  EXPECT_NE(CommandHandlers().FindCommand("RUN"), nullptr);
  RegisterAllCommands();
  EXPECT_EQ(FormalCommands().Count(), declared);
  EXPECT_EQ(CommandHandlers().Count(), handled);
}

TEST(StartupArgument, ExistingProjectsAndCommandFilesWithoutRegardToCase) {
  morvis::testing::TempDir dir;
  dir.Write("Model.SDO", "");
  dir.Write("run.Inp", "");
  dir.Write("list.TXT", "");
  dir.Write("data.dat", "");
  // This pair needs a file system that tells case apart; on one that folds case both writes would
  // land on a single file and leave no twins to test.
  dir.Write("x.inp", "");  // twins: each named exactly is that file,
  dir.Write("X.inp", "");  // another spelling cannot be told
  // A directory with a command file's extension shows that the extension alone does not decide.
  std::filesystem::create_directory(dir / "folder.inp");
  struct Case {
    const char* name;
    StartupArgumentKind kind;
  };
  // model.sdo has no exact match but just one file that differs in case, so it is accepted. x.INP
  // also has no exact match but fits two files, x.inp and X.inp, so it is ignored.
  const Case cases[] = {
      {"Model.SDO", StartupArgumentKind::kProject},    {"model.sdo", StartupArgumentKind::kProject},
      {"run.Inp", StartupArgumentKind::kCommandFile},  {"RUN.INP", StartupArgumentKind::kCommandFile},
      {"list.TXT", StartupArgumentKind::kCommandFile}, {"data.dat", StartupArgumentKind::kIgnored},
      {"missing.inp", StartupArgumentKind::kIgnored},  {"folder.inp", StartupArgumentKind::kIgnored},
      {"x.inp", StartupArgumentKind::kCommandFile},    {"X.inp", StartupArgumentKind::kCommandFile},
      {"x.INP", StartupArgumentKind::kIgnored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyStartupArgument((dir / c.name).string()), c.kind);
  }
  // Passed bare, since joining an empty name to the folder would give the folder's path instead of
  // an empty argument.
  EXPECT_EQ(ClassifyStartupArgument(""), StartupArgumentKind::kIgnored);
}

// exit_code keeps -1 when no exit code could be had. No case expects -1, so such a run fails its
// comparison.
struct ToolRun {
  int exit_code = -1;
  std::string output;
};

// Runs morvis-run on `file` from `folder`; standard output only.
ToolRun RunTool(const std::filesystem::path& folder, const std::string& file) {
  // The cd lets the tool receive a bare file name, which is how the expected outputs quote it. The
  // single quotes keep blanks in paths together, so neither path may contain a single quote.
  const std::string command = "cd '" + folder.string() + "' && '" MORVIS_RUN_PATH "' '" + file + "' 2>/dev/null";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reading goes on to the end of the output before pclose, so a tool that prints more than the
  // pipe holds is not left blocked.
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // pclose waits for the shell to end and returns a wait status, not the exit code, hence the
  // macros on the next line.
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The exit codes follow the command statuses: 0 for done, 1 for hints, 2 for failure. A later
// success does not lower the code: in fails.inp the pass with I=1 divides by zero, the pass with
// I=2 evaluates 1/1, and the run still exits with 2.
TEST(MorvisRun, RunsACommandFileAndExitsWithTheWorstStatus) {
  morvis::testing::TempDir dir;
  struct Case {
    const char* name;
    const char* text;
    int exit_code;
    const char* output;
  };
  const Case cases[] = {
      {"done.inp", "DEF,A,5\r\n$R=EVAL,A*2\r\n", 0,
       "Command> DEF,A,5\n"
       "Command> $R=EVAL,A*2\n"
       "Result> File done.inp executed succesfully\n"},
      // What a line prints follows its echo; the last line sums up.
      {"hints.txt", "DEF,A,5\n$R=EVAL,A*2\nIF,R=10\n  PRNVAR,R\nFI\n", 1,
       "Command> DEF,A,5\n"
       "Command> $R=EVAL,A*2\n"
       "Command>   PRNVAR,R\n"
       "Result> 10\n"
       "Result> File hints.txt executed with hints\n"},
      // A failure is said where it happened, named by line number and text,
      // and again at the end.
      {"fails.inp", "FOR,I,1,2\nEVAL,1/(I-1)\nROF\n", 2,
       "Command> EVAL,1/(I-1)\n"
       "Error> COMMAND: (FAIL) line 2 (EVAL,1/(I-1)): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 \n"
       "Command> EVAL,1/(I-1)\n"
       "Error> COMMANDFILE: (Execution Error) File fails.inp executed with errors: line 2 (EVAL,1/(I-1)): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 \n"},
      // A loop's line failing alike: told three times, then counted, the
      // count said when the loop ends, and the outcome names it once.
      {"repeats.inp", "FOR,I,1,8\nEVAL,1/0\nROF\n", 2,
       "Command> EVAL,1/0\n"
       "Error> COMMAND: (FAIL) line 2 (EVAL,1/0): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 \n"
       "Command> EVAL,1/0\n"
       "Error> COMMAND: (FAIL) line 2 (EVAL,1/0): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 \n"
       "Command> EVAL,1/0\n"
       "Error> COMMAND: (FAIL) line 2 (EVAL,1/0): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2\r\n"
       "(дальше ошибки этой строки в цикле не показываются, а считаются) \n"
       "Error> COMMAND: (FAIL) line 2 (EVAL,1/0): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 (повторилось ещё 5 раз) \n"
       "Error> COMMANDFILE: (Execution Error) File repeats.inp executed with errors: line 2 (EVAL,1/0): "
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2 (повторилось 8 раз) \n"},
      // Failures that all differ (they name the counter): shown three
      // times, then counted as well; the outcome names each one.
      {"distinct.inp", "FOR,I,1,5\nMV,$I,UN_S1,0\nROF\n", 2,
       "Command> MV,$I,UN_S1,0\n"
       "Error> COMMAND: (FAIL) line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=1 (an edge 1..0) \n"
       "Command> MV,$I,UN_S1,0\n"
       "Error> COMMAND: (FAIL) line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=2 (an edge 1..0) \n"
       "Command> MV,$I,UN_S1,0\n"
       "Error> COMMAND: (FAIL) line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=3 (an edge 1..0)\r\n"
       "(дальше ошибки этой строки в цикле не показываются, а считаются) \n"
       "Error> COMMAND: (FAIL) line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=3 (an edge 1..0) "
       "(ещё 2 ошибки этой строки с другими сообщениями) \n"
       "Error> COMMANDFILE: (Execution Error) File distinct.inp executed with errors: "
       "line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=1 (an edge 1..0)\r\n"
       "line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=2 (an edge 1..0)\r\n"
       "line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=3 (an edge 1..0)\r\n"
       "line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=4 (an edge 1..0)\r\n"
       "line 2 (MV,$I,UN_S1,0): Неверный параметер NUMBER=5 (an edge 1..0) \n"},
      {"build.inp", "DEF,A,1\nIF,A=1\n", 2,
       "Error> COMMANDFILE: (Execution Error) File build.inp executed with errors: "
       "Error JvParsing file build.inp in line 3 \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.text);
    const ToolRun run = RunTool(dir.path(), c.name);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // The whole text is compared, so the order of echoes and messages, the blank before a line end
    // and the \r\n inside messages all count.
    EXPECT_EQ(run.output, c.output);
  }
  for (const char* refused : {"missing.inp", "model.sdo"}) {
    SCOPED_TRACE(refused);
    // Only model.sdo is created, so one name is refused for being absent and the other for its
    // kind. RunTool drops standard error, so an explanation printed there goes unchecked.
    if (std::string(refused) == "model.sdo") dir.Write(refused, "");
    const ToolRun run = RunTool(dir.path(), refused);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, "");
  }
  // Beside a twin that differs only in case, the file named exactly runs.
  dir.Write("twin.inp", "PRNVAR,A\n");
  // The two files hold different commands so that the echo and the exit code tell which one ran.
  // Each run is a new process, so the A defined here is unknown to twin.inp.
  dir.Write("TWIN.inp", "DEF,A,5\n");
  struct Twin {
    const char* name;
    int exit_code;
    const char* output;
  } const twins[] = {{"twin.inp", 1, "Command> PRNVAR,A\n"}, {"TWIN.inp", 0, "Command> DEF,A,5\n"}};
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.name);
    const ToolRun run = RunTool(dir.path(), t.name);
    EXPECT_EQ(run.exit_code, t.exit_code);
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the output open.
    EXPECT_EQ(run.output.rfind(t.output, 0), 0u) << run.output;
  }
}

}  // namespace
}  // namespace morvis
