#pragma once
// The length unit of the model and the conversion to metres around a solver
// run. Each project carries its unit (Object_2D::GetLengthUnit: 1 mm, 2 cm,
// 3 m), stored in its project file and set by UNITS and the main window's
// unit buttons; the solvers work in metres. The scaling reads the document's
// unit, never the program's, so a project saved in millimetres is solved in
// millimetres whatever the program is set to. Nothing here depends on a
// window, so SOLVE scales the same from a command file as from the menu.
#include <string_view>

namespace morvis {

class Object_2D;

/// The unit of a new project when the program's own is out of range.
inline constexpr int kDefaultLengthUnit = 2;

/// 1 mm, 2 cm or 3 m.
bool IsLengthUnit(int measure);
/// "MM", "CM", "M" (the names UNITS takes and the project file stores);
/// empty text for any other number.
const char* LengthUnitName(int measure);
/// "мм", "см", "м": the name the windows show (UTF-8); empty text for any
/// other number.
const char* LengthUnitShownName(int measure);
/// The unit number of such a name, in any case; 0 for any other text.
int LengthUnitOfName(std::string_view name);
/// The same, the name written exactly ("MM", not "mm"); 0 for any other.
int LengthUnitOfExactName(std::string_view name);

/// Metres per model unit, inverted: 1000 for mm (1), 100 for cm (2), 1 for m
/// (3) and for any other number.
long double ModelUnitFactor(int current_measure);
/// The factor of the document's own unit.
long double DocumentUnitFactor(const Object_2D& document);

/// Divides x, y and z of every area seed point, geometry vertex and mesh
/// vertex (items 1 and up) by the document's factor; nothing for factor 1.
void ScaleModelToMeters(Object_2D& document);
/// The inverse: multiplies the same coordinates by the factor. Results are
/// not touched: the mesh vertices keep them in metres, as the solvers wrote
/// them, so a round trip never scales a result, however often it runs.
void ScaleModelFromMeters(Object_2D& document);

/// Whether result slot k is a length (u, v, their imaginary parts imu, imv
/// and their length uvsum): those are shown in the project's unit, by
/// ResultUnitFactor; potentials, stresses and the rest are shown as stored.
bool IsLengthResult(int slot);
/// What a stored value of result slot k (metres for a length) is multiplied
/// by to show it in the project's unit: the document's factor for a length,
/// 1 for any other slot.
long double ResultUnitFactor(int slot, long double document_factor);

}  // namespace morvis
