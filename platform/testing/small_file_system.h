#pragma once
// A file system of a few kilobytes, for tests of what a full disk does to a
// file a user keeps. It is a tmpfs mounted in a child process's own mount
// namespace (a user namespace too when the tests do not run as root), so
// nothing outside the child ever sees it and it goes away with the child.
// Where the system lets no process make one, the caller skips its test.
#include <cstddef>
#include <filesystem>
#include <functional>

namespace morvis::testing {

/// RunOnSmallFileSystem's answer when no small file system can be made here.
inline constexpr int kNoSmallFileSystem = -1;

/// Forks; the child mounts a file system of `bytes` bytes (tmpfs rounds them
/// up to whole pages) over an empty folder and runs `work` on that folder.
/// The result is `work`'s result (0..124) as the child's exit status, 125 +
/// the signal number when a signal ended the child, or kNoSmallFileSystem.
/// `work` runs in the child: it reports through its result, never through
/// the test framework's assertions.
int RunOnSmallFileSystem(std::size_t bytes, const std::function<int(const std::filesystem::path&)>& work);

}  // namespace morvis::testing
