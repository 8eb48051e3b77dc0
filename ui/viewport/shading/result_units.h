#pragma once
// The physical unit of each result slot, for the captions of the colour
// scale and the axes of the charts. Lengths (u, v, their imaginary parts and
// uvsum) are shown in the project's unit; every other value as the solvers
// and post-processors compute it, in SI units.
#include <string>

namespace morvis {

/// The unit of result slot `slot` (0 .. kResultCount - 1), `length_unit`
/// for a length; empty for a dimensionless value (strains, coupling
/// coefficients) and for a slot of unknown meaning.
std::string ResultUnit(int slot, const std::string& length_unit);

/// "name, unit", or the name alone without a unit. Of a mode shape
/// (`mode_shape`: the values of a natural mode, mass-normalised, or fields
/// derived from one) no value is a size: "name — форма моды (отн. ед.)".
std::string ResultCaption(int slot, const std::string& length_unit, bool mode_shape = false);

}  // namespace morvis
