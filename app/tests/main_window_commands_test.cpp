// SWIN, FITALL, REFRESH and UNITS as command lines, with and without a main
// window behind them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/main_window_commands.h"
#include "app/register_all_commands.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

// Records what the commands asked of the main window.
class FakeMainWindow : public MainWindowCommandTarget {
 public:
  // One entry per call, in call order; comparing the whole list also catches a call too many.
  std::vector<std::string> calls;
  // The answer ShowListWindow gives; the call is recorded whichever it is.
  bool lists_available = true;

  bool ShowListWindow(ListWindowKind kind) override {
    calls.push_back("list " + std::to_string(static_cast<int>(kind)));
    return lists_available;
  }
  void ShowStage(int stage) override { calls.push_back("stage " + std::to_string(stage)); }
  void FitAllViews() override { calls.push_back("fit all"); }
  void RedrawViewPorts(bool fit) override { calls.push_back(fit ? "redraw fitted" : "redraw"); }
  void ShowUnits(int index) override { calls.push_back("units " + std::to_string(index)); }
};

struct Outcome {
  int status;
  int flags;
  std::string message;
};

// Each test starts from a rebuilt registry with the fake window installed. The target pointer and
// the editor preferences are process-wide, so TearDown has to put both back or one test would
// change the next.
class MainWindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllCommands();
    SetMainWindowCommandTarget(&window);
    saved_modes = EditorModes();
  }
  void TearDown() override {
    // The fake is a member of the fixture and is destroyed after TearDown, so the global pointer
    // must let go of it first.
    SetMainWindowCommandTarget(nullptr);
    EditorModes() = saved_modes;
  }

  // Sends the line through the executor rather than calling a handler, so parsing, upper-casing,
  // defaults and registered flags are tested as well.
  Outcome Run(const std::string& line) {
    std::string result, message;
    // Starts at a value no test expects, so a match with 0 or 16 shows that the executor wrote the
    // flags.
    int flags = -1;
    const int status = ExecuteCommandLine(&document, line, result, message, flags, 0, 0);
    return {status, flags, message};
  }

  // Members are destroyed in reverse order, so the services outlive the document and the window
  // declared after them.
  morvis::testing::ScopedRecordingServices services;
  Object_2D document;
  FakeMainWindow window;
  EditorPreferences saved_modes;
};

TEST_F(MainWindowCommandsTest, SwinOpensListsAndStagesAndRefusesOtherNames) {
  struct Case {
    const char* line;
    int status;
    // Null means that the window must not be called at all.
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"SWIN,KP", 0, "list 0", ""},          {"SWIN,NODE", 0, "list 1", ""},
      {"SWIN,EDGE", 0, "list 2", ""},        {"SWIN,MESHEDGE", 0, "list 3", ""},
      {"SWIN,ELEM", 0, "list 4", ""},        {"SWIN,PREPROC", 0, "stage 0", ""},
      {"SWIN,AREAS", 0, "stage 1", ""},      {"SWIN,MESH", 0, "stage 2", ""},
      {"SWIN,POST", 0, "stage 3", ""},       {"SWIN,FOO", 2, nullptr, "Неверный параметр FOO"},
      {"SWIN,post", 0, "stage 3", ""},  // lines are upper-cased before they are read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    window.calls.clear();
    const Outcome outcome = Run(c.line);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.flags, 0);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(window.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

// ELEM is a known name, so this failure comes from the target's false answer and carries a
// different text from that of an unknown name.
TEST_F(MainWindowCommandsTest, SwinFailsWhenTheBuildHasNoSuchListWindow) {
  window.lists_available = false;
  const Outcome outcome = Run("SWIN,ELEM");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.message, "Окно ELEM недоступно");
}

// FITALL's 16 comes from its registration, while REFRESH is registered without flags and gives 0.
// The recorded "redraw fitted" shows that REFRESH asks for a fitted redraw.
TEST_F(MainWindowCommandsTest, FitAllAndRefreshRedrawWithTheirFlags) {
  Outcome outcome = Run("FITALL");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.flags, 16);
  outcome = Run("REFRESH");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.flags, 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"fit all", "redraw fitted"}));
}

// The rows share one document and depend on their order: the two refused names expect 1 because
// the row before them set millimetres. A bare UNITS takes the declared default M, item 2 stored as
// 3, whereas an empty NAME= is refused and does not fall back to it.
TEST_F(MainWindowCommandsTest, UnitsSetsTheProjectAndProgramUnitAndShowsIt) {
  struct Case {
    const char* line;
    int status;
    int measure;  // the document's unit and CurrentMeasure afterwards
    const char* call;
  };
  // Lines are upper-cased before they are read, so "mm" names millimetres.
  const Case cases[] = {
      {"UNITS,NAME=MM", 0, 1, "units 0"}, {"UNITS,NAME=cm", 0, 2, "units 1"},
      {"UNITS", 0, 3, "units 2"},         {"UNITS,NAME=mm", 0, 1, "units 0"},
      {"UNITS,NAME=KM", 2, 1, nullptr},   {"UNITS,NAME=", 2, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    window.calls.clear();
    const Outcome outcome = Run(c.line);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.flags, 0);
    EXPECT_EQ(outcome.message, c.status == 2 ? "Units name differs from M , CM or MM" : "");
    EXPECT_EQ(document.GetLengthUnit(), c.measure);  // what the solve scales by
    EXPECT_EQ(EditorModes().CurrentMeasure, c.measure);
    EXPECT_EQ(window.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

// The fake still exists but is no longer installed, so its empty call list at the end shows that
// nothing reached it through an old pointer.
TEST_F(MainWindowCommandsTest, WithoutWindowsTheCommandsStillCheckAndSetTheUnit) {
  SetMainWindowCommandTarget(nullptr);
  EXPECT_EQ(Run("SWIN,POST").status, 0);
  EXPECT_EQ(Run("SWIN,FOO").status, 2);
  EXPECT_EQ(Run("FITALL").flags, 16);
  EXPECT_EQ(Run("REFRESH").status, 0);
  EXPECT_EQ(Run("UNITS,NAME=MM").status, 0);
  EXPECT_EQ(document.GetLengthUnit(), 1);
  EXPECT_EQ(EditorModes().CurrentMeasure, 1);
  EXPECT_TRUE(window.calls.empty());
}

// Which commands were declared when a window registrar ran.
std::vector<std::string> declared_at_view_port;
// These lists are at namespace scope because a registrar is a plain function pointer, and a lambda
// converts to one only if it captures nothing.
std::vector<std::string> declared_at_value_series;

// Keeps the order of the names asked for, not the order of declaration; a result tells only which
// of them existed at that moment.
std::vector<std::string> DeclaredOf(std::initializer_list<const char*> names) {
  std::vector<std::string> declared;
  for (const char* name : names)
    if (FormalCommands().FindCommand(name) != nullptr) declared.push_back(name);
  return declared;
}

// Each registrar takes a snapshot of the registry when it is called, and the snapshot shows which
// groups had already run. SEL and UNDO are asked for at the view port's place precisely because
// they must be absent there.
TEST(RegisterAllCommands, WindowRegistrarsRunAtTheirPlacesInTheOrder) {
  SetWindowCommandRegistrars({[] { declared_at_view_port = DeclaredOf({"NEWFILE", "SWIN", "MPROP", "SEL", "UNDO"}); },
                              [] { declared_at_value_series = DeclaredOf({"UNDO", "RUN", "CLS"}); }});
  // The registry is emptied before the first group runs, so SEL or UNDO left by an earlier test
  // cannot appear in the first snapshot.
  RegisterAllCommands();
  // The installed registrars are kept for the whole process; without this reset the next fixture's
  // SetUp would run these lambdas again.
  SetWindowCommandRegistrars({});
  // The main window's commands come after the document's, the view port's
  // after the material command and before the selection commands.
  EXPECT_EQ(declared_at_view_port, (std::vector<std::string>{"NEWFILE", "SWIN", "MPROP"}));
  // UNDO, RUN and CLS come from groups that run before the last slot, so all three are found.
  EXPECT_EQ(declared_at_value_series, (std::vector<std::string>{"UNDO", "RUN", "CLS"}));
  for (const char* name : {"SWIN", "FITALL", "REFRESH", "UNITS"}) EXPECT_NE(FormalCommands().FindCommand(name), nullptr);
}

}  // namespace
}  // namespace morvis
