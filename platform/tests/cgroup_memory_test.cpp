// The control groups' memory limit read from folder trees laid out as /proc
// and /sys are: v2 and v1, a group nested below limited ones, the mount a
// container shows, files missing or unreadable.
#include "platform/cgroup_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
// 2 to the 30th bytes, so 4 * GiB is the 4294967296 of the first case below.
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

TEST(CgroupMemory, ALimitFilesTextIsBytesOrNoLimit) {
  // Whitespace around the number, a carriage return included, is accepted, but trailing letters
  // are not: "12ab" must not read as 12. 9223372036854771712 is 2^63 - 4096, the largest whole
  // number of 4096-byte pages in a signed 64-bit value. 18446744073709551615 is 2^64 - 1, which
  // still fits in 64 bits, so an overflow check alone would let it through as a limit.
  const std::map<std::string, std::optional<std::uint64_t>> cases = {
      {"4294967296\n", 4 * GiB},
      {" 1048576 \r\n", std::uint64_t{1} << 20},
      {"max\n", std::nullopt},                    // v2: none
      {"9223372036854771712\n", std::nullopt},    // v1: none
      {"18446744073709551615", std::nullopt},     // none, whatever wrote it
      {"99999999999999999999999", std::nullopt},  // past 64 bits
      {"0\n", std::nullopt},                      // holds no process
      {"-1\n", std::nullopt},
      {"12ab\n", std::nullopt},
      {"", std::nullopt},
  };
  // The quotes in the message make an empty text or stray spaces visible.
  for (const auto& [text, limit] : cases) EXPECT_EQ(CgroupLimitValue(text), limit) << "\"" << text << "\"";
}

// In a mountinfo line the fourth field is the part of the file system that is mounted and the
// fifth is where. The type and the controllers follow the lone dash. Optional fields such as
// shared:4 may stand before the dash, and the v1 lines below have none, so the type has no fixed
// column.
constexpr const char* kV2Mount =
    "30 25 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 rw\n";
// The tmpfs and cpu lines must be passed over; the last line is the one that names memory among
// its options.
constexpr const char* kV1Mounts =
    "36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "37 36 0:33 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "40 36 0:36 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";

// A line of proc/self/cgroup reads id:controllers:path, with id 0 and no controllers for v2. The
// path counts from the hierarchy's root, so the mounted part has to come off before the rest is
// looked up below the mount point: group /docker/1f3c on a mount of /docker/1f3c leaves the mount
// point itself. Limits of parent groups count too, as with the 8 GiB on user.slice above two
// groups that say max.
TEST(CgroupMemory, TheSmallestLimitOfTheGroupsTheProcessIsIn) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // path below the root -> text; a path ending in / is a folder
    std::optional<std::uint64_t> limit;
  };
  // Some trees hold a file that would give a wrong answer. The group /elsewhere/../x lies outside
  // the mounted /docker/1f3c, and the 1 MiB in the x folder must not win over the mount's own 2
  // GiB. With no groups file, the 4 GiB at the mount must not be used either. The \040 is
  // mountinfo's octal escape for a space, so the files lie in "mem ory".
  const Case cases[] = {
      {"v2 in a container",
       {{"proc/self/cgroup", "0::/\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/memory.max", "4294967296\n"}},
       4 * GiB},
      {"v2: a slice above the process's group bounds it",
       {{"proc/self/cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/user.slice/memory.max", "8589934592\n"},
        {"sys/fs/cgroup/user.slice/user-1000.slice/memory.max", "max\n"},
        {"sys/fs/cgroup/user.slice/user-1000.slice/session-2.scope/memory.max", "max\n"}},
       8 * GiB},
      {"v2 without any limit",
       {{"proc/self/cgroup", "0::/app\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/app/memory.max", "max\n"}},
       std::nullopt},
      {"v2 where the mount table cannot be read: the usual mount",
       {{"proc/self/cgroup", "0::/app\n"}, {"sys/fs/cgroup/app/memory.max", "2147483648\n"}},
       2 * GiB},
      {"v1 of a container: the mount shows the group at its top",
       {{"proc/self/cgroup", "5:cpu,cpuacct:/docker/1f3c\n4:memory:/docker/1f3c\n0::/\n"},
        {"proc/self/mountinfo", "40 36 0:36 /docker/1f3c /sys/fs/cgroup/memory ro,nosuid - cgroup cgroup rw,memory\n"},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "3221225472\n"}},
       3 * GiB},
      {"v1 with the memory controller beside others",
       {{"proc/self/cgroup", "3:cpu,memory:/job\n"},
        {"proc/self/mountinfo", "40 36 0:36 / /cg/mem\\040ory rw - cgroup cgroup rw,cpu,memory\n"},
        {"cg/mem ory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"cg/mem ory/job/memory.limit_in_bytes", "1073741824\n"}},
       GiB},
      {"v1 without a limit",
       {{"proc/self/cgroup", "4:memory:/process_api/7e\n"},
        {"proc/self/mountinfo", kV1Mounts},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"sys/fs/cgroup/memory/process_api/7e/memory.limit_in_bytes", "9223372036854771712\n"}},
       std::nullopt},
      {"v1 and v2 both: the smaller",
       {{"proc/self/cgroup", "4:memory:/a\n0::/\n"},
        {"proc/self/mountinfo",
         std::string(kV1Mounts) + "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"},
        {"sys/fs/cgroup/memory/a/memory.limit_in_bytes", "3221225472\n"},
        {"sys/fs/cgroup/unified/memory.max", "1073741824\n"}},
       GiB},
      {"a group the mount does not show: the mount's own limit",
       {{"proc/self/cgroup", "4:memory:/elsewhere/../x\n"},
        {"proc/self/mountinfo", "40 36 0:36 /docker/1f3c /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "2147483648\n"},
        {"sys/fs/cgroup/memory/x/memory.limit_in_bytes", "1048576\n"}},
       2 * GiB},
      {"an unreadable limit is none",
       {{"proc/self/cgroup", "0::/app\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/memory.max/", ""},
        {"sys/fs/cgroup/app/memory.max", "not a number\n"}},
       std::nullopt},
      {"no groups file at all",
       {{"proc/self/mountinfo", kV2Mount}, {"sys/fs/cgroup/memory.max", "4294967296\n"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no limit file of an earlier case is found by a later one.
    testing::TempDir root;
    for (const auto& [path, text] : c.files) {
      // A folder in the place of a limit file can be opened but not read as text, which gives the
      // unreadable case without depending on permissions, which root would bypass.
      if (path.ends_with('/'))
        fs::create_directories(root / path);
      else
        root.Write(path, text);
    }
    // The folder stands for the root directory, so the absolute mount points in the mountinfo
    // texts are looked up below it as well.
    EXPECT_EQ(CgroupMemoryLimit(root.path()), c.limit);
  }
}

}  // namespace
}  // namespace morvis
