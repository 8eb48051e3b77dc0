#pragma once
// Replacing a file's contents so that a failure never leaves it half written:
// the bytes go to a side file beside the real target, which then takes its
// place in one rename.
//
//  - The name is matched without regard to case: an existing case-variant is
//    the one replaced; two variants make the name ambiguous.
//  - A symbolic link is followed to its final target, which gets the new
//    contents; the link stays a link.
//  - An existing file keeps its permission bits (and, where the process may,
//    its owner); a new one gets the usual 0666 less the umask.
//  - The side file is "<target>.<process id>.saving", so that two programs
//    replacing one file at once never write into each other's side file. It
//    is removed on every failure path, a write beyond the file-size limit
//    included: that limit makes the write fail instead of ending the process.
#include <filesystem>
#include <string>
#include <string_view>

namespace morvis {

enum class FileReplaceFailure {
  kNone,
  kAmbiguousName,  // two files differ from the name only in case
  kCannotCreate,   // the side file cannot be made (no folder, no permission)
  kCannotWrite,    // writing or renaming failed; the target is as it was
};

struct FileReplaceOutcome {
  FileReplaceFailure failure = FileReplaceFailure::kNone;
  std::string reason;  // the system's words, or the ambiguous names
  int error = 0;       // the system's error number, 0 when the failure is none of its
  explicit operator bool() const { return failure == FileReplaceFailure::kNone; }
};

/// Writes `bytes` as the whole new contents of `path` (see above).
FileReplaceOutcome ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

/// The side file a replacement of `target` (already resolved) writes first.
std::filesystem::path SideFilePath(const std::filesystem::path& target);

/// `file` is the side file of a replacement whose process no longer runs
/// (killed halfway): nobody will rename or remove it. The side file of a
/// process that runs, this one included, is not.
bool IsAbandonedSideFile(const std::filesystem::path& file);

/// Writes all of `bytes` to the open descriptor `fd`, again after an
/// interruption; false with errno set by the write that failed.
bool WriteAll(int fd, std::string_view bytes);

/// The failure means the disk (or the file-size limit) has no room left.
bool IsNoRoomFailure(const FileReplaceOutcome& outcome);
/// The same for the system error number `error` (ENOSPC, EFBIG, EDQUOT).
bool IsNoRoomError(int error);

/// The file a write to `path` lands in: `path` with every symbolic link of
/// its last component followed (relative links from their own folder).
/// Gives up after 40 links, as the system does.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace morvis
