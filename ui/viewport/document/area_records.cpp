/*
 * Turns choices made for an area into changes of its record or into AREAS and AREAM command lines.
 * Both routes share one table of acoustic switches: assigning a material writes it into the
 * record, while the command route emits only the lines that differ from it.
 */
#include "ui/viewport/document/area_records.h"

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/material_record.h"

namespace morvis {

namespace {

inline constexpr std::int32_t kRefusedBlackReplacement = 0x606060;
// AREAS's names of the switches, in the record's order.
inline constexpr std::array<const char*, 6> kSwitchNames = {"UX", "UY", "UZ", "PHI", "XI", "T"};
inline constexpr std::array<std::int32_t, 6> kAcousticFlags = {0, 0, 0, 0, 1, 0};

}  // namespace

std::string AreaListText(const SubAreaPoint& area) { return area.Name + "   (" + area.MaterialName + ")"; }

// Cuts before the first byte of the character past the limit, so a multi-byte character is never
// split.
std::string CutAreaName(const std::string& name) {
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && characters++ == kAreaNameLimit)
      return name.substr(0, i);
  }
  return name;
}

// The mask ignores the top byte, so 0xFF000000 counts as black too.
std::int32_t ChosenAreaColour(std::int32_t colour) {
  return (colour & 0xFFFFFF) == 0 ? kRefusedBlackReplacement : colour;
}

void AssignAreaMaterial(SubAreaPoint& area, const std::string& name, std::int32_t record_number,
                        const MaterialRecord& record) {
  area.MaterialName = name;
  area.MaterialIndex = record_number;
  area.Material = record;
  // Other materials leave the switches as they are, so leaving an acoustic medium does not bring
  // the earlier ones back.
  if (record.TYPE == kAcousticMedium) area.DofFlags = kAcousticFlags;
}

std::string AreaSwitchLine(int area, int flag, bool on) {
  // at() throws std::out_of_range for a flag outside 0..5.
  return "AREAS," + std::to_string(area) + "," + kSwitchNames.at(static_cast<size_t>(flag)) +
         (on ? ",SWITCH=TRUE" : ",SWITCH=FALSE");
}

std::optional<std::string> AreaMaterialLine(int area, const std::string& name) {
  // The empty test must come first: front() and back() need a character.
  if (name.empty() || name.find_first_of(",;\r\n") != std::string::npos || name.front() == ' ' || name.back() == ' ')
    return std::nullopt;
  return "AREAM," + std::to_string(area) + ",MATERIAL=" + name;
}

// A flag is on when positive: {1,0,0,0,0,0} gives UX FALSE, then XI TRUE.
std::vector<std::string> AcousticSwitchLines(int area, const std::array<std::int32_t, 6>& flags) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < flags.size(); ++k)
    if ((flags[k] > 0) != (kAcousticFlags[k] > 0))
      lines.push_back(AreaSwitchLine(area, static_cast<int>(k), kAcousticFlags[k] > 0));
  return lines;
}

}  // namespace morvis
