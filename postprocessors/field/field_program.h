#pragma once
// A field program's run in its working folder: read and check every input,
// then POSTPROC (base pass, element-mask pass, nodal pass; field_passes.h).
// Nothing is written when an input is bad. The four programs are this run
// built with their two switches: geometry (axisymmetric or plane) and the
// DEFORM.TXT layout (seven-value or four-column).
#include <filesystem>

#include "postprocessors/field/field_input.h"

namespace morvis::field {

/// The worker: writes EL_rz.txt (EL_xy.txt), the base EL_ files and EL_UZ.txt,
/// then the EL_ groups of the element mask and the UZ_ groups of the nodal mask.
void POSTPROC(const std::filesystem::path& folder, const FieldInput& input, ModelGeometry geometry);

/// ReadFieldInput, then POSTPROC.
void RunFieldProgram(const std::filesystem::path& folder, const FieldBuild& build);

}  // namespace morvis::field
