#pragma once
// Memory a process frees kept for its next allocations instead of going back
// to the system. A run that factorises system after system of one size (a
// frequency sweep) frees and takes again the same large blocks every time;
// taken afresh from the system, each costs a page fault per page, measured
// at more than half the time of a MUMPS factorisation of 1e5 unknowns. Kept,
// they are reused as they are.
//
// Process-wide and for the rest of the process's life: its memory stays at
// its peak until it ends. Blocks are then taken from the heap, no longer
// mapped one by one (the allocator still maps one when the heap cannot grow).
// Has no effect under a sanitizer's allocator.
namespace morvis::solvers {

void KeepFreedMemory();

}  // namespace morvis::solvers
