#include "kernel/command/execution/command_stop.h"

#include <chrono>

#include "kernel/services/user_services.h"
#include "platform/stop_request.h"

namespace morvis {
namespace {

int g_work_depth = 0;  // user-interface thread only

}  // namespace

OutermostWork::OutermostWork() {
  if (g_work_depth++ == 0) ClearStopRequest();
}

OutermostWork::~OutermostWork() { --g_work_depth; }

bool StopBetweenCommands() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last_events = Clock::now();
  const Clock::time_point now = Clock::now();
  if (now - last_events >= std::chrono::milliseconds(50)) {
    last_events = now;
    Services().ProcessEvents();
  }
  return StopRequested();
}

}  // namespace morvis
