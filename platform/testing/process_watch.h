#pragma once
// Watching a process the test did not start itself (a grandchild): whether it
// ends. Polls /proc; no time is asserted, the wait only bounds how long a
// process that never ends holds the test up.
#include <sys/types.h>

#include <chrono>

namespace morvis::testing {

/// True once the process is gone or a zombie left for init to reap; false
/// when it still runs after `within`.
bool ProcessEnds(pid_t pid, std::chrono::milliseconds within = std::chrono::seconds(5));

}  // namespace morvis::testing
