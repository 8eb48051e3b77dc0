/*
 * Owns the area and hole records of a section, each allocated separately, so a reference to one
 * stays valid while others are added or removed. The two area-adding methods fill a record, name
 * it through AreaName and pass it to Add, which returns its index. Delete moves later records down
 * by one, so indices held elsewhere must be adjusted.
 */
#include "kernel/lists/containers/composite_list.h"

#include "kernel/global/internal_error.h"

namespace morvis {
namespace {

// The first `limit` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    // The cut falls where the next character begins, so none is split: with limit 2, "Яма" (six
    // bytes) is cut at byte 4.
    if (characters++ == limit) return text.substr(0, i);
  }
  return text;
}

std::string AreaName(const std::string& given, bool is_hole, int number) {
  if (!given.empty()) return FirstCharacters(given, kAreaNameLimit);
  return (is_hole ? "Отверстие " : "Область ") + std::to_string(number);
}

}  // namespace

void Composite_List::Check(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Material", i);
}

SubAreaPoint& Composite_List::GetItem(int i) {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

const SubAreaPoint& Composite_List::GetItem(int i) const {
  Check(i);
  return *items_[static_cast<size_t>(i)];
}

int Composite_List::Add(std::unique_ptr<SubAreaPoint> record) {
  // A null argument becomes an empty record, so the list never holds a null that GetItem would
  // dereference.
  items_.push_back(record ? std::move(record) : std::make_unique<SubAreaPoint>());
  return Count() - 1;
}

int Composite_List::AddAreaPoint(bool is_hole, const std::string& name, long double x, long double y,
                                 long double z) {
  auto record = std::make_unique<SubAreaPoint>();
  record->X = x;
  record->Y = y;
  record->Z = z;
  record->DofFlags = {1, 1, 0, 1, 0, 0};
  record->IsHole = is_hole ? 1 : 0;
  record->MaxTriangleArea = 10.0L;
  record->MaterialIndex = -1;
  record->Color = kDefaultAreaColor;
  // Count is taken before the append, so it equals the new index: the fourth record, if unnamed,
  // becomes "Область 3".
  record->Name = AreaName(name, is_hole, Count());
  return Add(std::move(record));
}

int Composite_List::AddAreaPointEx(long double x, long double y, long double z, long double rotation_angle,
                                   const std::array<std::int32_t, 6>& dof_flags, bool is_hole,
                                   long double max_triangle_area, const std::string& name,
                                   std::int32_t material_index, std::int32_t color) {
  auto record = std::make_unique<SubAreaPoint>();
  record->X = x;
  record->Y = y;
  record->Z = z;
  record->RotationAngle = rotation_angle;
  record->DofFlags = dof_flags;
  record->IsHole = is_hole ? 1 : 0;
  record->MaxTriangleArea = max_triangle_area;
  // Numbering is one higher than in AddAreaPoint: the same fourth record becomes "Область 4" here.
  record->Name = AreaName(name, is_hole, Count() + 1);
  record->MaterialName = "Материал не задан";
  record->MaterialIndex = material_index;
  record->Color = color;
  return Add(std::move(record));
}

void Composite_List::Delete(int i) {
  Check(i);
  items_.erase(items_.begin() + i);
}

void Composite_List::Assign(const Composite_List& other) {
  // Copying a list onto itself would otherwise clear the source before it is read.
  if (&other == this) return;
  items_.clear();
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_) items_.push_back(std::make_unique<SubAreaPoint>(*item));
}

}  // namespace morvis
