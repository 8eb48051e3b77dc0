// The child-process runner with /bin/sh as the program under test (the
// runner itself never uses a shell): what the captured output holds, which
// runs count as failed, that no temporary file stays behind, and that a
// second run is refused while one waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "kernel/run/console_runner.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// The system's temporary folder points into a folder of the test, so what
// the runner leaves there can be seen.
class ScopedTemporaryFolder {
 public:
  explicit ScopedTemporaryFolder(const fs::path& folder) {
    if (const char* old = std::getenv("TMPDIR")) previous_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (previous_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

class ConsoleRunnerTest : public ::testing::Test {
 protected:
  ConsoleRunnerTest() { fs::create_directories(temp / "system-tmp"); }

  ConsoleRunRequest Script(const std::string& body) const {
    const fs::path script = dir.Write("script.sh", body);
    return {"/bin/sh", {script.string()}, ""};
  }
  bool TemporaryFolderEmpty() const { return fs::is_empty(temp / "system-tmp"); }

  testing::TempDir dir;
  testing::TempDir temp;
  ScopedTemporaryFolder tmpdir{temp / "system-tmp"};
  testing::ScopedRecordingServices services;
};

TEST_F(ConsoleRunnerTest, CapturedOutputAndOutcome) {
  struct Case {
    const char* name;
    const char* script;
    bool worked;
    int exit_code;
    const char* output;
    const char* failure;
  };
  const Case cases[] = {
      {"output then errors", "printf a\nprintf b >&2\n", true, 0, "a\r\nError:  \r\nb\r\n", ""},
      {"lines keep their order", "echo one\necho two\n", true, 0, "one\r\ntwo\r\n", ""},
      {"CR LF lines are not doubled", "printf 'x\\r\\ny\\r\\n'\n", true, 0, "x\r\ny\r\n", ""},
      {"non-zero exit fails", "echo partial\nexit 3\n", false, 3, "partial\r\n", "exit code 3"},
      {"killed fails", "echo before\nkill -9 $$\n", false, -1, "before\r\n", "ended by the system (signal 9)"},
      {"a crash fails", "echo before\nkill -s SEGV $$\n", false, -1, "before\r\n", "killed by signal 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConsoleRunOutcome outcome = RunRedirectedAndWait(Script(c.script));
    EXPECT_EQ(outcome.worked, c.worked);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.failure, c.failure);
    EXPECT_TRUE(TemporaryFolderEmpty());
  }
}

// A child ended by SIGKILL that this side did not send is blamed on memory
// only when it had grown near its bound; one past its bound is stopped here.
TEST_F(ConsoleRunnerTest, ASignal9IsBlamedOnMemoryOnlyNearTheBound) {
  struct Case {
    const char* what;
    const char* megabytes;  // held by the child before it is killed
    const char* signal;
    std::vector<std::string> failure;  // pieces of the failure text
    bool likely_out_of_memory;
    bool memory_exceeded;
  };
  const Case cases[] = {
      {"killed near the bound", "44", "9",
       {"ended by the system (signal 9), most likely for want of memory: it had grown to 4", " MB of its bound of 56 MB"},
       true, false},
      {"killed far below it", "8", "9", {"ended by the system (signal 9)"}, false, false},
      {"grown past it", "80", "0", {"stopped at the memory bound of 56 MB: it needs more memory"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleRunRequest request{MEMORY_HOLDER_PROGRAM, {c.megabytes, c.signal, "300"}, ""};
    request.memory_limit = std::uint64_t{56} << 20;
    const ConsoleRunOutcome outcome = RunRedirectedAndWait(request);
    EXPECT_FALSE(outcome.worked);
    for (const std::string& piece : c.failure) EXPECT_NE(outcome.failure.find(piece), std::string::npos) << outcome.failure;
    if (!c.likely_out_of_memory) {
      EXPECT_EQ(outcome.failure.find("memory: it had"), std::string::npos);
    }
    EXPECT_EQ(outcome.likely_out_of_memory, c.likely_out_of_memory);
    EXPECT_EQ(outcome.memory_exceeded, c.memory_exceeded);
    EXPECT_EQ(outcome.memory_limit, std::uint64_t{56} << 20);
  }
}

TEST_F(ConsoleRunnerTest, InputTextReachesStandardInputAsOneLine) {
  ConsoleRunRequest request = Script("read line\necho \"got [$line]\"\n");
  request.input_text = "hello world";
  const ConsoleRunOutcome outcome = RunRedirectedAndWait(request);
  EXPECT_TRUE(outcome.worked) << outcome.failure;
  EXPECT_EQ(outcome.output, "got [hello world]\r\n");
  EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(ConsoleRunnerTest, RunsInTheCallersFolderWithArgumentsUntouchedByAShell) {
  testing::ScopedCurrentDir here(dir.path());
  ConsoleRunRequest request = Script("pwd\necho \"$1\"\n");
  request.arguments.push_back("$HOME; rm -rf x");  // reaches the script as one word
  const ConsoleRunOutcome outcome = RunRedirectedAndWait(request);
  EXPECT_EQ(outcome.output, fs::canonical(dir.path()).string() + "\r\n$HOME; rm -rf x\r\n");
}

TEST_F(ConsoleRunnerTest, AMissingProgramFailsAndShowsEmptyOutput) {
  ConsoleRunOutcome outcome;
  EXPECT_FALSE(RunConsoleProgram("nothing", {dir / "no-such-program", {}, ""}, &outcome));
  EXPECT_FALSE(outcome.worked);
  EXPECT_NE(outcome.failure.find("cannot start"), std::string::npos) << outcome.failure;
  ASSERT_EQ(services.console.size(), 1u);
  EXPECT_EQ(services.console[0], "nothing: ");
  EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(ConsoleRunnerTest, RunConsoleProgramShowsTheOutputOfAFailedRunToo) {
  EXPECT_FALSE(RunConsoleProgram("solver", Script("echo computing\necho broken >&2\nexit 1\n")));
  ASSERT_EQ(services.console.size(), 1u);
  EXPECT_EQ(services.console[0], "solver: computing\r\nError:  \r\nbroken\r\n");
}

// While the first child runs, the event pump starts a second run.
class ReentrantServices : public testing::RecordingServices {
 public:
  void ProcessEvents() override {
    ++events_processed;
    if (!tried) {
      tried = true;
      nested = RunRedirectedAndWait({"/bin/sh", {"-c", "echo nested"}, ""});
    }
  }
  bool tried = false;
  ConsoleRunOutcome nested;
};

TEST_F(ConsoleRunnerTest, ASecondRunWhileOneWaitsIsRefused) {
  ReentrantServices pump;
  ScopedServices scope(pump);
  const ConsoleRunOutcome outcome = RunRedirectedAndWait(Script("sleep 0.2\necho first\n"));
  EXPECT_TRUE(outcome.worked);
  EXPECT_EQ(outcome.output, "first\r\n");
  ASSERT_TRUE(pump.tried);
  EXPECT_FALSE(pump.nested.worked);
  EXPECT_NE(pump.nested.failure.find("one run at a time"), std::string::npos);
  // Once the first run ended, the next one may start.
  EXPECT_TRUE(RunRedirectedAndWait(Script("true\n")).worked);
  EXPECT_TRUE(TemporaryFolderEmpty());
}

}  // namespace
}  // namespace morvis
