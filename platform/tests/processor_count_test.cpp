// The processors a process may run on are its affinity mask's, which taskset
// or a container's cpuset narrows, not the machine's.
#include "platform/processor_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>

namespace morvis {
namespace {

// The calling thread's mask narrowed to its first processor while it lives.
class OneProcessor {
 public:
  OneProcessor() {
    CPU_ZERO(&saved_);
    narrowed_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0 && CPU_COUNT(&saved_) > 1;
    if (!narrowed_) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    narrowed_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneProcessor() {
    if (narrowed_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  bool narrowed() const { return narrowed_; }
  int before() const { return CPU_COUNT(&saved_); }

 private:
  cpu_set_t saved_;
  bool narrowed_ = false;
};

TEST(AllowedProcessors, CountsTheAffinityMaskNotTheMachine) {
  const int all = AllowedProcessors();
  EXPECT_GE(all, 1);
  EXPECT_LE(all, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  {
    const OneProcessor one;
    if (!one.narrowed()) GTEST_SKIP() << "this process may run on one processor only, or cannot narrow its mask";
    EXPECT_EQ(one.before(), all);
    EXPECT_EQ(AllowedProcessors(), 1);
    EXPECT_GT(static_cast<int>(std::thread::hardware_concurrency()), 1);  // what the machine has
  }
  EXPECT_EQ(AllowedProcessors(), all);
}

}  // namespace
}  // namespace morvis
