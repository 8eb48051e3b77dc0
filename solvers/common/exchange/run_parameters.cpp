#include "solvers/common/exchange/run_parameters.h"

#include <algorithm>
#include <string>

namespace morvis::solvers {

RunParameters ReadRunParameters(RecordReader& in) {
  const long long task_type = in.ReadInteger();
  const long long scheme = in.ReadInteger();
  if (task_type < -1'000'000 || task_type > 1'000'000) in.Fail("TaskType " + std::to_string(task_type) + " is not valid");
  RunParameters p;
  p.TaskType = static_cast<int>(task_type);
  p.Scheme = static_cast<int>(std::max(-1'000'000LL, std::min(scheme, 1'000'000LL)));
  return p;
}

}  // namespace morvis::solvers
