// fieldaxi, fieldaxi4, fieldplane, fieldplane4: the field post-processor, one
// source built four ways. MORVIS_FIELD_AXISYMMETRIC picks the geometry (1 for
// bodies of revolution, 0 for plane bodies), MORVIS_FIELD_FOUR_COLUMN the
// layout of DEFORM.TXT (1 as the piezoelectric solvers write it, 0 the node
// lines of a harmonic step file). No arguments; works in the current folder.
#include <filesystem>

#include "postprocessors/field/field_program.h"
#include "solvers/common/exchange/program_frame.h"

int main() {
  using namespace morvis::field;
  FieldBuild build;
  build.geometry = MORVIS_FIELD_AXISYMMETRIC ? ModelGeometry::kAxisymmetric : ModelGeometry::kPlane;
  build.deform = MORVIS_FIELD_FOUR_COLUMN ? DeformLayout::kFourColumn : DeformLayout::kSevenValue;
  return morvis::solvers::RunSolverProgram([&] { RunFieldProgram(std::filesystem::current_path(), build); });
}
