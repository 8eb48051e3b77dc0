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

#include "solvers/common/exchange/step_file_names.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers::acoustic {

/// A written frequency's output: the step file's lines and its lines of the
/// listing, formatted where the frequency is solved or, on a sweep of one
/// worker, on the writer's thread beside the next frequency's factorisation
/// (`unformatted`: the solution waits in `X`); and the sweep's own listing
/// lines of the frequency before them (`head`).
struct StepOutput {
  RecordText file;
  SolverListing listing;
  SolverListing head;
  bool unformatted = false;
  double frequency = 0;              ///< as shown
  Array1<std::complex<double>> X;    ///< the solution (DOF numbering) while unformatted
};

/// Formats the solution X (DOF numbering) of frequency `frequency` (as
/// shown) into `out`.
void FormatStep(double frequency, const SolverMesh& mesh, const DofLayout& dofs,
                const Array1<std::complex<double>>& X, StepOutput& out);

/// Writes step file `step` with the lines FormatStep made: aside, then put
/// in place (solvers/common/exchange/aside_file.h), so that a failed write leaves no
/// step file cut short; the failure names the step file.
void WriteStepFile(const std::filesystem::path& folder, int step, const StepOutput& output);

// A step file made while the frequencies before it are still being solved
// (a sweep on worker processes) is left aside once written and put in place
// under its name once every one before it is: the step files appear in
// order, and a sweep that stops at a frequency leaves none after it, as one
// solving them in turn.

/// Writes step file `step` aside, the bytes WriteStepFile writes; a failure
/// names the step file, as WriteStepFile's does.
void StageStepFile(const std::filesystem::path& folder, int step, const RecordText& lines);
/// Puts the file written aside in place, replacing a step file there.
void PublishStepFile(const std::filesystem::path& folder, int step);
/// Removes a file written aside, if there is one (cleaning up: no failure).
void DiscardStagedStepFile(const std::filesystem::path& folder, int step) noexcept;

}  // namespace morvis::solvers::acoustic
