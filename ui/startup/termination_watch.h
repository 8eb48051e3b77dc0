#pragma once
// The deadline after a terminating signal (SIGTERM: log-off, shut-down, a
// service manager). The program ends in order on its user-interface thread:
// what runs stops (a child process at its runner's next look at the stop
// request, a few milliseconds), the message loop is left, and an unsaved
// project is written as the newest undo snapshot. A watch thread of its own
// holds the deadline, so that a user-interface thread held by a long command
// cannot keep the program alive: first a second to unwind (more for a large
// project, whose drawing alone takes its time); then, once the snapshot is
// written, as long as a snapshot of that size may take. When a
// deadline passes, the watch says why in the log and the warnings log, kills
// the child processes and ends the program on the spot with the exit status
// of that moment.
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>

namespace morvis {

/// Exit status after a terminating signal when the project was kept (or
/// had no unsaved changes): the usual status of a program ended by SIGTERM.
inline constexpr int kExitTerminated = 128 + SIGTERM;
/// Exit status after a terminating signal when unsaved changes were not
/// kept: the snapshot could not be written, or a deadline passed first.
inline constexpr int kExitWorkNotKept = 74;

/// How long the user-interface thread has after the signal to leave what it
/// is doing, with a project of `objects` objects (vertices, edges, elements,
/// log lines ...): a second, and a second more for every 20 000 objects.
std::chrono::milliseconds UnwindDeadline(std::size_t objects);

/// Starts the watch thread (once per process; with the signal handlers).
void StartTerminationWatch();
/// The project's size, for the unwinding deadline (after each command).
void NoteProjectSize(std::size_t objects) noexcept;
/// Async-signal-safe: a terminating signal has come. Work in progress is
/// asked to stop and, the first time, the unwinding deadline starts.
void NoteTerminationSignal() noexcept;
/// From now the program has `time` to end; when it has not, it ends with
/// `status`, saying `reason` (when not empty) in the log and the warnings
/// log. Without a signal (a test) only the values are kept.
void ExtendTerminationDeadline(std::chrono::milliseconds time, int status, const std::string& reason);
/// The time in whole seconds, rounded up, for the messages.
std::string WholeSeconds(std::chrono::milliseconds time);
/// The time a snapshot of a document of `objects` objects (vertices, edges,
/// elements, log lines ...) may take to be written, and the program to end
/// after it: ten seconds, and two more per 1 000 objects (four times what a
/// sanitized build needs on a loaded machine).
std::chrono::milliseconds SnapshotDeadline(std::size_t objects);

}  // namespace morvis
