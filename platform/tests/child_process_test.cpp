#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/stop_request.h"
#include "platform/testing/process_watch.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

ChildProcessOptions Shell(const std::string& script) {
  ChildProcessOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script};
  return options;
}

// Every child was reaped: no zombie is left behind.
bool NoChildrenLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// The number in a file a child writes, once it is there (within 5 s).
pid_t PidFromFile(const fs::path& file) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    std::string line;
    if (std::getline(in, line) && line.size() > 0 && (pid = std::atoi(line.c_str())) > 0) return pid;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// The temporary folder for the duration of a test.
class ScopedTemporaryFolder {
 public:
  explicit ScopedTemporaryFolder(const fs::path& folder) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(ChildProcess, ExitCodesAndSignals) {
  struct Case {
    const char* script;
    int exit_code;
    int signal;
  };
  for (const Case& c : {Case{"exit 0", 0, 0}, Case{"exit 3", 3, 0}, Case{"exit 255", 255, 0},
                        Case{"kill -s KILL $$", -1, SIGKILL}, Case{"kill -s SEGV $$", -1, SIGSEGV}}) {
    const ChildProcessResult result = RunChildProcess(Shell(c.script));
    ASSERT_TRUE(result.started) << c.script << ": " << result.error;
    EXPECT_EQ(result.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(result.killed_by_signal, c.signal != 0) << c.script;
    EXPECT_EQ(result.signal, c.signal) << c.script;
    EXPECT_FALSE(result.timed_out) << c.script;
    EXPECT_EQ(result.succeeded(), c.exit_code == 0) << c.script;
  }
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(ChildProcess, StandardStreamsGoToTheGivenFiles) {
  TempDir dir;
  ChildProcessOptions options = Shell("cat; echo 'to error' >&2; echo done");
  options.stdin_file = dir.Write("in.txt", "line one\nline two\n");
  options.stdout_file = dir / "out.txt";
  options.stderr_file = dir / "err.txt";
  dir.Write("out.txt", "stale text that must be replaced, not appended to\n");
  ASSERT_TRUE(RunChildProcess(options).succeeded());
  EXPECT_EQ(dir.Read("out.txt"), "line one\nline two\ndone\n");
  EXPECT_EQ(dir.Read("err.txt"), "to error\n");

  // One file for both streams keeps their order instead of overwriting.
  options.stderr_file = options.stdout_file;
  ASSERT_TRUE(RunChildProcess(options).succeeded());
  EXPECT_EQ(dir.Read("out.txt"), "line one\nline two\nto error\ndone\n");

  // Without files the child reads an empty input and writes nowhere.
  ChildProcessOptions quiet = Shell("read line && exit 1; echo lost; exit 0");
  EXPECT_TRUE(RunChildProcess(quiet).succeeded());
}

TEST(ChildProcess, ArgumentsReachTheProgramUntouchedByAShell) {
  TempDir dir;
  ChildProcessOptions options;
  options.program = "/bin/sh";
  // The script prints its arguments one per line; none of them is expanded.
  options.arguments = {"-c", "for a in \"$@\"; do echo \"[$a]\"; done", "sh", "$HOME", "a b", "*", "; rm x"};
  options.stdout_file = dir / "out.txt";
  ASSERT_TRUE(RunChildProcess(options).succeeded());
  EXPECT_EQ(dir.Read("out.txt"), "[$HOME]\n[a b]\n[*]\n[; rm x]\n");
}

TEST(ChildProcess, WorkingFolderAndRelativeProgram) {
  TempDir caller;
  TempDir work;
  const fs::path script = caller.Write("prog.sh", "#!/bin/sh\npwd\n");
  fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
  testing::ScopedCurrentDir here(caller.path());

  ChildProcessOptions options;
  options.program = "prog.sh";  // found from the caller's folder, not from the child's
  options.working_directory = work.path();
  options.stdout_file = work / "out.txt";
  const ChildProcessResult result = RunChildProcess(options);
  ASSERT_TRUE(result.succeeded()) << result.error;
  EXPECT_EQ(work.Read("out.txt"), fs::canonical(work.path()).string() + "\n");
}

TEST(ChildProcess, FailuresToStartAreReportedWithAReason) {
  TempDir dir;
  const fs::path not_executable = dir.Write("plain.txt", "echo hi\n");
  struct Case {
    const char* what;
    ChildProcessOptions options;
  };
  ChildProcessOptions missing_program;
  missing_program.program = dir / "no-such-program";
  ChildProcessOptions plain_file;
  plain_file.program = not_executable;
  ChildProcessOptions missing_folder = Shell("exit 0");
  missing_folder.working_directory = dir / "no-such-folder";
  ChildProcessOptions missing_input = Shell("exit 0");
  missing_input.stdin_file = dir / "no-such-input.txt";
  ChildProcessOptions unwritable_output = Shell("exit 0");
  unwritable_output.stdout_file = dir / "no-such-folder" / "out.txt";
  ChildProcessOptions no_program;

  for (const Case& c : {Case{"missing program", missing_program}, Case{"not executable", plain_file},
                        Case{"missing folder", missing_folder}, Case{"missing input", missing_input},
                        Case{"unwritable output", unwritable_output}, Case{"no program", no_program}}) {
    const ChildProcessResult result = RunChildProcess(c.options);
    EXPECT_FALSE(result.started) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
    EXPECT_EQ(result.exit_code, -1) << c.what;
    EXPECT_FALSE(result.succeeded()) << c.what;
  }
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(ChildProcess, OnlyTheStandardStreamsAreInherited) {
  // A descriptor the caller left inheritable must not leak into the child.
  const int leaked = ::fcntl(STDOUT_FILENO, F_DUPFD, 50);
  ASSERT_EQ(leaked, 50);
  const ChildProcessResult result = RunChildProcess(Shell("[ -e /proc/self/fd/50 ] && exit 1; exit 0"));
  ::close(leaked);
  EXPECT_TRUE(result.succeeded()) << "descriptor 50 reached the child";
}

TEST(ChildProcess, TimeLimitKillsTheChildAndItsHelpers) {
  TempDir dir;
  // The child starts a helper of its own and waits; both must go.
  ChildProcessOptions options = Shell("sleep 30 & echo $! > helper.pid; wait");
  options.working_directory = dir.path();
  options.time_limit = 300ms;
  int calls = 0;
  options.on_wait = [&calls] { ++calls; };
  const auto start = std::chrono::steady_clock::now();
  const ChildProcessResult result = RunChildProcess(options);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  ASSERT_TRUE(result.started);
  EXPECT_TRUE(result.timed_out);
  EXPECT_TRUE(result.killed_by_signal);
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_FALSE(result.succeeded());
  EXPECT_LT(elapsed, 10s);
  EXPECT_GT(calls, 10);  // about every 5 ms over 300 ms
  EXPECT_TRUE(NoChildrenLeft());

  // The helper is gone (or a zombie waiting for init to reap it).
  const pid_t helper = std::stoi(dir.Read("helper.pid"));
  bool helper_gone = false;
  for (int i = 0; i < 200 && !helper_gone; ++i) {
    std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
    std::string pid_text, name, state;
    helper_gone = !(stat >> pid_text >> name >> state) || state == "Z";
    if (!helper_gone) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(helper_gone);
}

TEST(ChildProcess, AChildWithinItsTimeLimitIsLeftAlone) {
  ChildProcessOptions options = Shell("sleep 0.05; exit 4");
  options.time_limit = 20s;
  const ChildProcessResult result = RunChildProcess(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 4);
}

TEST(ChildProcess, AThrowingCallbackStillReapsTheChild) {
  ChildProcessOptions options = Shell("sleep 30");
  options.on_wait = [] { throw std::runtime_error("window closed"); };
  EXPECT_THROW(RunChildProcess(options), std::runtime_error);
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(ChildProcess, CapturedStreamsAndInputLeaveNothingOnDisk) {
  TempDir temporary;
  const ScopedTemporaryFolder in_here(temporary.path());
  ChildProcessOptions options = Shell("ls -A \"$TMPDIR\"; cat; echo 'to error' >&2");
  options.capture_output = true;
  options.stdin_text = "line one\nline two\n";
  const ChildProcessResult result = RunChildProcess(options);
  ASSERT_TRUE(result.succeeded()) << result.error;
  // The child saw no file in the temporary folder while it ran, nor is one left.
  EXPECT_EQ(result.output, "line one\nline two\n");
  EXPECT_EQ(result.errors, "to error\n");
  EXPECT_TRUE(fs::is_empty(temporary.path()));
}

TEST(ChildProcess, AStopRequestKillsTheChildAndItsHelpers) {
  TempDir dir;
  ChildProcessOptions options = Shell("sleep 30 & echo $! > helper.pid; wait");
  options.working_directory = dir.path();
  options.on_wait = [&dir] {
    if (fs::exists(dir / "helper.pid")) RequestStop();
  };
  const ChildProcessResult result = RunChildProcess(options);
  ClearStopRequest();
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.succeeded());
  EXPECT_TRUE(NoChildrenLeft());
  EXPECT_TRUE(testing::ProcessEnds(PidFromFile(dir / "helper.pid")));

  // Without the option the request is not the child's business.
  RequestStop();
  ChildProcessOptions deaf = Shell("exit 0");
  deaf.stops_on_request = false;
  EXPECT_TRUE(RunChildProcess(deaf).succeeded());
  ClearStopRequest();
}

TEST(ChildProcess, AChildGrowingPastItsMemoryLimitIsKilled) {
  // The shell holds 64 MB of text in a variable; the limit is 16 MB.
  ChildProcessOptions options = Shell("a=$(head -c 67108864 /dev/zero | tr '\\0' x); sleep 30");
  options.memory_limit = 16u << 20;
  const ChildProcessResult result = RunChildProcess(options);
  EXPECT_TRUE(result.memory_exceeded);
  EXPECT_FALSE(result.succeeded());
  EXPECT_TRUE(NoChildrenLeft());

  ChildProcessOptions small = Shell("exit 0");
  small.memory_limit = 64u << 20;
  EXPECT_TRUE(RunChildProcess(small).succeeded());
}

// The child's largest size is its own since its start, not the memory of
// this process it borrowed until exec.
TEST(ChildProcess, TheChildsPeakResidentSizeIsItsOwn) {
  std::vector<char> ours(std::size_t{96} << 20, 1);  // this process holds 96 MB
  ChildProcessOptions holder;
  holder.program = MEMORY_HOLDER_PROGRAM;
  holder.arguments = {"40", "0", "100"};
  const ChildProcessResult held = RunChildProcess(holder);
  EXPECT_TRUE(held.succeeded());
  EXPECT_GE(held.peak_resident_bytes, std::uint64_t{40} << 20);
  EXPECT_LT(held.peak_resident_bytes, std::uint64_t{80} << 20);
  ChildProcessOptions quick = Shell("sleep 0.05");
  EXPECT_LT(RunChildProcess(quick).peak_resident_bytes, std::uint64_t{16} << 20);
  EXPECT_EQ(ours[ours.size() / 2], 1);
}

TEST(ChildProcess, AChildDiesWithTheProcessThatStartedIt) {
  TempDir dir;
  // A go-between process starts the child and is then killed outright, as a
  // morvis killed with SIGKILL would be: no exit path of its own runs.
  const pid_t between = ::fork();
  ASSERT_GE(between, 0);
  if (between == 0) {
    ChildProcessOptions options = Shell("echo $$ > child.pid; exec sleep 30");
    options.working_directory = dir.path();
    RunChildProcess(options);
    ::_exit(0);
  }
  const pid_t child = PidFromFile(dir / "child.pid");
  ASSERT_GT(child, 0);
  ::kill(between, SIGKILL);
  ::waitpid(between, nullptr, 0);
  EXPECT_TRUE(testing::ProcessEnds(child));
}

TEST(ChildProcess, KillRunningChildrenEndsEveryWait) {
  // What a handler that ends the program calls; here from the wait itself.
  ChildProcessOptions options = Shell("exec sleep 30");
  int calls = 0;
  options.on_wait = [&calls] {
    if (++calls == 3) KillRunningChildren();
  };
  const ChildProcessResult result = RunChildProcess(options);
  EXPECT_TRUE(result.killed_by_signal);
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_TRUE(NoChildrenLeft());
}

}  // namespace
}  // namespace morvis
