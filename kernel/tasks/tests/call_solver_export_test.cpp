/*
 * Checks calling a plug-in routine by file and routine name: the result returned, and the exact
 * message shown for each failure. The environment supplies a real plug-in in a temporary "solvers"
 * folder, and the recording services catch the message boxes so that their text and caption can be
 * compared.
 */
#include "kernel/tasks/call_solver_export.h"

#include <gtest/gtest.h>

#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

// The plug-in is named once by its bare file name and once by its absolute path. It exports only
// the plain POSTPROC, so the second call succeeds only if the leading underscore and the "@0" are
// dropped.
TEST(CallSolverDllExport, RunsTheRoutineOfAPluginInSolvers) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto path = env.InstallTestPlugin("full", "post.slv");
  EXPECT_TRUE(CallSolverDllExport("post.slv", "POSTPROC"));
  EXPECT_TRUE(CallSolverDllExport(path.string(), "_POSTPROC@0"));  // the Windows name of the same routine
  EXPECT_TRUE(services.messages.empty());
}

// The copy outside "solvers" really exists, so its two "not found" cases show that the place is
// refused, by absolute path and by "..", and not that a file is missing.
TEST(CallSolverDllExport, EachFailureIsShownAndGivesFalse) {
  testing::TaskTestEnvironment env;
  const auto path = env.InstallTestPlugin("full", "post.slv");
  std::filesystem::copy_file(path, env.app_dir() / "outside.slv");
  const std::string outside = (env.app_dir() / "outside.slv").string();
  struct Case {
    std::string dll, routine, message, caption;
  } cases[] = {
      {"absent.slv", "POSTPROC", "Файл (absent.slv) не найден", "MORVIS DLL Manager"},
      {outside, "POSTPROC", "Файл (" + outside + ") не найден", "MORVIS DLL Manager"},
      {"../outside.slv", "POSTPROC", "Файл (../outside.slv) не найден", "MORVIS DLL Manager"},
      {"post.slv", "_MISSING@0",
       "Ошибка во время проверки наличия функции (_MISSING@0) в бтблиотеке post.slv", "MORVIS DLL Manager"},
      {"post.slv", "ThrowingRoutine",
       "Ошибка выполнения функции \r\nThrowingRoutine\r\nв модуле (post.slv)\r\nПинайте автора модуля! :)",
       "MORVIS solver"},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each case keeps the count of one message free of earlier failures.
    testing::ScopedRecordingServices services;
    EXPECT_FALSE(CallSolverDllExport(c.dll, c.routine)) << c.dll << " " << c.routine;
    ASSERT_EQ(services.messages.size(), 1u) << c.dll << " " << c.routine;
    EXPECT_EQ(services.messages[0].text, c.message);
    EXPECT_EQ(services.messages[0].caption, c.caption);
  }
}

}  // namespace
}  // namespace morvis
