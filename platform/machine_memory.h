#pragma once
// What bounds the memory this process and the programs it starts may take:
// the machine's physical memory and the resource limits of the process
// (ulimit -v and -d), which its children inherit. A limit counts the
// process's own address space or data already in use, so only the rest of it
// is room for more.
#include <cstdint>
#include <optional>

namespace morvis {

struct MemoryFigures {
  std::uint64_t physical = 0;                  ///< bytes of memory of the machine; 0: not known
  std::optional<std::uint64_t> address_space;  ///< the soft address-space limit (bytes), when one is set
  std::uint64_t address_space_used = 0;        ///< this process's address space now
  std::optional<std::uint64_t> data;           ///< the soft data-segment limit (bytes), when one is set
  std::uint64_t data_used = 0;                 ///< this process's data and stack now
};

/// The figures of this machine and process now: cheap (a few system calls
/// and one small /proc file).
MemoryFigures MemoryFiguresNow();

/// What the resource limits leave to this process beyond what it uses
/// (0 when it already uses all of a limit); nothing when no limit is set.
std::optional<std::uint64_t> RoomUnderResourceLimits(const MemoryFigures& figures);

}  // namespace morvis
