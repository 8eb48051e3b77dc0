#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/stop_request.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{5};

// What the child reports through the error pipe when it cannot exec.
enum class ChildStage : int { kChangeFolder = 1, kExec = 2 };
struct ChildFailure {
  ChildStage stage;
  int error;
};

std::string ErrorText(int error) { return std::generic_category().message(error); }

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Keeps `fd` away from 0, 1 and 2, so that the child's dup2 onto those numbers
// always makes a fresh descriptor (dup2 of a number onto itself would leave
// close-on-exec set and the stream closed after exec).
Descriptor AboveStandard(int fd) {
  if (fd < 0 || fd > 2) return Descriptor(fd);
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return Descriptor(moved);
}

Descriptor OpenForChild(const fs::path& path, int flags) {
  if (path.empty()) return AboveStandard(::open("/dev/null", flags | O_CLOEXEC, 0666));
  return AboveStandard(::open(path.c_str(), flags | O_CLOEXEC, 0666));
}

// A temporary file without a name (O_TMPFILE, or a named one removed at
// once): whatever happens to this process, nothing of it stays on disk.
Descriptor AnonymousFile() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec) folder = "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string pattern = (folder / "morvis-XXXXXX").string();
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(pattern.c_str());
  }
  return AboveStandard(fd);
}

// The whole content of a file from its start.
std::string ReadWhole(int fd) {
  std::string text;
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// The children being waited for, by process id (= process group id), so that
// an exit path or a signal handler can kill them. A slot is cleared before
// its child is reaped: a kill never reaches a process id handed on.
constexpr size_t kChildSlots = 64;
std::array<std::atomic<pid_t>, kChildSlots> g_children{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void KillGroup(pid_t pid) noexcept {
  ::kill(-pid, SIGKILL);  // the child leads its own group: helpers it started go too
  ::kill(pid, SIGKILL);
}

extern "C" void KillRunningChildrenAtExit() { KillRunningChildren(); }

class RegisteredChild {
 public:
  explicit RegisteredChild(pid_t pid) : pid_(pid) {
    static std::once_flag at_exit;
    std::call_once(at_exit, [] { std::atexit(KillRunningChildrenAtExit); });
    for (std::atomic<pid_t>& slot : g_children) {
      pid_t empty = 0;
      if (slot.compare_exchange_strong(empty, pid)) {
        slot_ = &slot;
        break;
      }
    }
  }
  ~RegisteredChild() { Release(); }
  RegisteredChild(const RegisteredChild&) = delete;
  RegisteredChild& operator=(const RegisteredChild&) = delete;

  /// Waits until the child has ended (without reaping it), clears the slot,
  /// then reaps it.
  void Reap(int* status) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    Release();
    while (::waitpid(pid_, status, 0) < 0 && errno == EINTR) {
    }
  }

 private:
  void Release() {
    if (slot_ != nullptr) slot_->store(0);
    slot_ = nullptr;
  }

  pid_t pid_;
  std::atomic<pid_t>* slot_ = nullptr;
};

void WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<size_t>(n);
  }
}

// The child shares this process's memory until exec: it leaves by the
// system call itself, so that nothing this process registered for its own
// exit (a sanitizer's leak check, which locks its thread list) runs on the
// shared state and leaves it locked for the parent.
[[noreturn]] void LeaveChild(int status) {
  ::syscall(SYS_exit_group, status);
  __builtin_unreachable();
}

// Runs in the child: only async-signal-safe calls from here to exec.
[[noreturn]] void ExecChild(int in, int out, int err, int report, const char* folder,
                            const char* program, char* const* argv, int last_fd, pid_t parent) {
  ::setpgid(0, 0);
  // Dies with the thread that started it, whatever ends that; a parent that
  // is gone already is not waited for.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) LeaveChild(127);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals stay ignored across exec; the child gets the defaults.
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) ::signal(sig, SIG_DFL);
  // But a write past the file-size limit fails (EFBIG) instead of killing the
  // child mid-file: the programs report it as they report a full disk.
  ::signal(SIGXFSZ, SIG_IGN);

  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  if (folder && ::chdir(folder) != 0) {
    const ChildFailure failure{ChildStage::kChangeFolder, errno};
    WriteAll(report, &failure, sizeof failure);
    LeaveChild(127);
  }
  // The report pipe moves to 3 (close-on-exec, so a good exec closes it) and
  // every other inherited descriptor is closed.
  if (report != 3) {
    ::dup2(report, 3);
    report = 3;
  }
  ::fcntl(report, F_SETFD, FD_CLOEXEC);
  if (::close_range(4, ~0U, 0) != 0)
    for (int fd = 4; fd < last_fd; ++fd) ::close(fd);

  ::execv(program, argv);
  const ChildFailure failure{ChildStage::kExec, errno};
  WriteAll(report, &failure, sizeof failure);
  LeaveChild(127);
}

// What the child is handed: everything ExecChild needs, made before it runs.
struct ChildStart {
  int in, out, err, report;
  const char* folder;
  const char* program;
  char* const* argv;
  int last_fd;
  pid_t parent;
};

// The child's first steps, in this process's memory until exec (vfork):
// every signal this process catches goes back to its default while all are
// still blocked, so that no handler of this process runs in the child, then
// ExecChild.
[[noreturn]] void ChildEntry(const ChildStart& start) {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &by_default, nullptr);
  }
  ExecChild(start.in, start.out, start.err, start.report, start.folder, start.program, start.argv, start.last_fd,
            start.parent);
}

// Starts the child without copying this process: with fork, every page
// that a large morvis writes after the run (the 6-node mesh made from the
// 3-node one, the results read into the vertices) would first fault to undo
// the copy-on-write sharing set up for a child long gone, a second or more
// for a 10^6-unknown model. With vfork the child borrows this process's
// memory until exec (or its exit) while this thread waits, as posix_spawn
// does; but posix_spawn cannot ask for the death signal. (vfork rather than
// clone on a stack of our own: the sanitizers follow a vfork child.)
pid_t StartChild(const ChildStart& start) {
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = ::vfork();
  if (pid == 0) ChildEntry(start);
  const int saved = errno;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
  return pid;
}

// The resident memory of a process (the second field of /proc/<pid>/statm,
// in pages); 0 when it cannot be read.
std::uint64_t ResidentBytes(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/statm";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  unsigned long long size = 0, resident = 0;
  if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return 0;
  static const long page = ::sysconf(_SC_PAGESIZE);
  return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

void KillAndReap(pid_t pid, RegisteredChild& child, int* status) {
  KillGroup(pid);
  child.Reap(status);
}

void TakeStatus(int status, ChildProcessResult& result) {
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.killed_by_signal = true;
    result.signal = WTERMSIG(status);
  }
}

// The child's standard streams.
struct StandardStreams {
  Descriptor in, out, err;
};

// Opens the streams the options ask for, here, so that a bad file is
// reported before the start; false with `error` set when one cannot be had.
bool OpenStandardStreams(const ChildProcessOptions& options, StandardStreams& streams, std::string& error) {
  if (options.stdin_text) {
    streams.in = AnonymousFile();
    if (streams.in.get() >= 0) {
      WriteAll(streams.in.get(), options.stdin_text->data(), options.stdin_text->size());
      ::lseek(streams.in.get(), 0, SEEK_SET);
    }
  } else {
    streams.in = OpenForChild(options.stdin_file, O_RDONLY);
  }
  if (streams.in.get() < 0) {
    error = "cannot open standard input " + options.stdin_file.string() + ": " + ErrorText(errno);
    return false;
  }
  const int write_flags = O_WRONLY | O_CREAT | O_TRUNC;
  streams.out = options.capture_output ? AnonymousFile() : OpenForChild(options.stdout_file, write_flags);
  if (streams.out.get() < 0) {
    error = "cannot create standard output " + options.stdout_file.string() + ": " + ErrorText(errno);
    return false;
  }
  std::error_code ec;
  const bool shared_file = !options.capture_output && !options.stderr_file.empty() &&
                           !options.stdout_file.empty() &&
                           fs::equivalent(options.stdout_file, options.stderr_file, ec);
  if (options.capture_output) {
    streams.err = AnonymousFile();
  } else if (shared_file) {
    streams.err = Descriptor(::fcntl(streams.out.get(), F_DUPFD_CLOEXEC, 3));  // one file offset for both
  } else {
    streams.err = OpenForChild(options.stderr_file, write_flags);
  }
  if (streams.err.get() < 0) {
    error = "cannot create standard error " + options.stderr_file.string() + ": " + ErrorText(errno);
    return false;
  }
  return true;
}

// The pipe through which a child that cannot exec says why; false with
// `error` set when it cannot be had.
bool OpenReportPipe(Descriptor& read_end, Descriptor& write_end, std::string& error) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    error = "cannot create a pipe: " + ErrorText(errno);
    return false;
  }
  read_end = AboveStandard(pipe_fds[0]);
  write_end = AboveStandard(pipe_fds[1]);
  if (read_end.get() < 0 || write_end.get() < 0) {
    error = "cannot create a pipe: " + ErrorText(errno);
    return false;
  }
  return true;
}

// The argument vector of exec, built before fork (the child allocates
// nothing); it points into its own words, so it stays where it is made.
class CommandLine {
 public:
  CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
    words_.push_back(program);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
  }
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;
  char* const* argv() const { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

// What the child wrote to the report pipe before exec; nothing when the pipe
// closes without data (exec worked).
std::optional<ChildFailure> ReadExecFailure(int report) {
  ChildFailure failure{};
  ssize_t got;
  do {
    got = ::read(report, &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof failure)) return failure;
  return std::nullopt;
}

// Waits for the started child to end, polling every kPollInterval: a child
// past its time or memory limit or asked to stop is killed, and on_wait is
// called. The child is reaped on every way out, a throwing on_wait's too.
void WaitForChild(pid_t pid, RegisteredChild& child, const ChildProcessOptions& options, ChildProcessResult& result) {
  int status = 0;
  const auto kill_for = [&](bool& reason) {  // kills and reaps the child, saying why
    KillAndReap(pid, child, &status);
    TakeStatus(status, result);
    reason = true;
  };
  const Clock::time_point start = Clock::now();
  for (;;) {
    siginfo_t info{};
    const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == pid) {  // ended by itself
      child.Reap(&status);
      TakeStatus(status, result);
      return;
    }
    if (waited < 0 && errno != EINTR) {  // reaped elsewhere: the status is lost
      result.error = "lost the child's exit status: " + ErrorText(errno);
      return;
    }
    if (options.time_limit && Clock::now() - start >= *options.time_limit) return kill_for(result.timed_out);
    // The child's own size since its exec (not the system's figure of its
    // largest size, which counts the memory of this process it borrowed
    // until then: vfork).
    const std::uint64_t resident = ResidentBytes(pid);
    result.peak_resident_bytes = std::max(result.peak_resident_bytes, resident);
    if (options.memory_limit && resident > *options.memory_limit) return kill_for(result.memory_exceeded);
    if (options.stops_on_request && StopRequested()) return kill_for(result.stopped);
    if (options.on_wait) {
      try {
        options.on_wait();
      } catch (...) {
        KillAndReap(pid, child, &status);
        throw;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

ChildProcessResult RunChildProcess(const ChildProcessOptions& options) {
  ChildProcessResult result;
  if (options.program.empty()) {
    result.error = "no program given";
    return result;
  }
  std::error_code ec;
  const fs::path program = fs::absolute(options.program, ec);
  if (ec) {
    result.error = "cannot resolve " + options.program.string() + ": " + ec.message();
    return result;
  }
  StandardStreams streams;
  if (!OpenStandardStreams(options, streams, result.error)) return result;
  Descriptor report_read, report_write;
  if (!OpenReportPipe(report_read, report_write, result.error)) return result;

  // Everything the child needs is built before fork.
  const std::string program_text = program.string();
  const std::string folder_text = options.working_directory.string();
  const CommandLine command(program_text, options.arguments);
  long open_max = ::sysconf(_SC_OPEN_MAX);
  if (open_max < 0 || open_max > 65536) open_max = 65536;
  const pid_t parent = ::getpid();

  ChildStart start{streams.in.get(),
                   streams.out.get(),
                   streams.err.get(),
                   report_write.get(),
                   folder_text.empty() ? nullptr : folder_text.c_str(),
                   program_text.c_str(),
                   command.argv(),
                   static_cast<int>(open_max),
                   parent};
  const pid_t pid = StartChild(start);
  if (pid < 0) {
    result.error = "cannot create a process: " + ErrorText(errno);
    return result;
  }
  ::setpgid(pid, pid);  // also here, so the group exists before any kill below
  RegisteredChild child(pid);
  report_write.Close();
  streams.in.Close();
  if (!options.capture_output) {
    streams.out.Close();
    streams.err.Close();
  }
  if (const std::optional<ChildFailure> failure = ReadExecFailure(report_read.get())) {
    int status = 0;
    child.Reap(&status);
    result.error = failure->stage == ChildStage::kChangeFolder
                       ? "cannot change to folder " + folder_text + ": " + ErrorText(failure->error)
                       : "cannot start " + program_text + ": " + ErrorText(failure->error);
    return result;
  }
  result.started = true;
  WaitForChild(pid, child, options, result);
  if (options.capture_output) {
    result.output = ReadWhole(streams.out.get());
    result.errors = ReadWhole(streams.err.get());
  }
  return result;
}

void KillRunningChildren() noexcept {
  for (std::atomic<pid_t>& slot : g_children)
    if (const pid_t pid = slot.load(); pid > 0) KillGroup(pid);
}

}  // namespace morvis
