/*
 * Forks a child that enters a private mount namespace, mounts a tmpfs there and runs the callback
 * on it. The callback's result travels back as the child's exit status, which the parent waits for
 * and decodes.
 */
#include "platform/testing/small_file_system.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/testing/temp_dir.h"

namespace morvis::testing {
namespace {

// Exit status reserved for a failed setup. Signals land above it: SIGKILL (9) gives 134.
constexpr int kCannotMount = 125;

bool WriteProcFile(const char* name, const std::string& text) {
  const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The kernel takes an id map in one write, so a short write counts as failure.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// A mount namespace of the child's own: directly as root, else inside a user
// namespace in which the child is root.
bool EnterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  // Read before unshare: in the new user namespace, still without a map, the real ids would no
  // longer show.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Without this the kernel refuses an unprivileged process's gid_map.
  WriteProcFile("/proc/self/setgroups", "deny");
  return WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace

int RunOnSmallFileSystem(std::size_t bytes, const std::function<int(const std::filesystem::path&)>& work) {
  TempDir dir;
  const std::filesystem::path folder = dir / "small";
  std::filesystem::create_directory(folder);
  const pid_t child = ::fork();
  if (child < 0) return kNoSmallFileSystem;
  if (child == 0) {
    // Mounts made here stay in the child's namespace.
    if (!EnterPrivateMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kCannotMount);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("morvis-small", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) _exit(kCannotMount);
    const int result = work(folder);
    // _exit skips the destructor of dir, so removing the folder stays with the parent. Results
    // outside 0..124, such as -1 or 200, become 124.
    _exit(result >= 0 && result < kCannotMount ? result : kCannotMount - 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return kNoSmallFileSystem;
  if (WIFSIGNALED(status)) return kCannotMount + WTERMSIG(status);
  const int code = WEXITSTATUS(status);
  return code == kCannotMount ? kNoSmallFileSystem : code;
}

}  // namespace morvis::testing
