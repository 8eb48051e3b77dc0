/*
 * Stores coefficient records that can be reached by position, which shifts after a deletion, or by
 * Number, which stays with the record. AddNew and AddCopy both finish in Add, which draws the
 * number from a running counter.
 */
#include "kernel/document/values/coeff_list.h"

#include "kernel/global/internal_error.h"

namespace morvis {

int TCoeffList::Add(std::unique_ptr<CoeffData> record) {
  // A null pointer gives a record without values; any Number already set is overwritten below.
  if (!record) record = std::make_unique<CoeffData>();
  record->Number = next_number_++;
  items_.push_back(std::move(record));
  return Count() - 1;
}

int TCoeffList::AddNew(int n) {
  auto record = std::make_unique<CoeffData>();
  record->Values.SetCount(n);
  return Add(std::move(record));
}

int TCoeffList::AddCopy(int n, const CoeffData& source) {
  auto record = std::make_unique<CoeffData>();
  // Takes the first n values; an n beyond the source's count throws here, before the list changes.
  for (int i = 0; i < n; ++i) record->Values.AddValue(source.Values.GetItem(i));
  return Add(std::move(record));
}

void TCoeffList::Check(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Coefficient", i);
}

void TCoeffList::Delete(int i) {
  Check(i);
  items_.erase(items_.begin() + i);
}

CoeffData* TCoeffList::FindByNumber(std::int32_t number) {
  for (auto& item : items_)
    if (item->Number == number) return item.get();
  return nullptr;
}

const CoeffData* TCoeffList::FindByNumber(std::int32_t number) const {
  for (const auto& item : items_)
    if (item->Number == number) return item.get();
  return nullptr;
}

CoeffData& TCoeffList::GetItem(int i) {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

const CoeffData& TCoeffList::GetItem(int i) const {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

void TCoeffList::Clear() {
  next_number_ = 0;
  items_.clear();
}

void TCoeffList::Assign(const TCoeffList& other) {
  // Without this, clearing the items would also empty the source.
  if (&other == this) return;
  items_.clear();
  for (const auto& item : other.items_) {
    auto copy = std::make_unique<CoeffData>();
    // Numbers are kept, not drawn anew, so references by number still resolve in the copy.
    copy->Number = item->Number;
    for (int i = 0; i < item->Values.Count(); ++i) copy->Values.AddValue(item->Values.GetItem(i));
    items_.push_back(std::move(copy));
  }
  next_number_ = other.next_number_;
}

// A longer target keeps its remaining values.
void CopyCoeffValues(const CoeffData& source, CoeffData& target) {
  for (int i = 0; i < source.Values.Count(); ++i) target.Values.GetItem(i) = source.Values.GetItem(i);
}

}  // namespace morvis
