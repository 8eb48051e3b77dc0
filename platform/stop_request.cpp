#include "platform/stop_request.h"

#include <atomic>

namespace morvis {
namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> g_stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void RequestStop() noexcept { g_stop_requested.store(true); }
bool StopRequested() noexcept { return g_stop_requested.load(); }
void ClearStopRequest() noexcept { g_stop_requested.store(false); }

}  // namespace morvis
