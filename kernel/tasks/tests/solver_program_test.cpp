/*
 * Checks how a solver program is found in the program folder. FindConsoleProgram turns a command
 * line into the path of an executable there or into nothing, and CheckSolverProgram looks for the
 * program that a task's SolverEXE key names, returning 0, or 2 with a message.
 */
#include "kernel/tasks/solver_program.h"

#include <gtest/gtest.h>

#include "kernel/tasks/testing/task_test_environment.h"

namespace morvis {
namespace {

TEST(FindConsoleProgram, OnlyProgramsInTheProgramFolderByTheirOwnName) {
  testing::TaskTestEnvironment env;
  env.InstallProgram("piezoaxi");
  env.InstallProgram("my solver");
  env.WriteTaskFile("");  // a file that is not executable
  // The first word, or a quoted name with blanks, picks the program; case and ".EXE" do not
  // matter. Anything with a path in it, a folder or a file that cannot be executed is refused.
  struct Case {
    const char* command_line;
    const char* found;  // nullptr: none
  } cases[] = {
      {"piezoaxi", "piezoaxi"},
      {"PIEZOAXI.EXE", "piezoaxi"},
      {"  piezoaxi  ignored arguments", "piezoaxi"},
      {"\"my solver\" x", "my solver"},
      {"piezoplane", nullptr},
      {"", nullptr},
      {"morvis_tasks.ini", nullptr},
      {"solvers", nullptr},
      {"./piezoaxi", nullptr},
      {"/bin/sh", nullptr},
      {"..", nullptr},
  };
  for (const auto& c : cases) {
    const auto found = FindConsoleProgram(c.command_line);
    if (c.found) {
      ASSERT_TRUE(found) << c.command_line;
      EXPECT_EQ(*found, env.app_dir() / c.found);
    } else {
      EXPECT_FALSE(found) << c.command_line;
    }
  }
}

TEST(CheckSolverProgram, ATaskWhoseProgramIsMissingSaysSo) {
  testing::TaskTestEnvironment env;
  env.InstallShippedTasks();
  env.InstallProgram("piezoaxi");
  std::string message;
  EXPECT_EQ(CheckSolverProgram("STATSYMM", message), 0);
  EXPECT_EQ(CheckSolverProgram("HARMSYMM", message), 2);
  EXPECT_EQ(message, "Программа решателя (acouaxi) для задачи (HARMSYMM) не найдена в папке " +
                         env.app_dir().string() + "/");
  // The code is again 2, but here no program is named at all; only the message tells the two
  // apart.
  EXPECT_EQ(CheckSolverProgram("MODALPLANE", message), 2);
  EXPECT_EQ(message, "Для задачи (MODALPLANE) не задана программа решателя (SolverEXE в morvis_tasks.ini)");
}

}  // namespace
}  // namespace morvis
