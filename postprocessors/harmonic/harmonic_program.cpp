/*
 * Runs the harmonic postprocessor from reading to writing. The solid and the acoustic fields are
 * computed once for all elements, and the base files and the groups chosen by the masks are then
 * written from them.
 */
#include "postprocessors/harmonic/harmonic_program.h"

#include "postprocessors/field/field_passes.h"
#include "postprocessors/harmonic/acoustic_pass.h"

namespace morvis::harmonic {

void POSTPROC(const std::filesystem::path& folder, const HarmonicInput& input) {
  const field::FieldInput& model = input.model;
  const field::BaseFields<Complex> base = field::BasePass(model, input.U, solvers::ModelGeometry::kAxisymmetric);
  const AcousticFields acoustic = AcousticPass(input);
  // Both passes are done by now, so a value AcousticPass refuses stops the run before the first
  // file is written.
  field::WriteBaseFiles(folder, base);
  WriteAcousticElementFiles(folder, acoustic);

  field::ElementMaskPass(folder, model, base,
                         field::DistinctCodes(model.element_codes, field::kFirstElementCode, field::kLastCode));
  for (const int code : field::DistinctCodes(model.nodal_codes, field::kFirstCode, field::kLastCode)) {
    field::NodalPass(folder, model, base, {code});
    if (code == field::kBaseCode) WriteAcousticNodalFiles(folder, model.mesh, base, acoustic);
  }
}

void RunHarmonicProgram(const std::filesystem::path& folder) {
  const HarmonicInput input = ReadHarmonicInput(folder);
  POSTPROC(folder, input);
}

}  // namespace morvis::harmonic
