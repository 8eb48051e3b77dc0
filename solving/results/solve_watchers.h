#pragma once
// Windows that show files of the last run (the time-history windows) hear
// when a solve has ended, whatever its outcome, and read them again: without
// this they would keep showing the previous run as if it were the current one.
#include <functional>

namespace morvis {

/// Registers `watcher`; the number given back takes it off again.
int WatchSolves(std::function<void()> watcher);
void UnwatchSolves(int id);
/// A solve (or the reading of an old solution) has ended: every watcher runs.
void NotifySolveEnded();

}  // namespace morvis
