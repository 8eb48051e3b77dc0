#pragma once
// TIntervalList: the time intervals of a transient task or the frequency
// intervals of a harmonic one, addressed from 0.
#include <cstdint>
#include <memory>
#include <vector>

namespace morvis {

struct IntervalData {
  long double From = 0;
  long double To = 0;
  std::int32_t Steps = 0;       // steps in the interval
  std::int32_t OutputStep = 0;  // every how many steps a result is written
};

class TIntervalList {
 public:
  TIntervalList() = default;
  TIntervalList(const TIntervalList&) = delete;
  TIntervalList& operator=(const TIntervalList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  int Add(std::unique_ptr<IntervalData> record);
  /// A new interval from..to with 0 steps and output step 0.
  int AddInterval(long double from, long double to);
  /// A bad i raises the internal error "Interval index=<i>".
  IntervalData& GetItem(int i);
  const IntervalData& GetItem(int i) const;
  /// Cuts the list to n intervals (n >= 0).
  void Truncate(int n);
  void Clear() { items_.clear(); }

 private:
  void Check(int i) const;
  std::vector<std::unique_ptr<IntervalData>> items_;
};

}  // namespace morvis
