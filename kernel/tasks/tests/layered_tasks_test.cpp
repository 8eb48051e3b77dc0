// Whether a task type's solver takes a layered task: by the number of
// dimensions its plug-in reports, the plug-in asked whether it is the
// current one or not, and never loaded from outside "solvers".
#include "kernel/tasks/layered_tasks.h"

#include <gtest/gtest.h>

#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

TEST(LayeredTasks, APlaneSolverIsSaidNotToTakeLayersAndOthersAreLeftAlone) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  env.InstallTestPlugin("full", "plane.slv");       // GETDIMNUM 2
  env.InstallTestPlugin("layered", "prism.slv");    // GETDIMNUM 3
  env.InstallTestPlugin("bare", "silent.slv");      // no GETDIMNUM
  env.InstallTestPlugin("full", "../outside.slv");  // beside the program, not in "solvers"
  env.WriteTaskFile(
      "[PLANE]\r\nSolver=plane.slv\r\n[PRISM]\r\nSolver=prism.slv\r\n[SILENT]\r\nSolver=silent.slv\r\n"
      "[NONE]\r\nSolver=\r\n[MISSING]\r\nSolver=gone.slv\r\n[OUTSIDE]\r\nSolver=../outside.slv\r\n");
  const struct {
    const char* task;
    std::string text;
  } cases[] = {
      {"PLANE", "Решатель задачи PLANE (plane.slv) решает только двумерную (не слоистую) задачу"},
      {"PRISM", ""},
      {"SILENT", ""},
      {"NONE", ""},
      {"MISSING", ""},
      {"OUTSIDE", ""},
  };
  for (const bool loaded : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.task) + (loaded ? ", its plug-in current" : ", another plug-in current"));
      if (loaded) LoadSolverForTask(c.task);
      EXPECT_EQ(LayersNotSolvedText(c.task), c.text);
    }
    if (!loaded) {
      EXPECT_EQ(CurrentSolverPlugin(), nullptr);  // asking loaded nothing for good
    }
  }
  UnloadSolverPlugin();
}

}  // namespace
}  // namespace morvis
