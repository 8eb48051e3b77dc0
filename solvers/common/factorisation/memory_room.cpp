/*
 * Weighs resident bytes plus a request against the memory bound, in unsigned arithmetic guarded
 * against wrapping.
 */
#include "solvers/common/factorisation/memory_room.h"

#include "platform/machine_memory.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {

std::uint64_t RoomNow() {
  const std::uint64_t bound = MemoryBoundNow(), resident = ResidentBytesNow();
  return bound > resident ? bound - resident : 0;
}

void CheckRoomFor(std::uint64_t more) { CheckRoomFor(more, ResidentBytesNow(), MemoryBoundNow()); }

void CheckRoomFor(std::uint64_t more, std::uint64_t resident, std::uint64_t bound) {
  const std::uint64_t needed = resident + more;
  // A sum that wraps comes out below resident; it counts as too large and is reported as
  // UINT64_MAX.
  if (needed < resident || needed > bound) throw SolverMemoryError(needed < resident ? UINT64_MAX : needed, bound);
}

}  // namespace morvis::solvers
