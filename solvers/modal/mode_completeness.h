#pragma once
// Whether the passes of the eigen stage found every natural frequency of the
// part of the spectrum they answer for.
//
// Each pass answers for an interval of eigenvalues [lower, upper): in band
// mode from its own shift to the next pass's shift (the last pass up to the
// window's top); a single pass of WHICH LA, SA or LM for the range of the
// values it found (they are the ones nearest its shift, so none may be
// missing between them). The inertia of K - sigma M counts the eigenvalues
// below any sigma (eigen_operators.h), so the count in the interval is known;
// when the pass holds fewer, the missed ones are located between the values
// it found by counting at the midpoints, and named by their place in the
// spectrum (mode 1 the lowest). Passes of WHICH SM and BE (values from both
// ends, not contiguous) and operators that cannot count are not checked.
#include <string>
#include <vector>

#include "solvers/modal/eigen_operators.h"
#include "solvers/modal/eigen_stage.h"

namespace morvis::solvers::modal {

/// Natural frequencies the counts say exist and no pass found.
struct MissedModes {
  int pass = 0;         ///< 1-based
  double lower = 0;     ///< they lie in this interval of eigenvalues
  double upper = 0;
  int first = 0;        ///< their places in the spectrum, mode 1 the lowest
  int last = 0;
  int count = 0;
};

/// Checks every pass of `outcome` that has an interval (EigenPass::lower <
/// EigenPass::upper), factorising K - sigma M at the bounds and midpoints it
/// needs a count for (the operators' factor changes). `scale`: the
/// operators' eigenvalue scale.
std::vector<MissedModes> FindMissedModes(const EigenStageOutcome& outcome, ShiftInvertOperators& operators,
                                         double scale);

/// "Pass 2 missed 1 natural frequency between 1.23456E+04 and 1.24000E+04
/// rad/s: mode 7 (counted from the lowest) is not in the results."
std::string DescribeMissedModes(const MissedModes& missed, double c1, double c2);

}  // namespace morvis::solvers::modal
