#pragma once
// How band mode walks through a window of eigenvalues [lower, upper] in
// passes of the shift-invert iteration.
//
// A pass at shift sigma with WHICH = LA finds the NEV eigenvalues nearest
// above sigma. The next pass must not start on an eigenvalue (its shifted
// system would be singular, and that eigenvalue would come back a second
// time), and must not skip one. So each pass owns the eigenvalues from its own
// boundary up to the next pass's boundary, and that boundary is put in the
// middle of a gap between two eigenvalues the pass has found: below the top
// group of (nearly) equal values, which the next pass then finds whole. When
// all the values of a pass are one group, the pass keeps them and the next
// boundary lies just above them.
//
// Two values closer than the resolution count as one group; the resolution is
// relative (1e-6) above a floor tied to the pencil's eigenvalue scale, so that
// rigid-body modes (eigenvalue 0, computed as a tiny number of either sign)
// are one group as well.
#include <span>
#include <vector>

namespace morvis::solvers::modal {

/// Width below which two eigenvalues count as one: 1e-6 max(|lambda|, 1e-6 scale).
double EigenvalueResolution(double lambda, double scale);

/// What one band pass keeps, and where the next one starts.
struct BandStep {
  std::vector<int> kept;      ///< indices into the pass's ascending eigenvalues
  bool next = false;          ///< another pass is needed
  double next_boundary = 0;   ///< its boundary (and shift) when `next`
};

/// Plans the step after a pass. `eigenvalues` are the pass's converged values
/// in ascending order; the pass owns values >= `boundary` (the first pass's
/// boundary already lowered by a resolution, so that a mode sitting on the
/// window's lower edge is kept). Values above `upper` (plus a resolution) are
/// outside the window and dropped.
BandStep PlanBandStep(std::span<const double> eigenvalues, double boundary, double upper, double scale);

}  // namespace morvis::solvers::modal
