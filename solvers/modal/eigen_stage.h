#pragma once
// `EIGDRV`, the eigen stage of the natural-frequency solver: one pass of the
// shift-invert Lanczos iteration at one shift, or in band mode as many passes
// as it takes to walk through the band W1..W2 (band_walk.h).
//
// Data: the parameters of DATA19.TXT (eigen_parameters.h), the scale factors
// c1 and c2 of the model stage (an eigenvalue lambda is the frequency
// sqrt(|lambda / c2 * c1|), a frequency w the shift w^2 c2 / c1), and the
// operators of the pencil (eigen_operators.h). Frequencies are circular
// frequencies in rad/s for a model in SI units, like W1, W2 and Shear.
//
// Each pass factorises the shifted system at its shift (in band mode the
// pass's lower boundary, band_walk.h). In band mode every pass after the
// first keeps the modes found before it out of its operator
// (locked_modes.h). A shift that sits on
// an eigenvalue (the factorisation fails) is moved off it by one eigenvalue
// resolution, downwards first. Messages and the summary of each pass go to
// `console` (eigen_console.h); the results are returned, pass by pass, for
// the caller to write (eigen_files.h).
//
// The stage fails, and says why, on parameters it cannot use, on a model with
// too few free mechanical equations, on a shifted system that cannot be
// factorised, on a zero pivot in a solve, and on an error of dsaupd or
// dseupd. The passes completed before the failure are still returned.
#include <ostream>
#include <string>
#include <vector>

#include "solvers/modal/eigen_operators.h"
#include "solvers/modal/eigen_parameters.h"

namespace morvis::solvers::modal {

/// The number of Lanczos vectors of every pass.
inline constexpr int kLanczosVectors = 10;
/// The largest EigenNum the eigen stage of old accepted.
inline constexpr int kMaxEigenNum = 10;

struct EigenStageSettings {
  EigenParameters parameters;
  double c1 = 1.0;
  double c2 = 1.0;
  int ncv = kLanczosVectors;
};

/// The results of one pass that reached dseupd.
struct EigenPass {
  double shift = 0;                  ///< where the shifted system was factorised
  /// The eigenvalues the pass answers for, [lower, upper) (mode_completeness.h);
  /// lower == upper: not checked.
  double lower = 0;
  double upper = 0;
  int below_lower = -1;              ///< eigenvalues below `lower` when known, else -1
  int below_upper = -1;
  std::vector<double> eigenvalues;   ///< the values the pass keeps, ascending
  std::vector<double> frequencies;   ///< sqrt(|lambda / c2 * c1|), same order
  std::vector<double> vectors;       ///< N entries per value; empty without NeedVector
};

struct EigenStageOutcome {
  std::vector<EigenPass> passes;  ///< in order; a failed pass adds none
  int passes_begun = 0;           ///< passes started, a failed last one included
  bool failed = false;
  std::string failure;            ///< why the stage failed, one line
  /// Natural frequencies the inertia counts and no pass found, one sentence
  /// each (also printed on the console); empty when none are missing.
  std::vector<std::string> missed;
};

/// sqrt(|lambda / c2 * c1|).
double FrequencyOf(double lambda, double c1, double c2);

/// The shift of a frequency w: w^2 c2 / c1.
double ShiftOf(double w, double c1, double c2);

EigenStageOutcome EIGDRV(const EigenStageSettings& settings, ShiftInvertOperators& operators,
                         std::ostream& console);

}  // namespace morvis::solvers::modal
