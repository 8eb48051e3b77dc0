/*
 * Keeps real numbers in separately allocated cells, whose unchecked dereference in GetItem relies
 * on Check for the index and on Add for a non-null pointer.
 */
#include "kernel/document/values/float_list.h"

#include "kernel/global/internal_error.h"

namespace morvis {

int TFloatList::Add(std::unique_ptr<long double> cell) {
  // A null cell turns into a zero, so no empty pointer enters the list.
  if (!cell) cell = std::make_unique<long double>(0);
  items_.push_back(std::move(cell));
  return Count() - 1;
}

int TFloatList::AddValue(long double x) { return Add(std::make_unique<long double>(x)); }

void TFloatList::Check(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Value", i);
}

long double& TFloatList::GetItem(int i) {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

long double TFloatList::GetItem(int i) const {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

void TFloatList::SetCount(int n) {
  if (n < 0) n = 0;
  if (n < Count()) {
    // This resize can only shrink; growing that way would append null cells, hence the AddValue
    // loop below.
    items_.resize(static_cast<size_t>(n));
    return;
  }
  while (Count() < n) AddValue(0);
}

}  // namespace morvis
