// The program as a process of its own, ended by SIGTERM (log-off, shut-down,
// a service manager): it ends within two seconds whatever it is doing, asks
// nothing, leaves no child process behind and keeps the unsaved project as
// the newest undo snapshot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process that has ended, or is only a zombie left for its reaper.
bool Gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return paren == std::string::npos || stat.compare(paren + 2, 1, "Z") == 0;
}

class TerminationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path programs = MORVIS_PROGRAM_DIR;
    const fs::path app = environment.app_dir();
    environment.InstallShippedTasks();
    fs::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, environment.solvers() / "triangle.ini");
    fs::copy_file(programs / "Materials.mb", app / "Materials.mb", fs::copy_options::overwrite_existing);
    fs::create_symlink(programs / "tri_main", app / "tri_main");
    // A solver that never finishes by itself and says who it is.
    const fs::path solver = app / "piezoaxi";
    std::ofstream(solver) << "#!/bin/sh\necho $$ > '" << (app / "solver.pid").string() << "'\nexec sleep 60\n";
    fs::permissions(solver, fs::perms::owner_all);
  }

  // Starts morvis on `file` with its own program folder and settings.
  void Start(const std::string& file) {
    const fs::path app = environment.app_dir();
    const std::string log = (app / "morvis.log").string();
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("MORVIS_APP_DIR", app.c_str(), 1);
      ::setenv("MORVIS_SETTINGS", (app / "settings.ini").c_str(), 1);
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
      if (std::freopen(log.c_str(), "w", stdout) == nullptr) ::_exit(126);
      const std::string program = MORVIS_PROGRAM_DIR "/morvis";
      ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  // Waits up to `limit` for `ready`; false when it did not come.
  static bool WaitFor(const std::function<bool()>& ready, std::chrono::seconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (!ready()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // SIGTERM; the time until the process ended, its exit status.
  std::chrono::milliseconds Terminate(int& status) {
    const Clock::time_point sent = Clock::now();
    ::kill(pid, SIGTERM);
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() - sent < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  }

  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  bool Snapshotted() const {
    const fs::path folder = environment.app_dir() / "AutoSave";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (ReadFile(entry.path()).find("Shape Description") != std::string::npos) return true;
    return false;
  }

  morvis::testing::SolvingTestEnvironment environment;
  pid_t pid = -1;
};

constexpr const char* kModel =
    "SSOL,STATSYMM\nUNITS,MM\nKP,0,0\nKP,10,0\nKP,10,2\nKP,0,2\nLINEKP,1,2\nLINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\n"
    "ADDAREA,5,1,MATERIAL=PZT-4\n";

TEST_F(TerminationTest, ASolveIsStoppedItsSolverKilledAndTheProjectKept) {
  const fs::path file = environment.app_dir() / "solve.inp";
  std::ofstream(file) << kModel << "MESH\nSOLVE,false\n";
  Start(file.string());
  const fs::path pid_file = environment.app_dir() / "solver.pid";
  ASSERT_TRUE(WaitFor([&] { return !ReadFile(pid_file).empty(); }, std::chrono::seconds(60)))
      << ReadFile(environment.app_dir() / "morvis.log");
  const pid_t solver = std::atoi(ReadFile(pid_file).c_str());
  ASSERT_GT(solver, 0);

  int status = 0;
  EXPECT_LT(Terminate(status), std::chrono::milliseconds(2000));
  EXPECT_TRUE(WaitFor([&] { return Gone(solver); }, std::chrono::seconds(1))) << "the solver outlived morvis";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_TRUE(Snapshotted()) << ReadFile(environment.app_dir() / "morvis.log");
  EXPECT_NE(ReadFile(environment.app_dir() / "morvis.log").find("Проект сохранён для восстановления"),
            std::string::npos);
}

TEST_F(TerminationTest, TheSaveQuestionDoesNotHoldTheProgram) {
  const fs::path file = environment.app_dir() / "draw.inp";
  // Saved, then changed again: the file's end is seen from outside (a command
  // line is upper-cased, its file name too).
  const fs::path saved = environment.app_dir() / "DRAWN.SDO";
  std::ofstream(file) << kModel << "SAVEFILE," << saved.string() << "\nKP,5,5\n";
  Start(file.string());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(saved); }, std::chrono::seconds(60)))
      << ReadFile(environment.app_dir() / "morvis.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // SIGHUP closes the main window, which asks whether to save the drawing.
  ::kill(pid, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = 0;
  EXPECT_LT(Terminate(status), std::chrono::milliseconds(2000));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(Snapshotted());
}

}  // namespace
}  // namespace morvis
