#include "kernel/command/execution/command_stop.h"

#include <chrono>
#include <string_view>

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

std::string StoppedText(const std::string& what) { return what + ". " + kStoppedMessage; }

bool TellsOnlyStop(const std::string& message) {
  bool told = false;
  std::size_t start = 0;
  while (start <= message.size()) {
    std::size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    std::string_view line(message.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      if (!line.ends_with(kStoppedMessage)) return false;
      told = true;
    }
    start = end + 1;
  }
  return told;
}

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
