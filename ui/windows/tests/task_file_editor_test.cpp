// The task manager's work without its window: task types added, bound and
// deleted in morvis_tasks.ini, the names a new task type may have, and the
// plug-ins of the "solvers" folder as the grid lists them.
#include "ui/windows/taskmanager/task_file_editor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "kernel/tasks/current_plugin.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

// Tests the task manager's file work on real files in a temporary environment. The editor adds,
// binds and deletes sections of the task file, and the tests check it both through its own lookups
// and by reading the file's bytes. Free functions for task names, plug-in dates and the plug-in
// list are tested separately. This starting text has a comment line and explicit line ends, so
// that a change to what should stay untouched can be seen.
constexpr char kTaskFile[] =
    "; task types of this test\r\n"
    "[STATPLANE]\r\nTriangulator=triangle.slv\r\nSolver=piezoplane.slv\r\nPostprocessor=fieldplane4.exe\r\n"
    "SolverEXE=piezoplane\r\n";

class TaskFileEditorTest : public ::testing::Test {
 protected:
  // The file is written after the editor member has been built, so these tests also rely on the
  // editor reading it when asked, not on construction.
  TaskFileEditorTest() { environment.WriteTaskFile(kTaskFile); }
  std::string TaskFileText() const {
    // Binary mode keeps each "\r\n" as it is in the file; text mode on Windows would drop the
    // "\r".
    std::ifstream in(environment.app_dir() / "morvis_tasks.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing::SolvingTestEnvironment environment;
  TaskFileEditor tasks{environment.app_dir() / "morvis_tasks.ini"};
};

TEST_F(TaskFileEditorTest, ATaskTypeIsAddedBoundAndDeletedInTheFile) {
  ASSERT_EQ(tasks.Add("MYTASK"), TaskFileEditor::AddResult::kAdded);
  EXPECT_EQ(tasks.TaskTypes(), (std::vector<std::string>{"STATPLANE", "MYTASK"}));
  EXPECT_NE(TaskFileText().find("[MYTASK]\r\nTriangulator=\r\nSolver=\r\nPostprocessor=\r\n"), std::string::npos);

  ASSERT_TRUE(tasks.SetKey("MYTASK", "Solver", "test.slv"));
  ASSERT_TRUE(tasks.SetKey("MYTASK", "Triangulator", "mesh.slv"));
  EXPECT_EQ(tasks.Key("MYTASK", "Solver"), "test.slv");
  // Section and key names are both found regardless of case.
  EXPECT_EQ(tasks.Key("mytask", "TRIANGULATOR"), "mesh.slv");

  ASSERT_TRUE(tasks.Delete("MYTASK"));
  EXPECT_EQ(tasks.TaskTypes(), std::vector<std::string>{"STATPLANE"});
  // The other task type and the file's comment are untouched.
  EXPECT_EQ(tasks.Key("STATPLANE", "SolverEXE"), "piezoplane");
  // Searching backwards from position 0 can only match at the very start, so this means "begins
  // with".
  EXPECT_EQ(TaskFileText().rfind("; task types of this test\r\n", 0), 0u);
}

TEST_F(TaskFileEditorTest, AnExistingNameInAnyCaseIsNotAddedAgain) {
  const std::string before = TaskFileText();
  EXPECT_EQ(tasks.Add("statplane"), TaskFileEditor::AddResult::kExists);
  // The whole text is compared: a refused name must not alter the file at all.
  EXPECT_EQ(TaskFileText(), before);
}

TEST_F(TaskFileEditorTest, AnUnwritableFileIsReportedNotIgnored) {
  std::filesystem::remove(environment.app_dir() / "morvis_tasks.ini");
  // A directory in the file's place makes reading and writing fail without depending on access
  // rights.
  std::filesystem::create_directory(environment.app_dir() / "morvis_tasks.ini");
  EXPECT_EQ(tasks.Add("X"), TaskFileEditor::AddResult::kFailed);
  EXPECT_FALSE(tasks.SetKey("X", "Solver", "a.slv"));
  EXPECT_FALSE(tasks.Delete("STATPLANE"));
}

TEST(TaskNames, NamesThatWouldBreakTheTaskFileOrTheSettingsAreRefused) {
  for (const char* good : {"MYTASK", "Задача 1", "A-B_C.2"}) EXPECT_EQ(TaskNameProblem(good), "") << good;
  // Brackets and "=" are part of the task file's syntax, and a backslash separates the levels of a
  // settings key.
  for (const char* bad : {"", "   ", "A]B", "[A", "A\\B", "A=B", "A\tB", "A\nB"})
    EXPECT_NE(TaskNameProblem(bad), "") << bad;
}

TEST(PluginDates, DayMonthYearHourMinuteWithoutLeadingZeros) {
  testing::SolvingTestEnvironment environment;
  const auto file = environment.solvers() / "dated.slv";
  std::ofstream(file) << "x";
  std::tm local{};
  local.tm_year = 2004 - 1900;
  // Months count from 0 in std::tm, so 2 is March and the expected text has a 3.
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  // A negative value lets mktime work out whether summer time applied on that date.
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
  EXPECT_EQ(PluginFileDate(file), "5/3/2004 14:7");
}

TEST(PluginRows, OnlyTaskPlugInsAreListedWithWhatTheySay) {
  testing::SolvingTestEnvironment environment;
  environment.InstallTestPlugin("full", "b_full.slv");
  environment.InstallTestPlugin("bare", "a_bare.SLV");
  environment.InstallTestPlugin("no_identity", "c_none.slv");  // neither solver nor mesher
  std::ofstream(environment.solvers() / "notes.txt") << "not a plug-in";
  const std::vector<PluginRow> rows = ListPluginFiles(environment.solvers());
  // The text file and the plug-in without an identity are left out. The "bare" one is listed with
  // both flags false, so the flags do not decide it.
  ASSERT_EQ(rows.size(), 2u);
  // Sorted by name, not by order of installation, and the extension is matched in upper case too.
  EXPECT_EQ(rows[0].file, "a_bare.SLV");
  EXPECT_EQ(rows[0].version, "0.0");
  EXPECT_FALSE(rows[0].solver);
  EXPECT_FALSE(rows[0].mesher);
  EXPECT_EQ(rows[1].file, "b_full.slv");
  EXPECT_EQ(rows[1].description, "Тестовый решатель");
  EXPECT_EQ(rows[1].version, "3.7");
  EXPECT_TRUE(rows[1].solver);
  EXPECT_TRUE(rows[1].mesher);
  EXPECT_EQ(CurrentSolverPlugin(), nullptr) << "listing leaves no plug-in current";
}

}  // namespace
}  // namespace morvis
