// Worker processes: each keeps its own memory, answers in turn, and a
// worker that dies is reported, never waited for; no worker outlives its
// pool or the process that made it.
#include "solvers/acoustic/worker_processes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/machine_memory.h"

namespace morvis::solvers::acoustic {
namespace {

// True when `pid` names no process (any more).
bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// An answer of a head alone.
WorkerAnswer Head(std::string text) { return WorkerAnswer{std::move(text), {}}; }

// The head of task `task`'s answer on worker `worker`.
std::string Ask(WorkerProcesses& pool, int worker, int task) {
  std::string head, body;
  pool.Run(worker, task, head, body);
  return head;
}

TEST(WorkerProcesses, EachWorkerKeepsItsOwnStateAndAnswersInTurn) {
  int served = 0;  // counted in each worker's own copy of this memory
  std::vector<pid_t> pids;
  {
    WorkerProcesses pool(3, [&served](int task) {
      ++served;
      return Head(std::to_string(task) + ":" + std::to_string(served) + ":" + std::to_string(::getpid()));
    });
    ASSERT_EQ(pool.size(), 3);
    struct Case {
      int worker, task;
      std::string starts;
    };
    const Case cases[] = {{0, 10, "10:1:"}, {1, 11, "11:1:"}, {0, 12, "12:2:"}, {2, 13, "13:1:"}, {0, 14, "14:3:"}};
    for (const Case& c : cases) {
      const std::string answer = Ask(pool, c.worker, c.task);
      EXPECT_EQ(answer.rfind(c.starts, 0), 0u) << answer;
      const pid_t pid = std::stoi(answer.substr(c.starts.size()));
      EXPECT_NE(pid, ::getpid());
      if (c.worker == static_cast<int>(pids.size())) pids.push_back(pid);
    }
  }
  EXPECT_EQ(served, 0);
  ASSERT_EQ(pids.size(), 3u);
  for (pid_t pid : pids) EXPECT_TRUE(Gone(pid)) << pid;  // reaped, no zombie left
}

TEST(WorkerProcesses, BodiesComeWholeIntoABufferUsedAgain) {
  // Task n answers with n bytes of one letter (the letter changes with n)
  // from the worker's own memory, and a head naming n; one body buffer
  // serves every answer, larger and smaller than what it held.
  std::string text;
  WorkerProcesses pool(1, [&text](int n) {
    text.assign(static_cast<size_t>(n), static_cast<char>('a' + n % 26));
    return WorkerAnswer{std::to_string(n), text};
  });
  std::string head, body;
  for (int n : {3 << 20, 5, 0, 1 << 20, (3 << 20) + 7}) {  // past any socket buffer, and back
    SCOPED_TRACE(n);
    pool.Run(0, n, head, body);
    EXPECT_EQ(head, std::to_string(n));
    ASSERT_EQ(body.size(), static_cast<size_t>(n));
    EXPECT_EQ(body.find_first_not_of(static_cast<char>('a' + n % 26)), std::string::npos);
  }
}

TEST(WorkerProcesses, AWorkerThatEndsIsReportedAndTheOthersGoOn) {
  struct Case {
    const char* name;
    void (*end)();
    const char* reported;
  };
  const Case cases[] = {
      {"killed", [] { ::raise(SIGKILL); }, "signal 9"},
      {"aborted", [] { ::raise(SIGABRT); }, "signal 6"},
      {"exited", [] { ::_exit(3); }, "exit code 3"},
      {"threw", [] { throw std::runtime_error("no"); }, "failed inside its task"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerProcesses pool(2, [&c](int task) {
      if (task == 1) c.end();
      return Head("ok");
    });
    EXPECT_EQ(Ask(pool, 0, 0), "ok");
    try {
      Ask(pool, 0, 1);
      ADD_FAILURE() << "no failure reported";
    } catch (const WorkerProcessError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reported), std::string::npos) << e.what();
    }
    EXPECT_THROW(Ask(pool, 0, 0), WorkerProcessError);  // it stays ended
    EXPECT_EQ(Ask(pool, 1, 0), "ok");
  }
}

// A worker ended by SIGKILL from outside is blamed on memory only when it
// had grown near the memory bound (the system's out-of-memory killer ends
// the largest process); one that stayed small is said to have been ended,
// with no cause guessed. The bound is set a little above what this process
// holds; the near worker fills most of the rest before it is killed.
TEST(WorkerProcesses, AKilledWorkerIsBlamedOnMemoryOnlyNearTheBound) {
  const char* old = std::getenv(kMemoryBoundVariable);
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  struct Case {
    const char* name;
    std::size_t fill_mib;         // touched by the worker before it is killed
    std::uint64_t above_mib;      // the bound: this process's size and this much
    bool blamed;
  };
  const Case cases[] = {
      {"grown near the bound", 60, 64, true},
      {"small beside the bound", 0, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t bound_mib = (ResidentBytesNow() >> 20) + c.above_mib;
    setenv(kMemoryBoundVariable, std::to_string(bound_mib).c_str(), 1);
    WorkerProcesses pool(1, [&c](int) {
      std::vector<char> filled(c.fill_mib << 20, 1);
      for (std::size_t at = 0; at < filled.size(); at += 4096) filled[at] = static_cast<char>(at);
      ::raise(SIGKILL);
      return Head(std::string(1, filled.empty() ? 'x' : filled.back()));
    });
    try {
      Ask(pool, 0, 0);
      ADD_FAILURE() << "no failure reported";
    } catch (const WorkerProcessError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("was ended by signal 9"), std::string::npos) << what;
      EXPECT_EQ(what.find("of its bound of " + std::to_string(bound_mib) + " MB: most likely the system ran out of "
                          "memory") != std::string::npos,
                c.blamed)
          << what;
      EXPECT_EQ(what.find("memory") != std::string::npos, c.blamed) << what;
    }
  }
  if (kept)
    setenv(kMemoryBoundVariable, kept->c_str(), 1);
  else
    unsetenv(kMemoryBoundVariable);
}

TEST(WorkerProcesses, WorkersEndWithTheProcessThatMadeThem) {
  // A process makes two workers and tells their ids; worker 0 is then busy
  // (it says so and waits), worker 1 idle; the process is killed. The busy
  // one cannot see its socket close: only the kill that follows its parent
  // ends it. This test takes in the orphans, so it can see how they ended.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int ids[2];
  ASSERT_EQ(::pipe(ids), 0);
  const pid_t maker = ::fork();
  ASSERT_GE(maker, 0);
  if (maker == 0) {
    ::close(ids[0]);
    const int out = ids[1];
    WorkerProcesses pool(2, [out](int task) {
      if (task == 1) {
        const pid_t busy = -1;
        if (::write(out, &busy, sizeof busy) != sizeof busy) ::_exit(1);
        for (;;) ::pause();
      }
      return Head(std::to_string(::getpid()));
    });
    for (int w = 0; w < 2; ++w) {
      const pid_t pid = std::stoi(Ask(pool, w, 0));
      if (::write(out, &pid, sizeof pid) != sizeof pid) ::_exit(1);
    }
    Ask(pool, 0, 1);  // never answers
    ::_exit(0);
  }
  ::close(ids[1]);
  pid_t workers[2] = {0, 0}, busy = 0;
  for (pid_t& pid : workers) ASSERT_EQ(::read(ids[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
  ASSERT_EQ(::read(ids[0], &busy, sizeof busy), static_cast<ssize_t>(sizeof busy));
  ::close(ids[0]);
  ::kill(maker, SIGKILL);
  ASSERT_EQ(::waitpid(maker, nullptr, 0), maker);
  int status[2] = {0, 0};
  for (int w = 0; w < 2; ++w) ASSERT_EQ(::waitpid(workers[w], &status[w], 0), workers[w]);  // taken in, and ended
  EXPECT_TRUE(WIFSIGNALED(status[0]) && WTERMSIG(status[0]) == SIGKILL) << status[0];
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace morvis::solvers::acoustic
