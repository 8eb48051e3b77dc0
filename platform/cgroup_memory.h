#pragma once
// The memory limit of the control groups this process runs in (a container's
// limit, a systemd slice's MemoryMax): past it the kernel's out-of-memory
// killer ends a process of the group, whatever the machine's memory.
//
// Where the limits are: /proc/self/cgroup names the process's group in each
// hierarchy ("0::/path" for cgroup v2, "4:memory:/path" for the v1 memory
// controller); /proc/self/mountinfo says where each hierarchy is mounted
// (file system cgroup2, or cgroup with the option "memory"), by default
// /sys/fs/cgroup and /sys/fs/cgroup/memory. The limit is memory.max (v2) or
// memory.limit_in_bytes (v1) in the group's folder and in every folder above
// it up to the mount, since a group above bounds all below it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace morvis {

/// A limit file's text as bytes: "max" (v2) and the huge values v1 writes for
/// "none" (2^63 less a page; anything from 2^60 up) are no limit; so are 0
/// (no process could run under it) and text that is not a plain number.
std::optional<std::uint64_t> CgroupLimitValue(std::string_view text);

/// The smallest limit of the groups this process is in, v2 and v1 alike; the
/// files are read under `root` ("/" on this machine, a folder tree of the same
/// layout in a test). A missing or unreadable file sets no limit: nothing when
/// none is found.
std::optional<std::uint64_t> CgroupMemoryLimit(const std::filesystem::path& root = "/");

}  // namespace morvis
