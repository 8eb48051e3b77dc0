/*
 * Owns interval records through individual allocations, so a reference from GetItem outlives later
 * additions, though not the removal of its record.
 */
#include "kernel/document/values/interval_list.h"

#include "kernel/global/internal_error.h"

namespace morvis {

int TIntervalList::Add(std::unique_ptr<IntervalData> record) {
  // A null record is replaced by an all-zero one, because GetItem dereferences without a null
  // test.
  if (!record) record = std::make_unique<IntervalData>();
  items_.push_back(std::move(record));
  return Count() - 1;
}

int TIntervalList::AddInterval(long double from, long double to) {
  auto record = std::make_unique<IntervalData>();
  record->From = from;
  record->To = to;
  return Add(std::move(record));
}

void TIntervalList::Check(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Interval", i);
}

IntervalData& TIntervalList::GetItem(int i) {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

const IntervalData& TIntervalList::GetItem(int i) const {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

void TIntervalList::Truncate(int n) {
  if (n < 0) n = 0;
  // A larger n is ignored: resizing upwards would append null records.
  if (n < Count()) items_.resize(static_cast<size_t>(n));
}

}  // namespace morvis
