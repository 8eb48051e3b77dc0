#pragma once
// Per-step value files of tasks whose solver writes every result of every
// step on its own ("Value_2D"): "solvers/US_<name><step>.txt", <name> the
// result's name and <step> eight digits. Line 1 holds the step's time; then
// one value per mesh vertex, line k for vertex k.
#include <string>

namespace morvis {

class Object_2D;

/// "US_" + result name of `slot` + eight-digit step + ".txt" in "solvers".
std::string UsResultFilePath(int slot, int step);

/// Reads slot `slot` of step `step` into the mesh vertices. A missing file is
/// a warning in "Morvis warnings.log" ("Невозможно загрузить US_...") and
/// changes nothing (false). ResultFileError naming the file and line when it
/// cannot be read or holds fewer or more values than the mesh has nodes; the
/// vertices are changed only when the whole file read well.
bool LoadUSResult(int slot, int step, Object_2D& document);

}  // namespace morvis
