#pragma once
// The first two lines of DATA1.TXT, which every envelope solver reads: the
// task type (TaskType; 2 asks plane stress of the plane solvers) and the
// envelope room factor (Scheme; the envelopes here grow as they need, so it
// is read and kept, not used for sizing).
#include "solvers/common/exchange/record_file.h"

namespace morvis::solvers {

struct RunParameters {
  int TaskType = 1;
  int Scheme = 1;
};

/// Reads lines 1 and 2 of `in` (DATA1.TXT, "(I5)" each); the reader is left
/// at line 3 for the solvers that read further.
RunParameters ReadRunParameters(RecordReader& in);

}  // namespace morvis::solvers
