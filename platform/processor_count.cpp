#include "platform/processor_count.h"

#include <sched.h>

#include <cerrno>
#include <thread>

namespace morvis {

int AllowedProcessors() {
  // A mask wide enough for any machine: CPU_ALLOC sizes it, grown while the
  // kernel's own mask is wider (EINVAL).
  for (int width = 1024; width <= (1 << 20); width *= 4) {
    cpu_set_t* set = CPU_ALLOC(width);
    if (!set) break;
    const size_t bytes = CPU_ALLOC_SIZE(width);
    CPU_ZERO_S(bytes, set);
    const bool read = sched_getaffinity(0, bytes, set) == 0;
    const bool narrow = !read && errno == EINVAL;
    const int count = read ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (read) return count > 0 ? count : 1;
    if (!narrow) break;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace morvis
