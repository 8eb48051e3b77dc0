#pragma once
// TIntervalList: the time intervals of a transient task or the frequency
// intervals of a harmonic one, addressed from 0.
#include <cstdint>
#include <memory>
#include <vector>

namespace morvis {

/// The most intervals a task may have. Every time interval also gives each
/// time-function record of the edges a value; a frequency sweep needs one
/// interval, or a handful. Well above what a model uses, well below what
/// would fill the memory.
inline constexpr int kMaxIntervalCount = 100000;
/// The most steps (and the largest output step) of one interval: the solvers
/// read both from six columns of DATA18.TXT. A sweep of 10^5 frequencies fits.
inline constexpr int kMaxIntervalSteps = 999999;

struct IntervalData {
  long double From = 0;
  long double To = 0;
  std::int32_t Steps = 0;       // steps in the interval
  std::int32_t OutputStep = 0;  // every how many steps a result is written
  friend bool operator==(const IntervalData&, const IntervalData&) = default;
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
