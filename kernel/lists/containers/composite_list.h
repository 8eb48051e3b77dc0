#pragma once
// Composite_List: one SubAreaPoint per area or hole of the cross-section: the
// seed point inside it and what the mesher and the solvers need per region.
// Item 0 of the geometry's list is a placeholder hole at the origin. It sends
// no notices: the area polygons refer to areas by index and the operations
// that change both lists update both.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/lists/records/material_record.h"

namespace morvis {

inline constexpr std::int32_t kDefaultAreaColor = 0x808080;
inline constexpr std::size_t kAreaNameLimit = 255;  // characters

struct SubAreaPoint {
  long double X = 0, Y = 0, Z = 0;            // seed point
  long double RotationAngle = 0;              // local axes ("Угол поворота локальной системы координат")
  std::array<std::int32_t, 6> DofFlags{};     // set when > 0; new areas 1, 1, 0, 1, 0, 0
  std::uint8_t IsHole = 0;
  long double MaxTriangleArea = 0;            // for the mesher; 0 = its default
  std::string Name;                           // at most 255 characters
  std::int32_t Color = 0;                     // colour value $BBGGRR
  std::string MaterialName;
  std::int32_t MaterialIndex = 0;             // record number in the material base; -1 none
  MaterialRecord Material;                    // full copy of the material's record
  friend bool operator==(const SubAreaPoint&, const SubAreaPoint&) = default;
};

class Composite_List {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// A bad i raises the internal error "Material index=<i>".
  SubAreaPoint& GetItem(int i);
  const SubAreaPoint& GetItem(int i) const;
  /// Appends the record (all zero, empty strings, when none).
  int Add(std::unique_ptr<SubAreaPoint> record = nullptr);
  /// A new area or hole at (x, y, z) with the defaults of a new area; an empty
  /// name becomes "Отверстие <index>" or "Область <index>".
  int AddAreaPoint(bool is_hole, const std::string& name, long double x, long double y, long double z);
  /// A new record with every value given, material "Материал не задан"; an
  /// empty name becomes "Отверстие <index+1>" or "Область <index+1>".
  int AddAreaPointEx(long double x, long double y, long double z, long double rotation_angle,
                     const std::array<std::int32_t, 6>& dof_flags, bool is_hole, long double max_triangle_area,
                     const std::string& name, std::int32_t material_index, std::int32_t color);
  void Delete(int i);
  void Clear() { items_.clear(); }
  /// A full copy of every record of other.
  void Assign(const Composite_List& other);

 private:
  void Check(int i) const;
  std::vector<std::unique_ptr<SubAreaPoint>> items_;
};

}  // namespace morvis
