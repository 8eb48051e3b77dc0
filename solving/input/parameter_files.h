#pragma once
// The two solver input files that carry only the solver parameters:
// DATA1.TXT (task type, scheme, circular frequency) and DATA19.TXT (the
// eigenvalue solver). Both are written into the current folder, which the
// caller has switched to "solvers". Every line ends with CR LF.
#include <string>

#include "solving/config/solver_parameters.h"

namespace morvis {

/// 2π in extended precision: frequencies in hertz become circular frequencies.
inline constexpr long double kTwoPi = 6.283185307179586477L;

/// DATA1.TXT: TaskType and Scheme as plain integers, then Omega twice in the
/// 21-column real form.
std::string Data1Text(const SolverParametersRecord& p);

/// DATA19.TXT, eleven lines: EigenTaskType, EquNum, MaxEigenNum, MaxIterNum
/// (5 columns each), Nev, Shear·2π (reals), EigenNum, NeedVector as 1 or 0,
/// EigenScheme (5 columns), W1·2π, W2·2π (reals).
/// ExchangeNumberError when a real does not fit the 21 columns.
std::string Data19Text(const SolverParametersRecord& p);

/// Write the files from SolverParameters(), "DATA1.txt" and "DATA19.TXT",
/// replacing a file of the same name in any case. A file that cannot be
/// written throws InternalError for DATA1.TXT and SolverInputFileError("Error
/// writing DATA19.TXT") for DATA19.TXT; a value the 21 columns cannot hold
/// throws SolverInputFileError with a reason naming the file.
void WriteData1();
void WriteData19();

}  // namespace morvis
