#pragma once
// The step harmpost post-processes: the frequency the user chose in morvis.
//
// morvis copies the chosen step file NNNNNNNN.EG without its first line (the
// frequency) to deform.txt before it starts the post-processor. harmpost
// needs that frequency too (the pressure and velocities are i omega times
// the potentials), so it reads the step file whose node lines deform.txt
// holds: the step files 00000001.EG, 00000002.EG, ... up to the first missing
// one, each compared line by line with deform.txt (blanks at line ends and
// blank lines at the end aside) until the first line that differs. Without a
// deform.txt, harmpost run by hand after the solver, it reads 00000001.EG.
//
// Step file layout (as the harmonic solvers write it): line 1 the frequency
// in cycles per second, "(E21.14)"; then one line per node that carries
// unknowns, the node number and the real and imaginary parts of u, v, fi and
// psi, read free-form (numbers separated by blanks or commas). A node no
// element holds may have no line; its values are zero.
#include <filesystem>
#include <string>

#include "postprocessors/field/scalar_values.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/step_file_names.h"

namespace morvis::harmonic {

using field::Complex;
using solvers::HarmonicStepFileName;
using solvers::OneBased;

/// Which step file holds the chosen step: its name in the folder (as found)
/// and its number.
struct ChosenStep {
  std::filesystem::path file;
  int step = 0;
};

/// The step file deform.txt was copied from, or step 1 when there is no
/// deform.txt. SolverInputError when deform.txt matches no step file
/// ("deform.txt: none of the step files 00000001.EG..00000012.EG holds these
/// node lines"), when two steps of different frequencies both match it, or
/// when there is no step file at all.
ChosenStep FindChosenStep(const std::filesystem::path& folder);

/// What one step file holds.
struct StepSolution {
  double frequency = 0;             ///< cycles per second (line 1)
  solvers::Table2<Complex> U;       ///< NFULL x 4: u, v, fi, psi of every node
  std::vector<char> given;          ///< per node (index n - 1): 1 when the file has its line
};

/// Reads step file `file` for a mesh of NFULL nodes. SolverInputError naming
/// the file and the line for a frequency or value that is not a number, a
/// line with fewer than nine numbers, a node number outside 1..NFULL or given
/// twice.
StepSolution ReadStepFile(const std::filesystem::path& file, int NFULL);

}  // namespace morvis::harmonic
