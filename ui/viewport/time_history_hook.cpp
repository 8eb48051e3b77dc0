/*
 * Keeps one process-wide handler for node clicks; the function-local static is built on first use,
 * so installing is possible even during static initialisation.
 */
#include "ui/viewport/time_history_hook.h"

#include <utility>

namespace morvis {
namespace {

TimeHistoryNodeHandler& Handler() {
  static TimeHistoryNodeHandler handler;
  return handler;
}

}  // namespace

void TimeHistoryNodeHook(int node, int other, int flag) {
  if (Handler()) Handler()(node, other, flag);
}

void SetTimeHistoryNodeHandler(TimeHistoryNodeHandler handler) { Handler() = std::move(handler); }

}  // namespace morvis
