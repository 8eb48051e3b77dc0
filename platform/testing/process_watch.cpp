/*
 * Rereads the state field of the process's /proc stat file every 10 ms.
 */
#include "platform/testing/process_watch.h"

#include <fstream>
#include <string>
#include <thread>

namespace morvis::testing {

bool ProcessEnds(pid_t pid, std::chrono::milliseconds within) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + within;
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_text, name, state;
    // A failed open also fails the reads, so a vanished process counts as ended.
    if (!(stat >> pid_text >> name >> state) || state == "Z") return true;
    // Tested after the state, so even a zero wait looks once.
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace morvis::testing
