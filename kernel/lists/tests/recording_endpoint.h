/*
 * Lets a test attach to a link container and compare what it announced with expected pairs.
 * Notices arrive through the sink and are copied into the event list, and then an optional hook
 * runs, which can already see the new event. Lost links are counted separately.
 */
#pragma once
// A dependant for tests: subscribes to one master and remembers every notice.
#include <functional>
#include <string>
#include <vector>

#include "kernel/lists/notices/link_container.h"

namespace morvis::testing {

struct RecordedEvent {
  int kind;
  bool has_mapping;
  std::vector<MappingPair> pairs;
};

class RecordingEndpoint : public ILinkEndPoint {
 public:
  explicit RecordingEndpoint(TLinkContainer& master, std::string name = "recorder") : sink(*this, std::move(name)) {
    sink.LinkTo(master);
  }
  virtual ~RecordingEndpoint() = default;

  void CallEvent(int kind, const tMappingList* mapping) override {
    // The pairs are copied, so they stay readable after the mapping is gone.
    events.push_back({kind, mapping != nullptr, mapping ? mapping->Pairs() : std::vector<MappingPair>{}});
    if (on_event) on_event();
  }
  void LoseLink() override { ++lost_links; }

  /// The pairs of the last notice.
  std::vector<MappingPair> LastPairs() const { return events.empty() ? std::vector<MappingPair>{} : events.back().pairs; }

  std::vector<RecordedEvent> events;
  int lost_links = 0;
  std::function<void()> on_event;
  // Declared last, so the event list and the counter exist before the link is made and outlive it.
  tLinkSink sink;
};

inline std::vector<MappingPair> Pairs(std::initializer_list<std::pair<int, int>> list) {
  std::vector<MappingPair> pairs;
  for (const auto& [from, to] : list) pairs.push_back({from, to});
  return pairs;
}

}  // namespace morvis::testing
