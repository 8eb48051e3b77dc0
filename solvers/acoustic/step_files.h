#pragma once
// The step files of a harmonic run, NNNNNNNN.EG (00000001.EG, ...), one per
// written frequency, which morvis lists and shows and the harmonic
// post-processor reads:
//
//   line 1            the frequency, "(E21.14)" (single precision, see
//                     frequency_steps.h)
//   one line a node   "(I5,8(1X,E21.14))": node number, then real and
//                     imaginary part of u, v, fi and psi
//
// for the nodes 1..NFULL (corners, then mid-edge nodes) that carry u and v,
// or psi, or both; a quantity a node does not carry is written as zero. A
// node without unknowns (no triangle touches it) gets no line. The listing
// gets the same values after " OMEGA=" and the solution header.
#include <complex>
#include <filesystem>

#include "solvers/common/refinement.h"
#include "solvers/common/solver_listing.h"

namespace morvis::solvers::acoustic {

/// "00000012.EG" for step 12.
std::string StepFileName(int step);

/// A written frequency's output, formatted where the frequency is solved:
/// the step file's lines and its lines of the listing.
struct StepOutput {
  RecordText file;
  SolverListing listing;
};

/// Formats the solution X (DOF numbering) of frequency `frequency` (as
/// shown) into `out`.
void FormatStep(double frequency, const SolverMesh& mesh, const DofLayout& dofs,
                const Array1<std::complex<double>>& X, StepOutput& out);

/// Writes step file `step` with the lines FormatStep made.
void WriteStepFile(const std::filesystem::path& folder, int step, const StepOutput& output);

}  // namespace morvis::solvers::acoustic
