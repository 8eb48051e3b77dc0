/*
 * Checks which plug-in is current after each kind of load, and whether its library is really in
 * memory. The tests load by path or through a task section, then compare the current plug-in, the
 * recorded messages and the view options. LoadTimeCallsOf looks past the wrapper and asks the
 * dynamic loader itself, so a library that was dropped as current but not freed would still be
 * noticed.
 */
#include "kernel/tasks/current_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kernel/global/view_options.h"
#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

// Whether the library at `path` is in memory, and how often its load-time
// exports ran since it was loaded (-1 when it is not loaded).
int LoadTimeCallsOf(const std::filesystem::path& path) {
  // RTLD_NOLOAD only finds a library that is already loaded, so the probe does not bring in the
  // one it looks for. A handle it does return adds a reference, which the dlclose below must give
  // back, or the library would stay in memory and later checks for -1 would fail.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return -1;
  auto* calls = reinterpret_cast<int32_t (*)()>(::dlsym(handle, "TestLoadTimeCalls"));
  const int result = calls ? calls() : -1;
  ::dlclose(handle);
  return result;
}

// The unchanged pointer shows that the second load kept the same wrapper. The count covers the
// exports: if ISSOLVER ran again in the same loaded copy, it would be 2.
TEST(CurrentSolverPlugin, TheSamePathTwiceKeepsOneLoadedLibrary) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto path = env.InstallTestPlugin("full", "full.slv");
  LoadSolverPlugin(path);
  Morvis_Solver_DLL* first = CurrentSolverPlugin();
  ASSERT_NE(first, nullptr);
  LoadSolverPlugin(path);
  EXPECT_EQ(CurrentSolverPlugin(), first);
  EXPECT_EQ(CurrentSolverPluginName(), path.string());
  EXPECT_EQ(LoadTimeCallsOf(path), 1);
  EXPECT_TRUE(services.messages.empty());
}

// Both files come from the same flavour but are separate copies, so each library has its own
// counter, and a can be gone (-1) while b stands at 1.
TEST(CurrentSolverPlugin, AnotherPathFreesTheFirstLibrary) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto a = env.InstallTestPlugin("full", "a.slv");
  const auto b = env.InstallTestPlugin("full", "b.slv");
  LoadSolverPlugin(a);
  EXPECT_EQ(LoadTimeCallsOf(a), 1);
  LoadSolverPlugin(b);
  EXPECT_EQ(LoadTimeCallsOf(a), -1);
  EXPECT_EQ(LoadTimeCallsOf(b), 1);
  EXPECT_EQ(CurrentSolverPluginName(), b.string());
  UnloadSolverPlugin();
  EXPECT_EQ(CurrentSolverPlugin(), nullptr);
  EXPECT_EQ(CurrentSolverPluginName(), "");
  EXPECT_EQ(LoadTimeCallsOf(b), -1);
}

// A good plug-in is loaded first, so the null pointer shows that a rejected one also displaces its
// predecessor and does not leave it current. The "no_identity" flavour loads properly and lacks
// only the two exports that make a plug-in valid.
TEST(CurrentSolverPlugin, APluginThatIsNotValidNeverStaysCurrent) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  LoadSolverPlugin(env.InstallTestPlugin("full", "good.slv"));
  const auto bad = env.InstallTestPlugin("no_identity", "bad.slv");
  LoadSolverPlugin(bad);
  EXPECT_EQ(CurrentSolverPlugin(), nullptr);
  EXPECT_EQ(CurrentSolverPluginName(), "");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Решатель\n(" + bad.string() + ")\nне корректен!");
  EXPECT_EQ(services.messages[0].caption, "MORVIS solver");
}

TEST(CurrentSolverPlugin, OnlyPluginsInTheSolversFolderAreLoaded) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto inside = env.InstallTestPlugin("full", "full.slv");
  const auto outside = env.app_dir() / "full.slv";
  std::filesystem::copy_file(inside, outside);
  // Three ways to miss the folder: a plain outside path, one that starts in "solvers" but leaves
  // it through "..", and a relative path. The probe confirms that the outside copy was not even
  // loaded for a moment's check and kept.
  for (const std::filesystem::path& path :
       {outside, env.solvers() / ".." / "full.slv", std::filesystem::path("solvers/full.slv")}) {
    LoadSolverPlugin(path);
    EXPECT_EQ(CurrentSolverPlugin(), nullptr) << path;
    EXPECT_EQ(LoadTimeCallsOf(outside), -1);
  }
  // One message for each refused path.
  EXPECT_EQ(services.messages.size(), 3u);

  // The same escape, this time written in the task file, must fail as well.
  env.WriteTaskFile("[T]\nSolver=../full.slv\n");
  LoadSolverForTask("T");
  EXPECT_EQ(CurrentSolverPlugin(), nullptr);
  EXPECT_EQ(LoadTimeCallsOf(outside), -1);
}

TEST(LoadSolverForTask, LoadsTheTasksSolverAndResetsTheResultDisplay) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  env.InstallTestPlugin("full", "full.slv");
  env.InstallTestPlugin("no_identity", "bad.slv");
  env.WriteTaskFile("[GOOD]\nSolver=full.slv\n[BAD]\nSolver=bad.slv\n[NOSOLVER]\nTriangulator=full.slv\n");
  // Each starting value differs from the one expected after the load, so a field that was not
  // reset would show.
  ViewOptions().TaskType = 3;
  ViewOptions().CurrentStep = 5;
  ViewOptions().ResultSlot = 7;
  ViewOptions().DeformZoom = 40;

  // The section is written [GOOD], so this also checks that task names are matched without regard
  // to case.
  LoadSolverForTask("good");
  ASSERT_NE(CurrentSolverPlugin(), nullptr);
  // The kind comes from the plug-in, whose GETTASKTYPE answers 4.
  EXPECT_EQ(ViewOptions().TaskType, 4);
  EXPECT_EQ(ViewOptions().CurrentStep, -1);
  EXPECT_EQ(ViewOptions().ResultSlot, 0);
  EXPECT_EQ(ViewOptions().DeformZoom, 0);
  EXPECT_TRUE(services.messages.empty());

  // A section without "Solver": the message captioned with the task, no
  // plug-in current, the result display as it was.
  ViewOptions().CurrentStep = 5;
  LoadSolverForTask("NOSOLVER");
  EXPECT_EQ(CurrentSolverPlugin(), nullptr);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Неправильная конфигурация решателя");
  EXPECT_EQ(services.messages[0].caption, "NOSOLVER");
  EXPECT_EQ(ViewOptions().TaskType, 4);
  EXPECT_EQ(ViewOptions().CurrentStep, 5);

  // A solver that is not valid: no known task kind.
  LoadSolverForTask("BAD");
  EXPECT_EQ(CurrentSolverPlugin(), nullptr);
  // The kind was still 4 from the first load, and bad.slv itself would answer 4, so 255 shows that
  // a rejected plug-in's answer is not used.
  EXPECT_EQ(ViewOptions().TaskType, kTaskKindNone);
}

// Unlike a missing "Solver", which leaves no plug-in current, a missing "Triangulator" only shows
// its message, and the plug-in loaded for MESHED stays.
TEST(LoadTriangulatorForTask, AMissingKeyKeepsTheCurrentPlugin) {
  testing::TaskTestEnvironment env;
  testing::ScopedRecordingServices services;
  const auto mesher = env.InstallTestPlugin("full", "mesher.slv");
  env.WriteTaskFile("[MESHED]\nTriangulator=mesher.slv\n[PLAIN]\nSolver=mesher.slv\n");
  LoadTriangulatorForTask("MESHED");
  ASSERT_NE(CurrentSolverPlugin(), nullptr);
  EXPECT_EQ(CurrentSolverPluginName(), mesher.string());
  LoadTriangulatorForTask("PLAIN");
  EXPECT_NE(CurrentSolverPlugin(), nullptr);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Неправильная конфигурация триангулятора");
  EXPECT_EQ(services.messages[0].caption, "PLAIN");
}

}  // namespace
}  // namespace morvis
