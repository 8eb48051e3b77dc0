/*
 * Runs Morvis_Solver_DLL against small test plug-ins that differ in which functions they export
 * and how those behave. Each test sets up the environment and the recording services before it
 * makes the wrapper, because loading alone can already show a message box. The plug-in's answers
 * come back as return values and output strings. A file that does not load and an exception inside
 * an option or mesh call show up as recorded messages, while a missing export gives a default and
 * no box.
 */
#include "kernel/tasks/solver_plugin.h"

#include <gtest/gtest.h>

#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

TEST(Morvis_Solver_DLL, ReadsWhatAFullPluginSaysOfItself) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  Morvis_Solver_DLL plugin(env.InstallTestPlugin("full", "full.slv"));
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_TRUE(plugin.IsValid());
  EXPECT_TRUE(plugin.IsSolver());
  EXPECT_TRUE(plugin.IsMeshGenerator());
  EXPECT_EQ(plugin.GetTaskType(), 4);
  EXPECT_EQ(plugin.GetDimNum(), 2);
  EXPECT_EQ(plugin.GetVerMajor(), 3);
  EXPECT_EQ(plugin.GetVerMinor(), 7);
  EXPECT_EQ(plugin.GetDescription(), "Тестовый решатель");
  EXPECT_TRUE(services.messages.empty());
}

TEST(Morvis_Solver_DLL, ValidityAndDefaultsOfMissingExports) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  // Everything but the two identity exports: not a task plug-in.
  Morvis_Solver_DLL no_identity(env.InstallTestPlugin("no_identity", "a.slv"));
  // Loading and validity are separate: the library opens, yet it does not count as a task plug-in.
  EXPECT_TRUE(no_identity.IsLoaded());
  EXPECT_FALSE(no_identity.IsValid());

  // Only ISSOLVER, answering false: valid, not a solver, every default.
  Morvis_Solver_DLL bare(env.InstallTestPlugin("bare", "b.slv"));
  EXPECT_TRUE(bare.IsValid());
  EXPECT_FALSE(bare.IsSolver());
  EXPECT_FALSE(bare.IsMeshGenerator());
  EXPECT_EQ(bare.GetTaskType(), kTaskKindNone);
  // The fallbacks differ: an unknown number of dimensions is -1, an unknown version is 0.
  EXPECT_EQ(bare.GetDimNum(), -1);
  EXPECT_EQ(bare.GetVerMajor(), 0);
  EXPECT_EQ(bare.GetVerMinor(), 0);
  EXPECT_EQ(bare.GetDescription(), "");
  // Starting from "old" shows that a failed GetOpts clears the caller's string and does not leave
  // stale text in it.
  std::string text = "old", message;
  EXPECT_FALSE(bare.GetOpts(text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(bare.GetOptionString(text));
  // The refusal is told through the output string alone; no message box appears, as the last check
  // of this test confirms.
  EXPECT_FALSE(bare.SetOpts("A=1", message));
  EXPECT_EQ(message, "У библиотеки нет функции установки параметров");
  EXPECT_FALSE(bare.BuildMesh2D(&text));
  bare.About();  // missing window exports do nothing
  bare.SetConfiguration();
  bare.SetOptions();
  EXPECT_TRUE(services.messages.empty());
}

TEST(Morvis_Solver_DLL, AFileThatCannotBeLoaded) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto path = env.solvers() / "junk.slv";
  // The task file is written just to have a plain file to copy under a plug-in's name.
  env.WriteTaskFile("");
  std::filesystem::copy_file(env.app_dir() / "morvis_tasks.ini", path);  // not a shared object
  Morvis_Solver_DLL plugin(path);
  // A failed load does not throw out of the constructor; the object stays usable and answers
  // false.
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_FALSE(plugin.IsValid());
  // ASSERT stops here when no message came, before messages[0] is read.
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Не могу загрузить библиотеку (" + path.string() + ")");
  EXPECT_EQ(services.messages[0].caption, "MORVIS DLL Manager");
}

TEST(Morvis_Solver_DLL, OptionTextsPassBothWays) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  Morvis_Solver_DLL plugin(env.InstallTestPlugin("full", "full.slv"));
  std::string text, message;
  EXPECT_TRUE(plugin.GetOpts(text));
  EXPECT_EQ(text, "A=1\r\nB=2");
  EXPECT_TRUE(plugin.GetOptionString(text));  // longer than the first buffer
  // The answer has 2 + 10000 + 3 = 10005 characters; the closing "end" shows that nothing was cut
  // off.
  EXPECT_EQ(text, "\r\n" + std::string(10000, 'x') + "end");
  EXPECT_TRUE(plugin.SetOpts("GOOD=1", message));
  EXPECT_EQ(message, "");
  // A text in message does not mean failure: a hint comes with true, a refusal with false, so
  // callers must go by the return value.
  EXPECT_TRUE(plugin.SetOpts("HINT=1", message));
  EXPECT_EQ(message, "принято с замечанием");
  EXPECT_FALSE(plugin.SetOpts("BAD", message));
  EXPECT_EQ(message, "не принято: BAD");
  int document = 0;
  EXPECT_TRUE(plugin.BuildMesh2D(&document));
}

TEST(Morvis_Solver_DLL, ExceptionsInsideThePlugin) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  Morvis_Solver_DLL plugin(env.InstallTestPlugin("throwing", "t.slv"));
  // GETTASKTYPE throws: not valid; what was read before stays, the rest is default.
  EXPECT_FALSE(plugin.IsValid());
  // This depends on the order of reading: ISSOLVER is asked before GETTASKTYPE throws, GETDIMNUM
  // after it, so the dimension count stays at -1.
  EXPECT_TRUE(plugin.IsSolver());
  EXPECT_EQ(plugin.GetDimNum(), -1);

  std::string text = "old", message;
  EXPECT_FALSE(plugin.GetOpts(text));  // a failed call is no success
  EXPECT_EQ(text, "");
  EXPECT_FALSE(plugin.GetOptionString(text));
  EXPECT_FALSE(plugin.SetOpts("A=1", message));
  EXPECT_FALSE(plugin.BuildMesh2D(nullptr));
  // Each of the four calls above leaves one message, in the order of the calls, and BuildMesh2D
  // has its own wording and caption. The exception met while the plug-in was being read adds none.
  EXPECT_EQ(services.MessageTexts(),
            (std::vector<std::string>{"У подключённой библиотеки нет функции решателя",
                                      "У подключённой библиотеки нет функции решателя",
                                      "У подключённой библиотеки нет функции решателя",
                                      "У подключённой библиотеки нет функции триангулятора"}));
  EXPECT_EQ(services.messages[0].caption, "MORVIS solver");
  EXPECT_EQ(services.messages[3].caption, "MORVIS triangulator");
  EXPECT_TRUE(plugin.IsLoaded());  // the plug-in stays loaded
}

}  // namespace
}  // namespace morvis
