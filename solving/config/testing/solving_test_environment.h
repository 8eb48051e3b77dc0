#pragma once
// The task test environment (a program folder of its own, see
// task_test_environment.h) with the solver parameters as a fresh start has
// them, before and after the test.
#include "kernel/tasks/testing/task_test_environment.h"

namespace morvis::testing {

class SolvingTestEnvironment : public TaskTestEnvironment {
 public:
  SolvingTestEnvironment();
  ~SolvingTestEnvironment();
};

}  // namespace morvis::testing
