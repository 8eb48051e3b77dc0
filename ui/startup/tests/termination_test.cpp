// The program as a process of its own, ended by SIGTERM (log-off, shut-down,
// a service manager): it ends within two seconds whatever it is doing (and
// a large project's snapshot has the time it needs), asks nothing, leaves
// no child process behind and keeps the unsaved project as the newest undo
// snapshot; a snapshot that cannot be written is logged with its reason and
// the exit status says so.
#include <gtest/gtest.h>
#include <locale.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/global/warnings.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/startup/termination_watch.h"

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

// The system's words for `error` as the program started here says them: it
// takes its locale from the environment this test inherits.
std::string SystemWordsOfTheEnvironment(int error) {
  const locale_t environment = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (environment == static_cast<locale_t>(nullptr)) return std::strerror(error);
  std::string words = ::strerror_l(error, environment);
  ::freelocale(environment);
  return words;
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

  // Starts morvis on `file` with its own program folder and settings; no
  // file it writes may grow past `file_size_limit` bytes (a full disk).
  void Start(const std::string& file, rlim_t file_size_limit = RLIM_INFINITY) {
    const fs::path app = environment.app_dir();
    const std::string log = (app / "morvis.log").string();
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("MORVIS_APP_DIR", app.c_str(), 1);
      ::setenv("MORVIS_SETTINGS", (app / "settings.ini").c_str(), 1);
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
      const rlimit limit{file_size_limit, file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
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

  // Waits until the program has used no processor time for half a second
  // (its drawing done), up to `limit`.
  bool WaitForIdle(std::chrono::seconds limit) const {
    auto cpu_ticks = [this] {
      const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
      std::istringstream fields(stat.substr(stat.rfind(')') + 2));
      std::string field;
      long long user = 0, system = 0;
      for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::atoll(field.c_str());
        if (i == 15) system = std::atoll(field.c_str());
      }
      return user + system;
    };
    long long before = -1;
    return WaitFor(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          const long long now = cpu_ticks();
          const bool idle = now == before;
          before = now;
          return idle;
        },
        limit);
  }

  // SIGTERM; the time until the process ended, its exit status.
  std::chrono::milliseconds Terminate(int& status, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const Clock::time_point sent = Clock::now();
    ::kill(pid, SIGTERM);
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() - sent < limit)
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

  // The undo snapshots written, with every other file in AutoSave.
  std::vector<fs::path> AutoSaveFiles() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(environment.app_dir() / "AutoSave", error))
      files.push_back(entry.path());
    return files;
  }
  bool Snapshotted() const {
    for (const fs::path& file : AutoSaveFiles())
      if (ReadFile(file).find("Shape Description") != std::string::npos) return true;
    return false;
  }
  std::string Log() const { return ReadFile(environment.app_dir() / "morvis.log"); }
  std::string WarningsLog() const { return ReadFile(environment.app_dir() / kWarningsLogName); }

  // A command file that draws with `drawing`, then says it is ready by
  // writing READY.XML (outside the project: the drawing stays unsaved).
  fs::path ReadyFile() const { return environment.app_dir() / "READY.XML"; }
  std::string DrawingFile(const std::string& drawing) const {
    const fs::path file = environment.app_dir() / "drawing.inp";
    std::ofstream(file) << drawing << "DEF,READY,1\nXMLSAVE," << ReadyFile().string() << ",READY\n";
    return file.string();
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

// A closed polygon of `segments` segments as a project file (CIRCLE would
// draw the same, but takes its time looking for each new point's neighbours).
void WritePolygonProject(const fs::path& file, int segments) {
  morvis::testing::ScopedRecordingServices services;
  Object_2D document;
  document.TaskType = "STATPLANE";  // a task the program knows: no question on loading
  const long double step = 6.283185307179586477L / segments;
  const int first = document.Vertices.AddVertex(10, 0, 0);
  int previous = first;
  for (int i = 1; i < segments; ++i) {
    const int next = document.Vertices.AddVertex(10 * std::cos(i * step), 10 * std::sin(i * step), 0);
    document.Edges.AddEdge(previous, next);
    previous = next;
  }
  document.Edges.AddEdge(previous, first);
  ASSERT_TRUE(SaveSdoFile50(document, file.string()));
}

// A snapshot that takes longer than the first second is written whole
// before the program ends, and ends it as terminated. 20 000 segments (the
// snapshot alone takes about a second in a plain build); the 100 000 of a
// large drawing take minutes in a sanitized build, so they are run by hand:
// MORVIS_TERMINATION_SEGMENTS=100000.
TEST_F(TerminationTest, ALargeUnsavedProjectIsKeptWhole) {
  const char* given = std::getenv("MORVIS_TERMINATION_SEGMENTS");
  const int segments = given != nullptr ? std::atoi(given) : 20000;
  ASSERT_GE(segments, 3);
  const fs::path drawn = environment.app_dir() / "POLYGON.SDO";
  WritePolygonProject(drawn, segments);
  Start(DrawingFile("LOADFILE," + drawn.string() + "\nKP,20,20\n"));
  // Loading and drawing take their time too (minutes for 100 000 segments
  // in a sanitized build on a busy machine).
  const auto loading = std::chrono::seconds(60 + segments / 100);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(ReadyFile()); }, loading)) << Log();
  ASSERT_TRUE(WaitForIdle(loading));

  int status = 0;
  // Longer than the program's own deadlines, which end it by themselves.
  const size_t objects = 2 * static_cast<size_t>(segments) + 1;
  Terminate(status, std::chrono::duration_cast<std::chrono::seconds>(UnwindDeadline(objects) +
                                                                      SnapshotDeadline(objects)) +
                        std::chrono::seconds(30));
  ASSERT_TRUE(WIFEXITED(status)) << Log();
  EXPECT_EQ(WEXITSTATUS(status), kExitTerminated) << Log() << WarningsLog();
  const std::vector<fs::path> files = AutoSaveFiles();
  ASSERT_EQ(files.size(), 1u) << Log();  // the snapshot, and nothing left beside it
  EXPECT_EQ(files[0].extension(), ".sdo");
  // Whole: the key point added after the polygon, and the file's last section.
  const std::string snapshot = ReadFile(files[0]);
  EXPECT_NE(snapshot.find("\n" + std::to_string(segments + 1) + "  2.00000000000000E+0001  2.00000000000000E+0001"),
            std::string::npos);
  EXPECT_NE(snapshot.find("\n$Units\r\n"), std::string::npos);
  EXPECT_NE(Log().find("Проект сохранён для восстановления: " + files[0].string()), std::string::npos) << Log();
}

// AutoSave that cannot take the snapshot: the warnings log says why, and
// the exit status says the unsaved changes were not kept.
TEST_F(TerminationTest, ASnapshotThatCannotBeWrittenIsReportedWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& autosave)> prepare;
    rlim_t file_size_limit;
    int error;  // the system's error, said in the words of the program's locale
  };
  const Case cases[] = {
      {"a file in the place of AutoSave", [](const fs::path& autosave) { std::ofstream(autosave) << "x"; },
       RLIM_INFINITY, ENOTDIR},
      // As a full disk: the snapshot (2000 segments) is larger than the limit.
      {"a file size limit", [](const fs::path&) {}, 256 * 1024, EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path autosave = environment.app_dir() / "AutoSave";
    fs::remove_all(autosave);
    fs::remove(environment.app_dir() / kWarningsLogName);
    fs::remove(ReadyFile());
    c.prepare(autosave);
    Start(DrawingFile("CIRCLE,PLANE,0,0,10,10,STEPS=2000\n"), c.file_size_limit);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ReadyFile()); }, std::chrono::seconds(60))) << Log();

    int status = 0;
    EXPECT_LT(Terminate(status), std::chrono::milliseconds(5000));
    ASSERT_TRUE(WIFEXITED(status)) << Log();
    EXPECT_EQ(WEXITSTATUS(status), kExitWorkNotKept) << Log();
    const std::string warnings = WarningsLog();
    EXPECT_NE(warnings.find("не сохранены для восстановления"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(SystemWordsOfTheEnvironment(c.error)), std::string::npos) << warnings;
    EXPECT_FALSE(Snapshotted());
  }
}

}  // namespace
}  // namespace morvis
