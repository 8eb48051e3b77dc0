#pragma once
// What bounds the memory this process and the programs it starts may take:
// the machine's physical memory, the memory limit of the control groups the
// process runs in (a container's; its children are in them too) and the
// resource limits of the process (ulimit -v and -d), which its children
// inherit. A resource limit counts the process's own address space or data
// already in use, so only the rest of it is room for more.
#include <cstdint>
#include <optional>

namespace morvis {

struct MemoryFigures {
  std::uint64_t physical = 0;                  ///< bytes of memory of the machine; 0: not known
  std::optional<std::uint64_t> address_space;  ///< the soft address-space limit (bytes), when one is set
  std::uint64_t address_space_used = 0;        ///< this process's address space now
  std::optional<std::uint64_t> data;           ///< the soft data-segment limit (bytes), when one is set
  std::uint64_t data_used = 0;                 ///< this process's data and stack now
  std::optional<std::uint64_t> cgroup;         ///< the smallest memory limit of its control groups (bytes), when set
  std::optional<std::uint64_t> bound_set;      ///< the bound kMemoryBoundVariable sets (bytes), when it is set
};

/// The environment variable that sets a lower memory bound than the machine
/// gives, in whole megabytes (MiB): for tests and for a user who wants the
/// package's programs to leave more of the machine to others. It never
/// raises the bound; a value that is not a positive whole number is ignored.
inline constexpr const char* kMemoryBoundVariable = "MORVIS_MEMORY_BOUND_MB";

/// The memory the process may count on having, all of it: the machine's,
/// or its control groups' limit when that is smaller (0: not known).
std::uint64_t UsableMemory(const MemoryFigures& figures);

/// The figures of this machine and process now: cheap (a few system calls
/// and a few small /proc and /sys files).
MemoryFigures MemoryFiguresNow();

/// The memory one process of a run (the mesher, morvis with the mesh, a
/// solver) may take: half of UsableMemory (a need beyond it is beyond the
/// machine: the other half is for the rest of the session), 2^31 when that
/// is not known, less where a resource limit leaves less room or
/// kMemoryBoundVariable sets less.
std::uint64_t MemoryBoundFor(const MemoryFigures& figures);

/// MemoryBoundFor this machine and process now.
std::uint64_t MemoryBoundNow();

/// From what share of its bound on a child that the system ended with
/// SIGKILL is taken to have been ended for want of memory: the system's
/// out-of-memory killer ends the largest process when the machine or the
/// container runs out, and a child that large is that process; a smaller
/// one may have been ended for any reason, and no cause is guessed.
inline constexpr double kNearMemoryBoundShare = 0.75;

/// Whether a process that grew to `peak` bytes was near `bound`
/// (kNearMemoryBoundShare of it or more).
inline bool NearMemoryBound(std::uint64_t peak, std::uint64_t bound) {
  return static_cast<double>(peak) >= kNearMemoryBoundShare * static_cast<double>(bound);
}

/// `bytes` in whole megabytes (MiB), rounded up: the figure every message
/// of the package gives of memory.
inline std::uint64_t WholeMegabytes(std::uint64_t bytes) { return bytes / (1u << 20) + (bytes % (1u << 20) != 0); }

/// This process's resident memory now (bytes); 0 when it cannot be read.
std::uint64_t ResidentBytesNow();

/// What the resource limits leave to this process beyond what it uses
/// (0 when it already uses all of a limit); nothing when no limit is set.
std::optional<std::uint64_t> RoomUnderResourceLimits(const MemoryFigures& figures);

}  // namespace morvis
