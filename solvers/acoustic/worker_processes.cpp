#include "solvers/acoustic/worker_processes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <iostream>
#include <string_view>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/machine_memory.h"

namespace morvis::solvers::acoustic {
namespace {

// Exit code of a worker whose task threw.
constexpr int kServeThrew = 70;

// Reads exactly n bytes; false at the end of the stream or on an error.
bool ReadAll(int fd, void* data, size_t n) {
  char* at = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = ::read(fd, at, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// Sends the pieces one after the other, exactly, in as few calls as the
// socket takes; false when the other end is gone (no SIGPIPE).
bool SendAll(int fd, std::initializer_list<std::string_view> pieces) {
  iovec parts[4];
  if (pieces.size() > std::size(parts)) return false;
  size_t count = 0;
  for (std::string_view piece : pieces)
    if (!piece.empty()) parts[count++] = iovec{const_cast<char*>(piece.data()), piece.size()};
  iovec* at = parts;
  while (count > 0) {
    msghdr message{};
    message.msg_iov = at;
    message.msg_iovlen = count;
    const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    // Past the pieces sent whole, into the one sent in part.
    auto done = static_cast<size_t>(sent);
    while (count > 0 && done >= at->iov_len) {
      done -= at->iov_len;
      ++at;
      --count;
    }
    if (count > 0) {
      at->iov_base = static_cast<char*>(at->iov_base) + done;
      at->iov_len -= done;
    }
  }
  return true;
}

std::string_view BytesOf(const void* data, size_t n) { return std::string_view(static_cast<const char*>(data), n); }

// A worker's life: a task number in, its answer (the two lengths, head,
// body) out, until the parent closes its end.
[[noreturn]] void ServeUntilClosed(int fd, const WorkerProcesses::Serve& serve) {
  std::int32_t task = 0;
  while (ReadAll(fd, &task, sizeof task)) {
    WorkerAnswer answer;
    try {
      answer = serve(task);
    } catch (...) {
      ::_exit(kServeThrew);
    }
    const std::uint64_t lengths[2] = {answer.head.size(), answer.body.size()};
    if (!SendAll(fd, {BytesOf(lengths, sizeof lengths), answer.head, answer.body})) break;
  }
  ::_exit(0);
}

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

WorkerProcesses::WorkerProcesses(int count, const Serve& serve) {
  const pid_t parent = ::getpid();
  workers_.reserve(static_cast<size_t>(count));
  for (int w = 0; w < count; ++w) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      const std::string reason = SystemError("no socket for a worker process");
      EndAll();
      throw WorkerProcessError(reason);
    }
    // Text buffered now would otherwise be written again by the worker.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Killed with the parent; if the parent is already gone, end now.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(0);
      ::close(ends[0]);
      for (const Worker& other : workers_) ::close(other.socket);  // their ends close with the parent's alone
      ServeUntilClosed(ends[1], serve);
    }
    ::close(ends[1]);
    if (pid < 0) {
      const std::string reason = SystemError("no worker process");
      ::close(ends[0]);
      EndAll();
      throw WorkerProcessError(reason);
    }
    workers_.push_back(Worker{pid, ends[0]});
  }
}

WorkerProcesses::~WorkerProcesses() { EndAll(); }

void WorkerProcesses::EndAll() {
  for (Worker& w : workers_) {
    if (w.socket >= 0) ::close(w.socket);
    w.socket = -1;
    if (w.pid > 0) {
      ::kill(w.pid, SIGKILL);
      while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      w.pid = -1;
    }
  }
}

std::string WorkerProcesses::Ending(Worker& w) {
  if (w.pid <= 0) return "had already ended";
  // Its socket closed: it is ending. One still running after a few seconds
  // broke the exchange some other way and is ended here.
  int status = 0;
  pid_t reaped = 0;
  rusage usage{};
  for (int wait = 0; wait < 500 && reaped == 0; ++wait) {
    reaped = ::wait4(w.pid, &status, WNOHANG, &usage);
    if (reaped < 0 && errno == EINTR) reaped = 0;
    if (reaped == 0) ::usleep(10000);
  }
  if (reaped == 0) {
    ::kill(w.pid, SIGKILL);
    while ((reaped = ::waitpid(w.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    w.pid = -1;
    return "stopped answering";
  }
  w.pid = -1;
  if (reaped < 0) return "ended (" + SystemError("its state is unknown") + ")";
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == kServeThrew) return "failed inside its task";
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    std::string text = "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    // The system's out-of-memory killer ends the largest process: a worker
    // near its bound was most likely that one; of a smaller one no cause
    // is known.
    const std::uint64_t peak = static_cast<std::uint64_t>(std::max(usage.ru_maxrss, 0L)) << 10;
    const std::uint64_t bound = MemoryBoundNow();
    if (signal == SIGKILL && NearMemoryBound(peak, bound))
      text += " when it had grown to " + std::to_string(WholeMegabytes(peak)) + " MB of its bound of " +
              std::to_string(WholeMegabytes(bound)) + " MB: most likely the system ran out of memory";
    return text;
  }
  return "ended";
}

void WorkerProcesses::Run(int worker, int task, std::string& head, std::string& body) {
  Worker& w = workers_.at(static_cast<size_t>(worker));
  if (w.socket < 0) throw WorkerProcessError(Ending(w));
  const std::int32_t number = task;
  std::uint64_t lengths[2] = {0, 0};
  bool ok = SendAll(w.socket, {BytesOf(&number, sizeof number)}) && ReadAll(w.socket, lengths, sizeof lengths);
  if (ok) {
    head.resize(lengths[0]);
    // Grown only where the buffer is short: memory it had is overwritten,
    // not cleared first.
    if (body.size() < lengths[1]) body.resize(lengths[1]);
    ok = ReadAll(w.socket, head.data(), head.size()) && ReadAll(w.socket, body.data(), lengths[1]);
    body.resize(lengths[1]);
  }
  if (!ok) {
    ::close(w.socket);
    w.socket = -1;
    throw WorkerProcessError(Ending(w));
  }
}

}  // namespace morvis::solvers::acoustic
