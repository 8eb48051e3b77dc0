#pragma once
// The edits the areas panel makes to an area record, without the window.
#include <cstdint>
#include <string>

namespace morvis {

struct MaterialRecord;
struct SubAreaPoint;

/// The areas list's line for a record: name + "   (" + material name + ")".
std::string AreaListText(const SubAreaPoint& area);

/// At most 255 characters of the name (whole UTF-8 characters).
std::string CutAreaName(const std::string& name);

/// The colour an area takes from the colour dialog: black is refused (it
/// would read as "no colour") and becomes $606060.
std::int32_t ChosenAreaColour(std::int32_t colour);

/// The material chosen for the area: its name, its record number in the
/// material base and a copy of the record; an acoustic medium leaves only the
/// velocity potential (Psi) switched on.
void AssignAreaMaterial(SubAreaPoint& area, const std::string& name, std::int32_t record_number,
                        const MaterialRecord& record);

}  // namespace morvis
