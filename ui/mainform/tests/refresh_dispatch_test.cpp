// The redraw after a command: which windows, in which order.
#include "ui/mainform/refresh_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvis {
namespace {

class RecordingTarget : public RefreshTarget {
 public:
  std::vector<std::string> calls;
  void RedrawView(ViewWindow view, bool full) override {
    // The label is picked by the enumerator's number, so this list has to follow the order of
    // ViewWindow; a view numbered above 3 would read past its end.
    static const char* names[] = {"geometry", "mesh", "areas", "result"};
    calls.push_back(std::string(names[static_cast<int>(view)]) + (full ? " full" : ""));
  }
  void FillAreaList() override { calls.push_back("area list"); }
  void RepaintMainWindow() override { calls.push_back("main"); }
};

TEST(DispatchRefresh, RedrawsTheNamedWindowsInTheirFixedOrder) {
  struct Case {
    int flags;
    std::vector<std::string> calls;
  };
  // The calls are not one per bit: 31 sets five bits and expects six calls, since filling the area
  // list goes with the redraw of the areas window.
  const Case cases[] = {
      {0, {}},
      {31, {"geometry", "mesh", "result full", "area list", "areas", "main"}},
      {2 | 1, {"geometry", "area list", "areas"}},
      {8, {"result full"}},
      {16 | 4, {"mesh", "main"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    RecordingTarget target;
    DispatchRefresh(c.flags, target);
    // Comparing whole vectors makes a wrong order, a repeated call and an extra call all fail.
    EXPECT_EQ(target.calls, c.calls);
  }
}

}  // namespace
}  // namespace morvis
