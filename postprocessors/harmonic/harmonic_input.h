#pragma once
// Everything harmpost reads, all of it before it writes anything: what every
// field program reads (the masks, the refined mesh DATA21.TXT..DATA25.TXT and
// the constants CONST2.TXT, read and checked as field_input.h says; an
// acoustic region's record is its density, sound speed and viscosity), and
// the chosen step of the harmonic run (harmonic_step.h). Every failure is a
// SolverInputError naming the file and the line.
#include <filesystem>
#include <vector>

#include "postprocessors/field/field_input.h"
#include "postprocessors/harmonic/harmonic_step.h"

namespace morvis::harmonic {

struct HarmonicInput {
  field::FieldInput model;    ///< masks, mesh and constants; its real solution stays empty
  int step = 0;               ///< the step read
  double frequency = 0;       ///< cycles per second
  double OMEGA = 0;           ///< 2 pi frequency
  solvers::Table2<Complex> U;  ///< NFULL x 4: u, v, fi, psi of every node
};

/// Reads and checks every input in the folder. Beyond the readers' checks:
/// every node of every element must have its line in the step file.
HarmonicInput ReadHarmonicInput(const std::filesystem::path& folder);

}  // namespace morvis::harmonic
