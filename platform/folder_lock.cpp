/*
 * Serialises the use of a folder between processes with flock on a file inside it. LockFolder
 * opens that file, looks it up among the locks this process already holds, polls until flock
 * succeeds, then writes its description and registers the lock. Release undoes this in reverse.
 * The descriptor is the lock: it passes to the FolderLock only on success, and before that each
 * exit in LockFolder that gives up must close it.
 */
#include "platform/folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kLockPollInterval{20};

// The lock files this process holds (device, inode) with their holders, so
// that a second lock of the same process is refused instead of waited for.
struct HeldLocks {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, std::string> holders;
};
HeldLocks& Held() {
  static HeldLocks held;
  return held;
}

std::pair<dev_t, ino_t> IdOf(int fd) {
  struct stat info {};
  ::fstat(fd, &info);
  return {info.st_dev, info.st_ino};
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The description its holder wrote; a holder that has not written it yet is
// just "another process".
std::string ReadHolder(int fd) {
  char buffer[512];
  // Reads from offset 0 without moving the file position. An empty file, a failed read and blank
  // text all end in the general wording below.
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  const std::string text = n > 0 ? Trim(std::string(buffer, static_cast<size_t>(n))) : std::string();
  return text.empty() ? std::string("другой процесс") : text;
}

std::string Minutes(std::chrono::milliseconds limit) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  // Whole minutes are shown as minutes, anything else as seconds: 1,800,000 ms gives "30 мин" and
  // 90,000 ms gives "90 с". Fractions of a second are dropped.
  return seconds >= 60 && seconds % 60 == 0 ? std::to_string(seconds / 60) + " мин" : std::to_string(seconds) + " с";
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), failure_(std::move(other.failure_)) {}

// Gives up its own lock before taking the other one; the source is left with -1, so its destructor
// releases nothing.
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    failure_ = std::move(other.failure_);
  }
  return *this;
}

// The map entry goes first, as IdOf needs the open descriptor. The text is cleared before
// unlocking, since afterwards the next holder may already have written its own.
void FolderLock::Release() {
  if (fd_ < 0) return;
  {
    std::lock_guard<std::mutex> guard(Held().mutex);
    Held().holders.erase(IdOf(fd_));
  }
  [[maybe_unused]] const int ignored = ::ftruncate(fd_, 0);  // no stale holder for the next waiter
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

FolderLock LockFolder(const fs::path& folder, const FolderLockOptions& options) {
  FolderLock lock;
  const fs::path file = folder / kFolderLockFileName;
  // There is no O_TRUNC, because the file may hold the current holder's description. O_CLOEXEC
  // keeps the descriptor out of programs started under the lock; an inherited copy could keep the
  // lock alive after the holder ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    lock.failure_ = FormatText("Не удалось открыть файл блокировки %s: %s", {file.string(), std::strerror(errno)});
    return lock;
  }
  const auto id = IdOf(fd);
  {
    std::lock_guard<std::mutex> guard(Held().mutex);
    // Closing the new descriptor leaves the earlier lock in force, because flock belongs to the
    // open file description and not to the process.
    if (const auto it = Held().holders.find(id); it != Held().holders.end()) {
      ::close(fd);
      lock.failure_ = FormatText("Папка %s занята этой же программой (%s)", {folder.string(), it->second});
      return lock;
    }
  }

  const Clock::time_point start = Clock::now();
  bool told = false;
  for (;;) {
    // LOCK_NB returns at once, which lets the loop look at the stop request, the time limit and
    // on_wait between tries.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      lock.failure_ = FormatText("Не удалось заблокировать папку %s: %s", {folder.string(), std::strerror(errno)});
      ::close(fd);
      return lock;
    }
    const std::string holder = ReadHolder(fd);
    if (!told && options.on_busy) options.on_busy(holder);
    told = true;
    if (StopRequested()) {
      ::close(fd);
      lock.failure_ = FormatText("Ожидание папки %s остановлено по запросу (её занимает %s)",
                                 {folder.string(), holder});
      return lock;
    }
    // Checked after a failed try, so a limit of 0 still makes one attempt. The steady clock keeps
    // changes of the system time out of the wait.
    if (Clock::now() - start >= options.wait_limit) {
      ::close(fd);
      lock.failure_ = FormatText("Папка %s занята дольше %s (%s); повторите позже",
                                 {folder.string(), Minutes(options.wait_limit), holder});
      return lock;
    }
    if (options.on_wait) {
      // The descriptor has no owner yet, so an exception from the callback must close it on the
      // way out.
      try {
        options.on_wait();
      } catch (...) {
        ::close(fd);
        throw;
      }
    }
    std::this_thread::sleep_for(kLockPollInterval);
  }

  const std::string holder = FolderHolderText(options.purpose);
  // Emptied first so that a longer old text leaves no tail. The lock stands even if writing fails;
  // those who wait then see only the general wording.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
  }
  {
    std::lock_guard<std::mutex> guard(Held().mutex);
    Held().holders[id] = holder;
  }
  lock.fd_ = fd;
  return lock;
}

// The time is that of the call, so in LockFolder it tells when the lock was obtained and not when
// the waiting began.
std::string FolderHolderText(const std::string& purpose) {
  return FormatText("%s, программа %s (процесс %d), с %s",
                    {purpose.empty() ? std::string("работа") : purpose, std::string(program_invocation_short_name),
                     static_cast<long long>(::getpid()), Now()});
}

}  // namespace morvis
