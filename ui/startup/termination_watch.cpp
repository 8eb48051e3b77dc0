#include "ui/startup/termination_watch.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "kernel/global/warnings.h"
#include "platform/child_process.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "ui/startup/startup_texts.h"

namespace morvis {
namespace {

using Clock = std::chrono::steady_clock;

// Made once and never freed: the watch thread may still wait on it while
// the program ends.
struct Watch {
  Watch() { sem_init(&signalled, 0, 0); }
  sem_t signalled;  // posted by the signal handler
  std::mutex mutex;
  std::condition_variable changed;
  bool deadline_set = false;
  Clock::time_point deadline;
  int status = kExitWorkNotKept;
  std::string reason;
};

Watch& TheWatch() {
  static Watch* const watch = new Watch();
  return *watch;
}

volatile std::sig_atomic_t signal_noted = 0;
std::atomic<std::size_t> project_size = 0;

[[noreturn]] void WatchDeadlines(Watch& watch) {
  while (sem_wait(&watch.signalled) != 0 && errno == EINTR) {
  }
  std::unique_lock lock(watch.mutex);
  if (!watch.deadline_set) {
    const std::chrono::milliseconds unwind = UnwindDeadline(project_size.load());
    watch.deadline_set = true;
    watch.deadline = Clock::now() + unwind;
    watch.status = kExitWorkNotKept;
    watch.reason = FormatText(texts::kUnwindDeadlinePassed, {WholeSeconds(unwind)});
  }
  // Each extension moves the deadline; only one that stays where it was ends the wait.
  for (;;) {
    const Clock::time_point deadline = watch.deadline;
    if (watch.changed.wait_until(lock, deadline) == std::cv_status::timeout && watch.deadline == deadline) break;
  }
  const int status = watch.status;
  const std::string reason = watch.reason;
  lock.unlock();
  if (!reason.empty()) LogWarning(reason);
  KillRunningChildren();
  _exit(status);
}

}  // namespace

void StartTerminationWatch() {
  static std::once_flag started;
  std::call_once(started, [] {
    Watch& watch = TheWatch();
    std::thread([&watch] { WatchDeadlines(watch); }).detach();
  });
}

void NoteProjectSize(std::size_t objects) noexcept { project_size.store(objects); }

void NoteTerminationSignal() noexcept {
  RequestStop();
  if (signal_noted != 0) return;
  signal_noted = 1;
  sem_post(&TheWatch().signalled);
}

void ExtendTerminationDeadline(std::chrono::milliseconds time, int status, const std::string& reason) {
  Watch& watch = TheWatch();
  {
    const std::lock_guard lock(watch.mutex);
    watch.deadline_set = true;
    watch.deadline = Clock::now() + time;
    watch.status = status;
    watch.reason = reason;
  }
  watch.changed.notify_all();
}

std::string WholeSeconds(std::chrono::milliseconds time) { return std::to_string((time.count() + 999) / 1000); }

std::chrono::milliseconds UnwindDeadline(std::size_t objects) {
  // A redraw of the views, which the signal may find under way, takes about
  // a second per 20 000 objects in a sanitized build.
  return std::chrono::seconds(1) + std::chrono::milliseconds(objects / 20);
}

std::chrono::milliseconds SnapshotDeadline(std::size_t objects) {
  // Whether there is anything to keep is asked of the project's text, then
  // the snapshot formats it again and writes it: a plain build does both at
  // 20 000 objects a second or more, a sanitized one at about 2 000 on a
  // loaded machine. Four times that time, and ten seconds for the disk.
  constexpr std::size_t kObjectsPerSecond = 500;
  return std::chrono::seconds(10) + std::chrono::milliseconds(objects * 1000 / kObjectsPerSecond);
}

}  // namespace morvis
