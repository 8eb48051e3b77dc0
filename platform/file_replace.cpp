/*
 * Replaces a file by writing a sibling and renaming it over the target, so the old contents stay
 * in place until the new ones are complete. ReplaceFileContents resolves case and links first,
 * then takes a SideFile through Create, WriteAll, Close, rename and Keep, and that order must
 * hold. Every early return leaves the removal of the sibling and the restoring of the signal
 * handling to destructors. System errors travel in errno, so SystemFailure has to be called
 * straight after the call that failed.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "platform/case_path.h"

namespace morvis {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

// While it lives, a write past the file-size limit fails with EFBIG instead
// of the signal ending the process, so the side file can still be removed.
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Remembers whether the old handling was really saved; the destructor restores it only then.
    // The setting belongs to the whole process, so other threads are affected while this object
    // lives.
    active_ = sigaction(SIGXFSZ, &ignore, &previous_) == 0;
  }
  ~IgnoreFileSizeSignal() {
    if (active_) sigaction(SIGXFSZ, &previous_, nullptr);
  }
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  struct sigaction previous_ {};
  bool active_ = false;
};

// Removes the side file unless it was renamed into place.
class SideFile {
 public:
  explicit SideFile(fs::path path) : path_(std::move(path)) {}
  ~SideFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;

  bool Create(mode_t mode) {
    ::unlink(path_.c_str());  // a leftover (or a planted link) is never written through
    // O_EXCL makes the open fail if the name has reappeared since the unlink, so the descriptor
    // always belongs to a newly made file.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    return fd_ >= 0;
  }
  int fd() const { return fd_; }
  // Forgets the descriptor before closing it, so the destructor cannot close the same number
  // again, even when close reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

FileReplaceOutcome Failure(FileReplaceFailure kind, std::string reason, int error = 0) {
  return {kind, std::move(reason), error};
}

// The failure of the last system call, in the system's words.
FileReplaceOutcome SystemFailure(FileReplaceFailure kind) {
  // Copied first, because building the message may change errno. The outcome is also complete
  // before the caller's SideFile is destroyed, whose close and unlink could change it too.
  const int error = errno;
  return Failure(kind, std::strerror(error), error);
}

}  // namespace

fs::path SideFilePath(const fs::path& target) {
  fs::path side = target;
  // Appends to the file name, so the side file shares the target's folder and the rename stays
  // within one directory: /a/m.txt in process 1234 gives /a/m.txt.1234.saving.
  side += "." + std::to_string(::getpid()) + ".saving";
  return side;
}

bool IsAbandonedSideFile(const fs::path& file) {
  // "<target>.<process id>.saving"
  const std::string name = file.filename().string();
  constexpr std::string_view kSuffix = ".saving";
  if (!name.ends_with(kSuffix)) return false;
  const std::string rest = name.substr(0, name.size() - kSuffix.size());
  const size_t dot = rest.rfind('.');
  // At most nine digits keeps the number below 1,000,000,000, so the cast to pid_t loses nothing.
  // For "m.txt.1234.saving" the rest is "m.txt.1234", the last dot is at 5 and four digits remain.
  if (dot == std::string::npos || dot + 1 == rest.size() || rest.size() - dot - 1 > 9) return false;
  long pid = 0;
  for (size_t i = dot + 1; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    pid = pid * 10 + (rest[i] - '0');
  }
  // Zero must not reach kill, which would take it as the caller's own process group.
  if (pid <= 0) return false;
  // EPERM: it runs, as another user's.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with what is left.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool IsNoRoomError(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

bool IsNoRoomFailure(const FileReplaceOutcome& outcome) { return IsNoRoomError(outcome.error); }

fs::path FollowLinks(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  for (int hop = 0; hop < kMaxLinks && fs::is_symlink(fs::symlink_status(target, ec)); ++hop) {
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    // A relative link is read from the folder that holds it: /d/a pointing to ../b gives /d/../b.
    // A name that does not exist is no link, so a dangling link yields the missing name it points
    // to.
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

FileReplaceOutcome ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  fs::path target;
  try {
    target = FollowLinks(PathForWrite(path));
  } catch (const AmbiguousPathError& e) {
    return Failure(FileReplaceFailure::kAmbiguousName, e.what());
  } catch (const std::exception& e) {
    return Failure(FileReplaceFailure::kCannotCreate, e.what());
  }

  struct stat existing {};
  // A failed stat counts as no existing file; if the folder is missing, for instance, Create then
  // fails and supplies the reason.
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode))
    return Failure(FileReplaceFailure::kCannotCreate, std::strerror(EISDIR), EISDIR);
  // A rename would put a regular file in the place of a device or pipe, so these are refused.
  if (exists && !S_ISREG(existing.st_mode))
    return Failure(FileReplaceFailure::kCannotCreate, target.string() + " is not a regular file");

  SideFile side(SideFilePath(target));
  IgnoreFileSizeSignal quiet;
  if (!side.Create(0666)) return SystemFailure(FileReplaceFailure::kCannotCreate);
  if (exists) {
    // Owner first: changing it may clear the set-id bits the mode then restores.
    [[maybe_unused]] const int owned = ::fchown(side.fd(), existing.st_uid, existing.st_gid);
    // The mask drops the file type bits: 0100640 becomes 0640. Unlike the mode given to Create,
    // this one is not reduced by the umask.
    if (::fchmod(side.fd(), existing.st_mode & 07777) != 0) return SystemFailure(FileReplaceFailure::kCannotWrite);
  }
  if (!WriteAll(side.fd(), bytes)) return SystemFailure(FileReplaceFailure::kCannotWrite);
  // Closed before the rename because close can still report a write error, and at this point the
  // target is untouched.
  if (!side.Close()) return SystemFailure(FileReplaceFailure::kCannotWrite);
  if (::rename(side.path().c_str(), target.c_str()) != 0) return SystemFailure(FileReplaceFailure::kCannotWrite);
  side.Keep();
  return {};
}

}  // namespace morvis
