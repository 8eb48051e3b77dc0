#include "solvers/common/factorisation/reused_memory.h"

#include <climits>

#include <malloc.h>

namespace morvis::solvers {

void KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);              // large blocks from the heap, where a freed one is reused
  mallopt(M_TRIM_THRESHOLD, INT_MAX);  // and the heap's free top stays with the process
}

}  // namespace morvis::solvers
