// What morvis-run says of a command file: the lines in the order they ran
// (a solver's output after its SOLVE line), each failure named by its line
// number and text, PRNVAR's values whatever fails later, a file without a
// task type told how to choose one, and a stop during the last command.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "kernel/testing/recording_services.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

class MorvisRunReport : public ::testing::Test, public testing::ProgramFolder {
 protected:
  testing::ScopedRecordingServices services;
};

// A static disk solved, a value printed, then a line that fails and one
// after it that runs.
constexpr const char* kSolvedThenFailing =
    "NEWFILE\r\nSSOL,STATSYMM\r\nSETSOLVOPT,OMEGA,0\r\nUNITS,MM\r\n"
    "KP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\nLINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
    "ADDAREA,5,1,MATERIAL=PZT-4\r\nMV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
    "MV,1,PHI_S1,0\r\nMV,3,PHI_S1,100\r\nMESH\r\nSOLVE,false\r\n"
    "$PHI=VALUE,5,1,R=2\r\nPRNVAR,PHI\r\n"
    "MV,3,UN_S3,0 ; a word MV does not know\r\n"  // line 24
    "DEF,AFTER,1\r\n";

TEST_F(MorvisRunReport, LinesInTheOrderTheyRanFailuresNamedValuesKept) {
  dir.Write("disk.inp", kSolvedThenFailing);
  EXPECT_EQ(RunCommandFile("disk.inp"), 2);
  const std::string log = Log();
  // The solver's output follows the echo of its own SOLVE line.
  const size_t solve = log.find("Command> SOLVE,false\n");
  const size_t output = log.find("piezoaxi:");
  const size_t next = log.find("Command> $PHI=VALUE");
  ASSERT_NE(solve, std::string::npos) << log;
  EXPECT_LT(solve, output) << log;
  EXPECT_LT(output, next) << log;
  // The value printed, right after its line, though a later line fails.
  EXPECT_NE(log.find("Command> PRNVAR,PHI\nResult> "), std::string::npos) << log;
  ASSERT_EQ(PrintedNumbers(log).size(), 1u) << log;
  EXPECT_NEAR(PrintedNumbers(log)[0], 50, 1e-6);
  // The failure, named by number and text, where it happened and at the end.
  const std::string named = "line 24 (MV,3,UN_S3,0 ; a word MV does not know): Invalid ACTION";
  EXPECT_NE(log.find("Command> MV,3,UN_S3,0 ; a word MV does not know\nError> COMMAND: (FAIL) " + named),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Command> DEF,AFTER,1\nError> COMMANDFILE: (Execution Error) File disk.inp executed with errors: " +
                     named),
            std::string::npos)
      << log;
}

// Every failed line is named, a syntax error and a block keyword's too.
TEST_F(MorvisRunReport, EveryFailedLineIsNamedAtTheEnd) {
  dir.Write("lines.inp", "DEF,A,1\r\nDEF,A,1,2\r\nPRNVAR,A\r\nFOR,I,1,NOPE\r\nROF\r\nEVAL,1/0\r\n");
  EXPECT_EQ(RunCommandFile("lines.inp"), 2);
  const std::string log = Log();
  EXPECT_NE(log.find("Result> 1\n"), std::string::npos) << log;
  const std::string summary = "File lines.inp executed with errors: line 2 (DEF,A,1,2): Syntax error in DEF,A,1,2\r\n"
                              "line 4 (FOR,I,1,NOPE): Ошибка при вычислении выражения NOPE в цикле FOR\r\n"
                              "line 6 (EVAL,1/0): ";
  EXPECT_NE(log.find(summary), std::string::npos) << log;
}

// A file that did not choose a task type is told how to.
TEST_F(MorvisRunReport, AFileWithoutATaskTypeIsToldToBeginWithNewfileOrSsol) {
  dir.Write("options.inp", "SETSOLVOPT,OMEGA,0\r\nSETMESHOPT,MAXAREA,1\r\nGETSOLVOPT\r\nSOLVE,false\r\n");
  EXPECT_EQ(RunCommandFile("options.inp"), 2);
  const std::string log = Log();
  const std::string said =
      "Task type not selected: begin the command file with NEWFILE or SSOL (for example SSOL,STATSYMM)";
  for (const char* line : {"line 1 (SETSOLVOPT,OMEGA,0): ", "line 2 (SETMESHOPT,MAXAREA,1): ",
                           "line 3 (GETSOLVOPT): ", "line 4 (SOLVE,false): "})
    EXPECT_NE(log.find(std::string("Error> COMMAND: (FAIL) ") + line + said), std::string::npos) << line << log;
  EXPECT_EQ(log.find("()"), std::string::npos) << log;  // no empty task type named
}

// A stop that comes while the last command runs (a large project being
// saved) is said, and the run ends with status 2, for SIGTERM and SIGINT.
TEST_F(MorvisRunReport, AStopDuringTheLastCommandIsSaidAndFails) {
  dir.Write("save.inp", "NEWFILE\r\nCIRCLE,PLANE,0,0,10,10,STEPS=20000\r\nSAVEFILE,big.sdo\r\n");
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const std::string log = "stop" + std::to_string(signal_number) + ".log";
    const pid_t pid = StartCommandFile("save.inp", log);
    // The signal once the save is under way: its line is echoed before it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Log(log).find("Command> SAVEFILE") == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(pid, signal_number);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << Log(log);
    EXPECT_NE(Log(log).find("Выполнение остановлено по запросу"), std::string::npos) << Log(log);
  }
}

// A loop of 10^9 turns whose line fails every time: three failures shown,
// then counted; a stop (SIGTERM) ends it with status 2, the count of the
// failures not shown, and the outcome naming the failure once. The output
// stays a few lines however long it ran. The value the loop prints at its
// thousandth turn tells that turns 4 to 1000 were counted, however slowly
// the machine runs them.
TEST_F(MorvisRunReport, AFailingLoopIsShownAFewTimesThenCountedAndStops) {
  dir.Write("loop.inp", "FOR,I,1,1E9\r\nKP,a,1\r\nIF,I=1000\r\nPRNVAR,I\r\nFI\r\nROF\r\n");
  const pid_t pid = StartCommandFile("loop.inp", "loop.log");
  // The signal once the thousandth turn is under way (or once the output
  // has grown past any bound: it must not).
  const auto size = [this] {
    std::error_code not_yet;
    const std::uintmax_t bytes = std::filesystem::file_size(dir / "loop.log", not_yet);
    return not_yet ? std::uintmax_t{0} : bytes;
  };
  const auto small = [&size] { return size() < 65536; };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  while (small() && Log("loop.log").find("Result> 1000") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  ASSERT_TRUE(small()) << size() << " bytes";
  const std::string log = Log("loop.log");
  ASSERT_NE(log.find("Result> 1000"), std::string::npos) << log;
  const std::string named = "line 2 (KP,a,1): Неверный параметер X=A (a finite number)";
  size_t echoes = 0;
  for (size_t at = log.find("Command> KP,a,1"); at != std::string::npos; at = log.find("Command> KP,a,1", at + 1))
    ++echoes;
  EXPECT_EQ(echoes, 3u) << log;
  EXPECT_NE(log.find(named + "\r\n(дальше ошибки этой строки в цикле не показываются, а считаются)"), std::string::npos)
      << log;
  // The count shown when the loop stopped, and the outcome with all of them.
  const std::string further = "Error> COMMAND: (FAIL) " + named + " (повторилось ещё ";
  const size_t at = log.find(further);
  ASSERT_NE(at, std::string::npos) << log;
  const long long more = std::stoll(log.substr(at + further.size()));
  EXPECT_GE(more, 997) << log;
  const std::string outcome =
      "File loop.inp executed with errors: " + named + " (повторилось " + std::to_string(more + 3) + " раз";
  EXPECT_NE(log.find(outcome), std::string::npos) << log;
  EXPECT_NE(log.find("Выполнение остановлено по запросу"), std::string::npos) << log;
}

}  // namespace
}  // namespace morvis
