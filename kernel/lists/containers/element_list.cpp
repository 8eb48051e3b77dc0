/*
 * Owns the mesh elements in a vector and marks each change in one revision stamp, so a reader can
 * compare stamps instead of records. Index checks come before the renewal, so a refused call
 * leaves the stamp as it was.
 */
#include "kernel/lists/containers/element_list.h"

#include <stdexcept>

#include "kernel/global/internal_error.h"

namespace morvis {

void Element_List_Old::Check(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Element", i);
}

ElementData* Element_List_Old::GetItem(int i) {
  Check(i);
  revision_.Renew();  // the caller may change the record
  return items_[static_cast<size_t>(i)].get();
}

const ElementData* Element_List_Old::GetItem(int i) const {
  Check(i);
  return items_[static_cast<size_t>(i)].get();
}

int Element_List_Old::Add(std::unique_ptr<ElementData> record) {
  revision_.Renew();
  items_.push_back(record ? std::move(record) : std::make_unique<ElementData>());
  return Count() - 1;
}

int Element_List_Old::AddElement(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t e1,
                                 std::int32_t e2, std::int32_t e3, std::int32_t region, int type) {
  // Tested before the cast below, which would wrap 256 to type 0.
  if (type < 0 || type > 255) throw std::out_of_range("Range check error: element type " + std::to_string(type));
  auto record = std::make_unique<ElementData>();
  record->N1 = n1;
  record->N2 = n2;
  record->N3 = n3;
  record->E1 = e1;
  record->E2 = e2;
  record->E3 = e3;
  record->Region = region;
  record->Type = static_cast<std::uint8_t>(type);
  return Add(std::move(record));
}

void Element_List_Old::SetItem(int i, std::unique_ptr<ElementData> record) {
  Check(i);
  revision_.Renew();
  // Unlike Add, a null record is stored as it is and leaves the item empty.
  items_[static_cast<size_t>(i)] = std::move(record);
}

void Element_List_Old::Delete(int i) {
  Check(i);
  revision_.Renew();
  items_.erase(items_.begin() + i);
}

void Element_List_Old::Assign(const Element_List_Old& other) {
  // Without this test, self-assignment would clear the source before it is copied.
  if (&other == this) return;
  revision_.Renew();
  items_.clear();
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_) items_.push_back(item ? std::make_unique<ElementData>(*item) : nullptr);
}

void Element_List_Old::SetCapacity(int n) {
  // Reserving changes no element, so the stamp is not renewed.
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

}  // namespace morvis
