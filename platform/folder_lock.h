#pragma once
// An exclusive lock on a folder that several processes share: the program's
// "solvers" folder, where every run writes its input files, starts a console
// program and reads its results back under fixed names. Two processes that
// interleave there read each other's results, so the whole sequence holds the
// lock. A process that finds the folder locked waits, saying for whom, and
// gives up after a time limit or on a stop request.
//
// The lock is flock(2) on the file "morvis.lock" in the folder, which also
// holds the holder's description for those who wait. The kernel drops the
// lock when its holder ends, however it ends. Within one process a second
// lock on the same folder is refused at once: it could only come from a
// command run while the first one waits, and waiting for it would never end.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace morvis {

inline constexpr const char* kFolderLockFileName = "morvis.lock";

struct FolderLockOptions {
  /// What this process does with the folder ("SOLVE"), for those who wait.
  std::string purpose;
  /// How long to wait for another process before giving up.
  std::chrono::milliseconds wait_limit{std::chrono::minutes(30)};
  /// Called once when another process holds the folder, with its description.
  std::function<void(const std::string& holder)> on_busy;
  /// Called about every 20 ms while waiting (windows keep repainting).
  std::function<void()> on_wait;
};

/// Held from a successful LockFolder until destroyed (or moved from).
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  /// Why it is not held, for the user; empty when held.
  const std::string& failure() const { return failure_; }

 private:
  friend FolderLock LockFolder(const std::filesystem::path& folder, const FolderLockOptions& options);
  void Release();

  int fd_ = -1;
  std::string failure_;
};

/// Takes the lock on `folder` (which must exist), waiting as the options say.
FolderLock LockFolder(const std::filesystem::path& folder, const FolderLockOptions& options);

/// How a holder describes itself to those who wait: "<purpose>, программа
/// <name> (процесс <pid>), с <time>".
std::string FolderHolderText(const std::string& purpose);

}  // namespace morvis
