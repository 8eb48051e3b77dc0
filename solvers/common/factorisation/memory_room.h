#pragma once
// Whether this process can take the memory a factorisation is about to
// allocate: what it holds now (its resident size) and what it is about to
// take, against the bound of every process of a run (MemoryBoundNow,
// platform/machine_memory.h: half the machine's or the container's memory,
// less under a resource limit or kMemoryBoundVariable). The engines ask
// before they allocate the factor, once its size is known (the envelope's
// from the profile, MUMPS's from its analysis), so a model too large stops
// with its figures instead of filling the machine.
#include <cstdint>

namespace morvis::solvers {

/// What this process may still take within the bound (0 when it holds
/// that much already).
std::uint64_t RoomNow();

/// Throws SolverMemoryError (solver_error.h) with the need and the bound
/// when the resident size and `more` bytes exceed the bound.
void CheckRoomFor(std::uint64_t more);

/// The same against `bound`, with `resident` bytes held now.
void CheckRoomFor(std::uint64_t more, std::uint64_t resident, std::uint64_t bound);

}  // namespace morvis::solvers
