/*
 * Links itself to the master container on construction and logs each CallEvent as one entry in two
 * parallel vectors, so kinds[i] and pairs[i] describe the same notice.
 */
#pragma once
// A dependant of the material base that remembers every notice it hears.
#include <vector>

#include "kernel/lists/notices/link_container.h"

namespace morvis::testing {

class NoticeRecorder : public ILinkEndPoint {
 public:
  explicit NoticeRecorder(TLinkContainer& master) : sink_(*this, "NoticeRecorder") { sink_.LinkTo(master); }
  virtual ~NoticeRecorder() = default;

  void CallEvent(int kind, const tMappingList* mapping) override {
    kinds.push_back(kind);
    // A null mapping is logged as an empty list, which keeps both vectors the same length.
    pairs.push_back(mapping ? mapping->Pairs() : std::vector<MappingPair>{});
  }
  void LoseLink() override {}

  std::vector<MappingPair> LastPairs() const { return pairs.empty() ? std::vector<MappingPair>{} : pairs.back(); }

  std::vector<int> kinds;
  std::vector<std::vector<MappingPair>> pairs;

 private:
  // Declared last, hence destroyed before the vectors that CallEvent fills.
  tLinkSink sink_;
};

inline std::vector<MappingPair> Pairs(std::initializer_list<std::pair<int, int>> list) {
  std::vector<MappingPair> out;
  for (const auto& [from, to] : list) out.push_back({from, to});
  return out;
}

}  // namespace morvis::testing
