#pragma once
// The processors this process may run on: those of its affinity mask, which
// taskset, a cgroup's cpuset or a container narrows, not every processor the
// machine has (std::thread::hardware_concurrency counts those). Threads
// counted from the machine's processors take turns on the ones the process
// may use: a worker meant to run beside the caller waits for its processor
// instead.
namespace morvis {

/// The count of processors in the process's affinity mask; the machine's
/// where the system gives no mask; at least 1.
int AllowedProcessors();

}  // namespace morvis
