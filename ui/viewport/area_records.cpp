/*
 * Makes the small edits to an area record that need no window: building its list line, cutting its
 * name, refusing black and taking over a material.
 */
#include "ui/viewport/area_records.h"

#include "kernel/lists/composite_list.h"
#include "kernel/lists/material_record.h"

namespace morvis {

namespace {

inline constexpr std::int32_t kRefusedBlackReplacement = 0x606060;

}  // namespace

std::string AreaListText(const SubAreaPoint& area) { return area.Name + "   (" + area.MaterialName + ")"; }

std::string CutAreaName(const std::string& name) {
  size_t characters = 0;
  // The count goes up at lead bytes only, so the cut falls just before the first character over
  // the limit and never splits one; a name within the limit comes back whole.
  for (size_t i = 0; i < name.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && characters++ == kAreaNameLimit)
      return name.substr(0, i);
  }
  return name;
}

std::int32_t ChosenAreaColour(std::int32_t colour) {
  // The test ignores the high byte, so 0x01000000 counts as black too, while a colour that passes
  // keeps its high byte.
  return (colour & 0xFFFFFF) == 0 ? kRefusedBlackReplacement : colour;
}

void AssignAreaMaterial(SubAreaPoint& area, const std::string& name, std::int32_t record_number,
                        const MaterialRecord& record) {
  area.MaterialName = name;
  area.MaterialIndex = record_number;
  area.Material = record;
  if (record.TYPE == kAcousticMedium) area.DofFlags = {0, 0, 0, 0, 1, 0};
}

}  // namespace morvis
