/*
 * Runs one field evaluation in a folder: the input is read once into a const object, the base
 * fields are computed from it, and both mask passes work from those same fields instead of
 * recomputing them.
 */
#include "postprocessors/field/field_program.h"

#include "postprocessors/field/field_passes.h"

namespace morvis::field {

void POSTPROC(const std::filesystem::path& folder, const FieldInput& input, ModelGeometry geometry) {
  const BaseFields<double> fields = BasePass(input, input.solution, geometry);
  WriteBaseFiles(folder, fields);
  ElementMaskPass(folder, input, fields, DistinctCodes(input.element_codes, kFirstElementCode, kLastCode));
  NodalPass(folder, input, fields, DistinctCodes(input.nodal_codes, kFirstCode, kLastCode));
}

void RunFieldProgram(const std::filesystem::path& folder, const FieldBuild& build) {
  const FieldInput input = ReadFieldInput(folder, build);
  POSTPROC(folder, input, build.geometry);
}

}  // namespace morvis::field
