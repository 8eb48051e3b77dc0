#include "solvers/common/exchange/run_parameters.h"

#include <algorithm>
#include <string>

namespace morvis::solvers {
namespace {

// TaskType, Scheme, OMEGA and OMEGA again.
constexpr int kRunParameterLines = 4;

}  // namespace

RunParameters ReadRunParameters(RecordReader& in) {
  const long long task_type = in.ReadInteger();
  const long long scheme = in.ReadInteger();
  if (task_type < -1'000'000 || task_type > 1'000'000) in.Fail("TaskType " + std::to_string(task_type) + " is not valid");
  RunParameters p;
  p.TaskType = static_cast<int>(task_type);
  // Clamped, not refused: 5000000 is kept as 1000000, so the cast cannot overflow.
  p.Scheme = static_cast<int>(std::max(-1'000'000LL, std::min(scheme, 1'000'000LL)));
  return p;
}

void ExpectRunParametersEnd(RecordReader& in) {
  static const FortranFormat kFrequency("(E21.14)");
  const int mark = in.wide() ? 1 : 0;
  while (in.line_number() - mark < kRunParameterLines && in.RecordsLeft() > 0) in.ReadReals(kFrequency, 1);
  in.ExpectEnd("run parameters");
}

}  // namespace morvis::solvers
