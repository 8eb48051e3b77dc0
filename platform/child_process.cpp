#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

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

// Runs in the forked child: only async-signal-safe calls from here to exec.
[[noreturn]] void ExecChild(int in, int out, int err, int report, const char* folder,
                            const char* program, char* const* argv, int last_fd) {
  ::setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals stay ignored across exec; the child gets the defaults.
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) ::signal(sig, SIG_DFL);

  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  if (folder && ::chdir(folder) != 0) {
    const ChildFailure failure{ChildStage::kChangeFolder, errno};
    WriteAll(report, &failure, sizeof failure);
    ::_exit(127);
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
  ::_exit(127);
}

void KillAndReap(pid_t pid, int* status) {
  ::kill(-pid, SIGKILL);  // the child leads its own group: helpers it started go too
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
  }
}

void TakeStatus(int status, ChildProcessResult& result) {
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.killed_by_signal = true;
    result.signal = WTERMSIG(status);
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

  // Standard streams, opened here so that a bad file is reported before start.
  Descriptor in = OpenForChild(options.stdin_file, O_RDONLY);
  if (in.get() < 0) {
    result.error = "cannot open standard input " + options.stdin_file.string() + ": " + ErrorText(errno);
    return result;
  }
  const int write_flags = O_WRONLY | O_CREAT | O_TRUNC;
  Descriptor out = OpenForChild(options.stdout_file, write_flags);
  if (out.get() < 0) {
    result.error = "cannot create standard output " + options.stdout_file.string() + ": " + ErrorText(errno);
    return result;
  }
  Descriptor err;
  const bool shared_file = !options.stderr_file.empty() && !options.stdout_file.empty() &&
                           fs::equivalent(options.stdout_file, options.stderr_file, ec);
  if (shared_file) {
    err = Descriptor(::fcntl(out.get(), F_DUPFD_CLOEXEC, 3));  // one file offset for both
  } else {
    err = OpenForChild(options.stderr_file, write_flags);
  }
  if (err.get() < 0) {
    result.error = "cannot create standard error " + options.stderr_file.string() + ": " + ErrorText(errno);
    return result;
  }

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    result.error = "cannot create a pipe: " + ErrorText(errno);
    return result;
  }
  Descriptor report_read = AboveStandard(pipe_fds[0]);
  Descriptor report_write = AboveStandard(pipe_fds[1]);
  if (report_read.get() < 0 || report_write.get() < 0) {
    result.error = "cannot create a pipe: " + ErrorText(errno);
    return result;
  }

  // Everything the child needs is built before fork.
  const std::string program_text = program.string();
  const std::string folder_text = options.working_directory.string();
  std::vector<std::string> words;
  words.push_back(program_text);
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  long open_max = ::sysconf(_SC_OPEN_MAX);
  if (open_max < 0 || open_max > 65536) open_max = 65536;

  const pid_t pid = ::fork();
  if (pid < 0) {
    result.error = "cannot create a process: " + ErrorText(errno);
    return result;
  }
  if (pid == 0) {
    ExecChild(in.get(), out.get(), err.get(), report_write.get(),
              folder_text.empty() ? nullptr : folder_text.c_str(), program_text.c_str(), argv.data(),
              static_cast<int>(open_max));
  }
  ::setpgid(pid, pid);  // also here, so the group exists before any kill below
  report_write.Close();
  in.Close();
  out.Close();
  err.Close();

  // The pipe closes without data when exec worked.
  ChildFailure failure{};
  ssize_t got;
  do {
    got = ::read(report_read.get(), &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  int status = 0;
  if (got == static_cast<ssize_t>(sizeof failure)) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.error = failure.stage == ChildStage::kChangeFolder
                       ? "cannot change to folder " + folder_text + ": " + ErrorText(failure.error)
                       : "cannot start " + program_text + ": " + ErrorText(failure.error);
    return result;
  }
  result.started = true;

  const Clock::time_point start = Clock::now();
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      TakeStatus(status, result);
      break;
    }
    if (done < 0 && errno != EINTR) {  // reaped elsewhere: the status is lost
      result.error = "lost the child's exit status: " + ErrorText(errno);
      break;
    }
    if (options.time_limit && Clock::now() - start >= *options.time_limit) {
      KillAndReap(pid, &status);
      TakeStatus(status, result);
      result.timed_out = true;
      break;
    }
    if (options.on_wait) {
      try {
        options.on_wait();
      } catch (...) {
        KillAndReap(pid, &status);
        throw;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return result;
}

}  // namespace morvis
