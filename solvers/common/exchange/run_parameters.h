#pragma once
// DATA1.TXT, which every envelope solver reads: the task type (TaskType; 2
// asks plane stress of the plane solvers), the envelope room factor (Scheme;
// the envelopes here grow as they need, so it is read and kept, not used for
// sizing), then the circular frequency twice (OMEGA, which only the static
// solvers take, from line 3).
#include "solvers/common/exchange/record_file.h"

namespace morvis::solvers {

struct RunParameters {
  int TaskType = 1;
  int Scheme = 1;
};

/// Reads lines 1 and 2 of `in` (DATA1.TXT, "(I5)" each); the reader is left
/// at line 3 for the solvers that read further.
RunParameters ReadRunParameters(RecordReader& in);

/// The rest of DATA1.TXT after the lines a solver takes: the frequency lines
/// up to line 4, one real each (either may be missing at the end of the
/// file: a solver that does not take them does not need them), then nothing.
void ExpectRunParametersEnd(RecordReader& in);

}  // namespace morvis::solvers
