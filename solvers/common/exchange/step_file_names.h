#pragma once
// The step files of the harmonic and transient runs are named by their
// running number in eight digits, the first being 1: "00000012.EG" is the
// twelfth written frequency of a harmonic run, "00000001.TM" the first
// written step of a transient one. morvis lists them by these names, and
// the harmonic post-processor reads the chosen one.
#include <string>

namespace morvis::solvers {

/// "00000012.EG" for step 12.
std::string HarmonicStepFileName(int step);
/// "00000001.TM" for step 1.
std::string TransientStepFileName(int NFILE);

}  // namespace morvis::solvers
