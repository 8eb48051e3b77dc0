#pragma once
// The edits the areas panel makes to an area record, without the window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The panel's edits as command lines (areas numbered from 1, switches in the
// order Ux, Uy, Uz, Phi, Psi, T).

/// "AREAS,i,<switch>,SWITCH=TRUE|FALSE".
std::string AreaSwitchLine(int area, int flag, bool on);

/// "AREAM,i,MATERIAL=<name>"; none when the name cannot stand in a command
/// line (a comma, a semicolon, a line break, blanks at its ends).
std::optional<std::string> AreaMaterialLine(int area, const std::string& name);

/// The switch lines that leave an area of an acoustic medium with only Psi
/// on, for the switches `flags` has now (none when they are so already).
std::vector<std::string> AcousticSwitchLines(int area, const std::array<std::int32_t, 6>& flags);

}  // namespace morvis
