/*
 * Keeps callbacks in one shared map under rising numbers and runs them in that order when a solve
 * ends.
 */
#include "solving/results/solve_watchers.h"

#include <map>
#include <vector>

namespace morvis {
namespace {

struct Watchers {
  std::map<int, std::function<void()>> all;
  int next = 1;
};

Watchers& TheWatchers() {
  static Watchers watchers;
  return watchers;
}

}  // namespace

int WatchSolves(std::function<void()> watcher) {
  Watchers& watchers = TheWatchers();
  watchers.all[watchers.next] = std::move(watcher);
  return watchers.next++;
}

void UnwatchSolves(int id) { TheWatchers().all.erase(id); }

void NotifySolveEnded() {
  // A watcher may take itself or another off while the others run.
  std::vector<int> ids;
  // Watchers added during this round wait for the next.
  for (const auto& [id, watcher] : TheWatchers().all) ids.push_back(id);
  for (int id : ids) {
    const auto found = TheWatchers().all.find(id);
    if (found == TheWatchers().all.end()) continue;
    // Copied, since a watcher that erases its own entry would otherwise destroy the function while
    // it runs.
    const std::function<void()> watcher = found->second;
    if (watcher) watcher();
  }
}

}  // namespace morvis
