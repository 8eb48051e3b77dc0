#pragma once
// A left click on a mesh node of a frequency or time task feeds the
// time-history windows: the view port's mouse handler calls
// TimeHistoryNodeHook with the node under the pointer (within 5 pixels in x
// and y, or -1). The windows, which the view port does not know, install the
// handler; until they do, the call does nothing.
#include <functional>

namespace morvis {

using TimeHistoryNodeHandler = std::function<void(int node, int other, int flag)>;

/// With no time-history window active the first click opens one; otherwise
/// the active window plots the node (flag 10).
void TimeHistoryNodeHook(int node, int other, int flag);
void SetTimeHistoryNodeHandler(TimeHistoryNodeHandler handler);

}  // namespace morvis
