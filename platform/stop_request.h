#pragma once
// A request to stop the work under way, made from a signal handler (Ctrl+C
// in a terminal) or from the windows' stop action. Long work looks at it
// between its steps: a command file before each command, a wait for a child
// process or for the solvers folder every few milliseconds. Whoever starts a
// fresh piece of top-level work clears it.
namespace morvis {

/// Async-signal-safe.
void RequestStop() noexcept;
bool StopRequested() noexcept;
void ClearStopRequest() noexcept;

}  // namespace morvis
