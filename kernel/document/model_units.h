#pragma once
// The length unit of the model and the conversion to metres around a solver
// run. The model is drawn in the program's unit (CurrentMeasure of the
// editor modes: 1 mm, 2 cm, 3 m, set by UNITS and by the main window's unit
// buttons); the solvers work in metres. Nothing here depends on a window, so
// SOLVE scales the same from a command file as from the menu.
namespace morvis {

class Object_2D;

/// Metres per model unit, inverted: 1000 for mm (1), 100 for cm (2), 1 for m
/// (3) and for any other number.
long double ModelUnitFactor(int current_measure);
/// The factor of the program's current unit.
long double ModelUnitFactor();

/// Divides x, y and z of every area seed point, geometry vertex and mesh
/// vertex (items 1 and up) by the factor; nothing for factor 1.
void ScaleModelToMeters(Object_2D& document);
/// The inverse: multiplies the same coordinates, and the displacements u and
/// v (result slots 0 and 1) of every geometry vertex, by the factor.
void ScaleModelFromMeters(Object_2D& document);
/// Multiplies only u and v of every geometry vertex (after a step file is read).
void ScaleResultsFromMeters(Object_2D& document);

}  // namespace morvis
