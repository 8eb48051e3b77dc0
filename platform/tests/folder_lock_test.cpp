// The lock on a folder shared by several processes: a second process waits,
// told for whom, and gets the folder when the first one lets go; it gives up
// after its time limit or on a stop request; the same process is refused at
// once.
#include "platform/folder_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/stop_request.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

// Another process that takes the lock for "SOLVE", says so on a pipe and
// lets go when it reads a byte from the other pipe (or when it is killed).
class OtherHolder {
 public:
  explicit OtherHolder(const std::filesystem::path& folder) {
    int locked[2], release[2];
    if (::pipe(locked) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      FolderLockOptions options;
      options.purpose = "SOLVE";
      const FolderLock lock = LockFolder(folder, options);
      const char held = lock.held() ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = ::write(locked[1], &held, 1);
      char byte;
      n = ::read(release[0], &byte, 1);
      ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char held = 0;
    holds_ = ::read(locked[0], &held, 1) == 1 && held == 'y';
    ::close(locked[0]);
    release_ = release[1];
  }
  ~OtherHolder() {
    Kill();
    if (release_ >= 0) ::close(release_);
  }
  /// Dies holding the lock, as a process killed with SIGKILL does.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool holds() const { return holds_; }
  pid_t pid() const { return pid_; }
  void Release() {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t n = ::write(release_, &byte, 1);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holds_ = false;
};

TEST(FolderLock, ASecondProcessWaitsToldForWhomUntilTheFirstLetsGo) {
  TempDir dir;
  OtherHolder other(dir.path());
  ASSERT_TRUE(other.holds());

  std::string holder;
  int busy_calls = 0, waits = 0;
  FolderLockOptions options;
  options.purpose = "MESH";
  options.on_busy = [&](const std::string& text) {
    holder = text;
    ++busy_calls;
  };
  options.on_wait = [&] {
    if (++waits == 5) other.Release();
  };
  const FolderLock lock = LockFolder(dir.path(), options);
  ASSERT_TRUE(lock.held()) << lock.failure();
  EXPECT_EQ(busy_calls, 1);
  EXPECT_GE(waits, 5);
  EXPECT_NE(holder.find("SOLVE"), std::string::npos) << holder;
  EXPECT_NE(holder.find("процесс " + std::to_string(other.pid())), std::string::npos) << holder;
  // The holder's words are in the file for the next one who waits.
  EXPECT_NE(dir.Read(kFolderLockFileName).find("MESH"), std::string::npos);
}

TEST(FolderLock, WaitingEndsAtTheTimeLimitOrOnAStopRequest) {
  TempDir dir;
  OtherHolder other(dir.path());
  ASSERT_TRUE(other.holds());
  struct Case {
    const char* what;
    bool stop;
    const char* message_part;
  };
  for (const Case& c : {Case{"time limit", false, "занята дольше 1 с"}, Case{"stop", true, "остановлено"}}) {
    SCOPED_TRACE(c.what);
    FolderLockOptions options;
    options.wait_limit = c.stop ? 30s : 1s;
    options.on_wait = [&] {
      if (c.stop) RequestStop();
    };
    const FolderLock lock = LockFolder(dir.path(), options);
    ClearStopRequest();
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.failure().find(c.message_part), std::string::npos) << lock.failure();
    EXPECT_NE(lock.failure().find("SOLVE"), std::string::npos) << lock.failure();
  }
}

TEST(FolderLock, TheSameProcessIsRefusedAtOnceAndTheLockGoesWithItsHolder) {
  TempDir dir;
  FolderLockOptions options;
  options.purpose = "SOLVE";
  {
    const FolderLock first = LockFolder(dir.path(), options);
    ASSERT_TRUE(first.held());
    options.purpose = "MESH";
    int waits = 0;
    options.on_wait = [&waits] { ++waits; };
    const FolderLock second = LockFolder(dir.path(), options);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(waits, 0);  // refused without waiting
    EXPECT_NE(second.failure().find("этой же программой"), std::string::npos) << second.failure();
  }
  // Released with its holder: taken again at once, here and by another process.
  EXPECT_TRUE(LockFolder(dir.path(), options).held());
  OtherHolder other(dir.path());
  EXPECT_TRUE(other.holds());

  // A process that dies holding it, however it dies, lets it go.
  other.Kill();
  options.wait_limit = 5s;
  EXPECT_TRUE(LockFolder(dir.path(), options).held());
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileIsReported) {
  TempDir dir;
  const FolderLock lock = LockFolder(dir / "missing", {});
  EXPECT_FALSE(lock.held());
  EXPECT_NE(lock.failure().find("morvis.lock"), std::string::npos) << lock.failure();
}

}  // namespace
}  // namespace morvis
