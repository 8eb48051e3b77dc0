#include "kernel/command/execution/command_stop.h"

#include <chrono>
#include <string_view>

#include "kernel/services/user_services.h"
#include "platform/stop_request.h"

namespace morvis {
namespace {

int g_work_depth = 0;  // user-interface thread only
// The message of the last command file that only the stop ended. Hints are
// free text, so such a message cannot be told from a failure by its lines.
std::string g_stopped_file_message;

}  // namespace

OutermostWork::OutermostWork() {
  if (g_work_depth++ != 0) return;
  ClearStopRequest();
  g_stopped_file_message.clear();
}

OutermostWork::~OutermostWork() { --g_work_depth; }

std::string StoppedText(const std::string& what) { return what + ". " + kStoppedMessage; }

void NoteStoppedFile(const std::string& message) { g_stopped_file_message = message; }

bool TellsOnlyStop(const std::string& message) {
  if (!g_stopped_file_message.empty() && message == g_stopped_file_message) return true;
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
