/*
 * Checks what is read from the task file morvis_tasks.ini: the yes/no switches of a task, the
 * names of its solver plug-in and program, and the list of task types. The first two tests write
 * small files of their own, and the last one goes through the shipped file row by row. Each test
 * needs its TaskTestEnvironment first, since the functions take no path and find the file in the
 * program folder.
 */
#include "kernel/tasks/task_file.h"

#include <gtest/gtest.h>

#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/testing/task_test_environment.h"

namespace morvis {
namespace {

TEST(TaskFile, IntegerSwitchesAreTrueExactlyForNonZeroIntegers) {
  testing::TaskTestEnvironment env;
  env.WriteTaskFile(
      "[A]\nMultiValue=2\nEGMultiValue=0\nTMMultiValue=abc\nValue_2D=1\n"
      "[B]\nmultivalue=1.0\n");
  EXPECT_TRUE(IsTaskMultiValue("A"));
  EXPECT_FALSE(IsTaskEGMultiValue("A"));
  EXPECT_FALSE(IsTaskTMMultiValue("A"));  // not an integer: the default 0
  EXPECT_TRUE(IsTaskValue2D("a"));
  // "1.0" is not an integer, so the switch falls back to off although the number is not zero.
  EXPECT_FALSE(IsTaskMultiValue("B"));
  EXPECT_FALSE(IsTaskMultiValue("no such task"));
}

TEST(TaskFile, SolverNamesAndAnUnreadableFile) {
  testing::TaskTestEnvironment env;
  env.WriteTaskFile("[T]\nSolver=s.slv\nSolverEXE=prog\n");
  std::string message, solver, program;
  EXPECT_EQ(ReadTaskSolverNames("T", message, solver, program), 0);
  EXPECT_EQ(solver, "s.slv");
  EXPECT_EQ(program, "prog");
  // A task without a section is no error: the code is 0 and the names left from "T" are
  // overwritten with empty ones.
  EXPECT_EQ(ReadTaskSolverNames("U", message, solver, program), 0);
  EXPECT_EQ(solver, "");

  std::filesystem::remove(env.app_dir() / "morvis_tasks.ini");
  // A folder under the file's name makes it unreadable, not missing. ReadTaskSolverNames then
  // returns 2, while TaskTypeNames gives an empty list and does not throw.
  std::filesystem::create_directory(env.app_dir() / "morvis_tasks.ini");
  EXPECT_EQ(ReadTaskSolverNames("T", message, solver, program), 2);
  EXPECT_EQ(message, "Ошибка !");
  EXPECT_TRUE(TaskTypeNames().empty());
}

// The task file we ship: the nine task types in SSOL's order, each bound to
// a plug-in that exists and to the kind of solution its program leaves.
TEST(TaskFile, TheShippedTaskTypes) {
  testing::TaskTestEnvironment env;
  env.InstallShippedTasks();
  // Each row turns on at most one of the three switches. MODALPLANE shares its plug-in with
  // MODALSYMM but has no program, and CYL3D has neither.
  struct Case {
    const char* task;
    const char* solver;
    const char* program;
    bool modes, eg_steps, tm_steps;
  } cases[] = {
      {"STATPLANE", "piezoplane.slv", "piezoplane", false, false, false},
      {"STATSYMM", "piezoaxi.slv", "piezoaxi", false, false, false},
      {"MODALPLANE", "modalaxi.slv", "", true, false, false},
      {"MODALSYMM", "modalaxi.slv", "modalaxi", true, false, false},
      {"HARMPLANE", "harmonic.slv", "acouplane", false, true, false},
      {"HARMSYMM", "harmonic.slv", "acouaxi", false, true, false},
      {"TRANSPLANE", "transient.slv", "tranplane", false, false, true},
      {"TRANSSYMM", "transient.slv", "tranaxi", false, false, true},
      {"CYL3D", "", "", false, false, false},
  };
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(c.task);
  // Whole lists are compared, so a missing, extra or moved task type fails here.
  EXPECT_EQ(TaskTypeNames(), names);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    std::string message, solver, program;
    ASSERT_EQ(ReadTaskSolverNames(c.task, message, solver, program), 0);
    EXPECT_EQ(solver, c.solver);
    EXPECT_EQ(program, c.program);
    // CYL3D names no solver; without this test the path would be the folder itself, and its
    // existence would prove nothing.
    if (!solver.empty()) {
      EXPECT_TRUE(std::filesystem::exists(SolversFolderPath() / solver));
    }
    EXPECT_TRUE(std::filesystem::exists(SolversFolderPath() / ReadTaskKey(c.task, "Triangulator")));
    EXPECT_EQ(IsTaskMultiValue(c.task), c.modes);
    EXPECT_EQ(IsTaskEGMultiValue(c.task), c.eg_steps);
    EXPECT_EQ(IsTaskTMMultiValue(c.task), c.tm_steps);
    EXPECT_FALSE(IsTaskValue2D(c.task));
  }
}

}  // namespace
}  // namespace morvis
