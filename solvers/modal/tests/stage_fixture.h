#pragma once
// Settings and a captured console for running the eigen stage in the tests.
#include <sstream>
#include <string>

#include "solvers/modal/eigen_stage.h"

namespace morvis::solvers::modal::testing {

/// One pass at shift frequency `shear` for `nev` values of WHICH = LM, at
/// machine-precision tolerance, eigenvectors wanted.
inline EigenStageSettings SinglePass(double shear, int nev) {
  EigenStageSettings s;
  s.parameters.EigenTaskType = 0;
  s.parameters.MaxIterNum = 300;
  s.parameters.Nev = 0.0;
  s.parameters.Shear = shear;
  s.parameters.EigenNum = nev;
  s.parameters.NeedVector = 1;
  s.parameters.EigenScheme = 3;
  return s;
}

/// Band mode over the frequencies w1..w2 with `nev` values per pass.
inline EigenStageSettings Band(double w1, double w2, int nev) {
  EigenStageSettings s = SinglePass(0.0, nev);
  s.parameters.EigenTaskType = 1;
  s.parameters.W1 = w1;
  s.parameters.W2 = w2;
  return s;
}

/// All eigenvalues the stage kept, pass after pass.
inline std::vector<double> KeptEigenvalues(const EigenStageOutcome& outcome) {
  std::vector<double> all;
  for (const EigenPass& pass : outcome.passes) all.insert(all.end(), pass.eigenvalues.begin(), pass.eigenvalues.end());
  return all;
}

}  // namespace morvis::solvers::modal::testing
