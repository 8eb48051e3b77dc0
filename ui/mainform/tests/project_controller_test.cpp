// The project handling without windows: new projects, loading with material
// matching (also through LOADFILE), saving, the task type and the question
// about unsaved changes.
#include "ui/mainform/project_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "app/register_all_commands.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/materials/material_base.h"
#include "kernel/testing/recording_services.h"
#include "platform/text_case.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/mainform/task_type_list.h"
#include "ui/testing/project_files.h"

namespace morvis {
namespace {

// Binary mode keeps the line ends as they are on disk, which the comparison with "\r\n" in the old
// format's header needs. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Records the view calls in order as text, but keeps just the latest caption and switch values. A
// test can therefore check the sequence of redraws, while for a switch it sees the state it ended
// in. SetOpenGLChartEnabled leaves no trace.
class FakeProjectWindow : public ProjectWindow {
 public:
  std::vector<std::string> calls;
  std::string caption;
  bool layers = false;
  bool intervals = false;
  bool time_history = false;

  void SetCaption(const std::string& text) override { caption = text; }
  void RedrawViewPorts(bool fit) override { calls.push_back(fit ? "redraw fitted" : "redraw"); }
  void ResetResultDisplay() override { calls.push_back("reset results"); }
  void ClearStepList() override { calls.push_back("clear steps"); }
  void HideStepList() override { calls.push_back("hide steps"); }
  void ShowNoArea() override { calls.push_back("no area"); }
  void FitAreasView() override { calls.push_back("fit areas"); }
  void SetLayersEnabled(bool on) override { layers = on; }
  void SetOpenGLChartEnabled(bool) override {}
  void SetIntervalControls(bool on, bool history) override {
    intervals = on;
    time_history = history;
  }
};

// Members are built in the order declared: the controller is constructed from the document, the
// list and the window, so it must stay below them, and it is destroyed before them.
class ProjectControllerTest : public ::testing::Test {
 protected:
  // The base is set up from the environment's folder before its pointer is fetched. The callbacks
  // go in last; through them a command run on the document, such as SAVEFILE, reaches this
  // controller and its window.
  void SetUp() override {
    environment.InstallShippedTasks();
    InitializeMaterialBase(environment.app_dir() / "Materials.mb");
    base = GlobalMaterialBase();
    ASSERT_NE(base, nullptr);
    // Tests below select by position: 1 is STATSYMM and 2 is HARMPLANE. The list is shorter than
    // what the task file describes.
    task_types.SetItems({"STATPLANE", "STATSYMM", "HARMPLANE", "TRANSPLANE"});
    controller.InstallDocumentCallbacks();
  }
  // Runs before the members are destroyed, so the base is closed while the environment still
  // exists.
  void TearDown() override { FinalizeMaterialBase(); }

  std::string File(const char* name) const { return (environment.app_dir() / name).string(); }

  morvis::testing::SolvingTestEnvironment environment;
  morvis::testing::ScopedRecordingServices services;
  MaterialObject* base = nullptr;
  Object_2D document;
  TaskTypeList task_types;
  FakeProjectWindow window;
  ProjectController controller{document, task_types, window};
};

// The project says "steel" and the base "STEEL", so a match shows in three places: the name takes
// the base's spelling, the index is the base's, and the density becomes 7800.
TEST_F(ProjectControllerTest, LoadingMatchesTheAreaMaterialsWithTheBase) {
  const int steel = morvis::testing::AddMaterial(*base, "STEEL", 7800);
  morvis::testing::WriteProject(File("model.sdo"), {{"steel"}, {"unobtainium"}}, "HARMPLANE");
  // Counted after STEEL was added, so an equal count later means that loading put no record for
  // "unobtainium" into the base.
  const int records_before = base->RecordCount();

  std::string message;
  ASSERT_TRUE(controller.DocumentLoaded(File("model.sdo"), true, message));

  const SubAreaPoint& matched = document.Areas.GetItem(1);
  EXPECT_EQ(matched.MaterialName, "STEEL");
  EXPECT_EQ(matched.MaterialIndex, steel);
  EXPECT_EQ(matched.Material.DENS, 7800);
  // A material the base lacks, with no data of its own: marked, not asked about.
  const SubAreaPoint& missing = document.Areas.GetItem(2);
  EXPECT_EQ(missing.MaterialName, "unobtainium (=0)");
  EXPECT_EQ(missing.MaterialIndex, -1);
  EXPECT_EQ(base->RecordCount(), records_before);
  EXPECT_TRUE(services.messages.empty());

  EXPECT_EQ(window.caption, "MORVIS Release 8.1 Проект (" + File("model.sdo") + ")");
  EXPECT_EQ(task_types.Text(), "HARMPLANE");
  // The whole vector is compared, so an extra call or another order fails as well as a missing
  // one.
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"redraw fitted", "no area", "clear steps", "fit areas"}));
  // Matching has rewritten both material names by now, yet that must not count as a change by the
  // user.
  EXPECT_FALSE(controller.IsModified());
}

// The layer window belongs to the project's class, whichever way it came.
TEST_F(ProjectControllerTest, ALoadedLayeredProjectMakesItsLayersEditable) {
  // A second document writes the file, so the fixture's own document can get the layered class
  // from nowhere but the load.
  Object_2D layered;
  layered.SetTaskClass(kLayersTask);
  layered.Clear();
  layered.Vertices.AddVertex(1, 1, 0);
  layered.Vertices.AddVertex(2, 1, 0);
  layered.Edges.AddEdge(1, 2);
  ASSERT_TRUE(SaveSdoFile50(layered, File("layered.sdo")));
  morvis::testing::WriteProject(File("plane.sdo"), {{"steel"}});
  std::string message;
  ASSERT_TRUE(controller.DocumentLoaded(File("layered.sdo"), true, message));
  EXPECT_TRUE(window.layers);
  ASSERT_TRUE(controller.DocumentLoaded(File("plane.sdo"), true, message));
  // The flag starts false in the fake window, so the layered load proves it is switched on, and
  // the plane load after it proves it is switched off again.
  EXPECT_FALSE(window.layers);
}

TEST_F(ProjectControllerTest, LoadfileRunsTheSameLoadAndABadFileLeavesTheProject) {
  RegisterAllCommands();
  morvis::testing::AddMaterial(*base, "STEEL", 7800);
  morvis::testing::WriteProject(File("model.sdo"), {{"steel"}});
  std::string result, message;
  int flags = 0;
  ASSERT_EQ(ExecuteCommandLine(&document, "LOADFILE," + File("model.sdo"), result, message, flags, 0, 0), 0);
  EXPECT_EQ(document.Areas.GetItem(1).MaterialName, "STEEL");
  // Count() includes the placeholder at index 0, so 4 means three points. The failed load below is
  // checked against the same number.
  EXPECT_EQ(document.Vertices.Count(), 4);

  // Not a project: the open one stays.
  std::filesystem::path bad = environment.app_dir() / "bad.sdo";
  std::ofstream(bad) << "not a project\n";
  EXPECT_EQ(ExecuteCommandLine(&document, "LOADFILE," + bad.string() + ",WARNING=0", result, message, flags, 0, 0), 2);
  EXPECT_EQ(document.Vertices.Count(), 4);
  EXPECT_EQ(document.Areas.GetItem(1).MaterialName, "STEEL");
}

TEST_F(ProjectControllerTest, ANewProjectTakesItsClassAndKeepsTheTaskType) {
  document.Vertices.AddVertex(1, 1, 0);
  task_types.Select(1);
  // One answer is queued: the first NewProject takes the Cancel and must leave the placeholder and
  // the point, a count of 2. The second finds the queue empty, goes on as if answered OK, and the
  // count falls to 1.
  services.answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(controller.NewProject(kLayersTask));
  EXPECT_EQ(document.Vertices.Count(), 2);

  EXPECT_TRUE(controller.NewProject(kLayersTask));  // answered OK
  EXPECT_EQ(services.messages.back().text, "Текущая задача будет удалена из памяти. Продолжить?");
  EXPECT_EQ(document.GetTaskClass(), kLayersTask);
  EXPECT_EQ(document.Vertices.Count(), 1);
  EXPECT_EQ(document.FileName, "noname.sdo");
  EXPECT_EQ(document.TaskType, "STATSYMM");
  EXPECT_TRUE(window.layers);
  EXPECT_EQ(window.caption, "MORVIS Release 8.1 Проект (noname.sdo)");
  EXPECT_EQ(ViewOptions().CurrentStep, -1);

  // NEWFILE reaches the same start with the document's class and keeps the
  // task type the document has (the one chosen in the box last).
  RegisterAllCommands();
  // The list moves from STATSYMM to HARMPLANE, and TaskTypeChange carries that to the document.
  // The class is still the layered one here, so the checks after NEWFILE see the type kept and the
  // class replaced.
  task_types.Select(2);
  controller.TaskTypeChange();
  std::string result, message;
  int flags = 0;
  ASSERT_EQ(ExecuteCommandLine(&document, "NEWFILE,TYPE=PLANE", result, message, flags, 0, 0), 0);
  EXPECT_EQ(document.TaskType, "HARMPLANE");
  EXPECT_EQ(document.GetTaskClass(), kPlaneTask);
}

TEST_F(ProjectControllerTest, TheTaskKindOfTheSolverDecidesTheIntervalControls) {
  struct Case {
    const char* task_type;
    bool intervals, history;
  };
  // The transient type comes first because the fake's switches start false: the harmonic row must
  // then turn the history off and the static row the intervals too. In the opposite order the
  // static row would pass without any call.
  const Case cases[] = {{"TRANSPLANE", true, true}, {"HARMPLANE", true, false}, {"STATPLANE", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task_type);
    task_types.SelectNoCase(c.task_type);
    controller.TaskTypeChange();
    EXPECT_EQ(document.TaskType, c.task_type);
    EXPECT_EQ(window.intervals, c.intervals);
    EXPECT_EQ(window.time_history, c.history);
  }
}

// A task type the task file does not describe would load and then fail at
// the mesher: the project is refused, saying which task types are described.
TEST_F(ProjectControllerTest, AProjectOfAnUnlistedTaskTypeIsRefusedNamingTheListedOnes) {
  morvis::testing::WriteProject(File("odd.sdo"), {}, "MYTASK");
  // Set to something other than the file's MYTASK, so that an unchanged value shows the refused
  // file did not touch the document.
  document.TaskType = "STATPLANE";
  EXPECT_FALSE(controller.OpenProject(File("odd.sdo")));
  EXPECT_EQ(document.TaskType, "STATPLANE");
  ASSERT_FALSE(services.messages.empty());
  // The names listed are those the task file describes, MODALPLANE and CYL3D among them, and not
  // the four the fixture put into the box.
  EXPECT_EQ(services.messages.back().text,
            "Тип задачи \"MYTASK\" (строка 4) не описан в morvis_tasks.ini.\nИзвестные типы задач: STATPLANE, "
            "STATSYMM, MODALPLANE, MODALSYMM, HARMPLANE, HARMSYMM, TRANSPLANE, TRANSSYMM, CYL3D");
}

TEST_F(ProjectControllerTest, SavingAnUnnamedProjectAsksForANameAndSaveAsChoosesTheFormat) {
  // The odd capitals are deliberate input: Save must still take this as an unnamed project and ask
  // for a name.
  controller.DocumentReset(kPlaneTask, "NoName.Sdo", std::nullopt);
  document.Vertices.AddVertex(1, 2, 0);
  document.Edges.AddEdge(1, 1);
  EXPECT_TRUE(controller.IsModified());

  int asked = 0;
  // An empty optional is a cancelled dialog: Save returns false after asking once, and no file
  // appears under the placeholder name.
  EXPECT_FALSE(controller.Save([&] {
    ++asked;
    return std::optional<std::string>();
  }));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(std::filesystem::exists(File("NoName.Sdo")));

  EXPECT_TRUE(controller.Save([&] { return std::optional(File("first.sdo")); }));
  EXPECT_EQ(document.FileName, File("first.sdo"));
  EXPECT_FALSE(controller.IsModified());
  EXPECT_TRUE(controller.Save(nullptr));  // named now: no question

  const TimeStamp id = document.Undo.TaskId;
  // The last argument picks the format: 3 is the whole 5.0 format, 1 writes the 3.3 header checked
  // below, and 4 is refused with a message.
  ASSERT_TRUE(controller.SaveAs(File("first.sdo"), 3));
  EXPECT_EQ(document.Undo.TaskId, id);  // the same name keeps the task identity
  ASSERT_TRUE(controller.SaveAs(File("old.sdo"), 1));
  EXPECT_EQ(document.FileName, File("old.sdo"));
  // The header is 24 characters long: 17 for "Shape Description", 3 for "3.3" and 2 for each of
  // the two line ends.
  EXPECT_EQ(ReadFile(File("old.sdo")).substr(0, 24), "Shape Description\r\n3.3\r\n");
  EXPECT_FALSE(controller.SaveAs(File("x.sdo"), 4));
  EXPECT_EQ(services.messages.back().text, "Неподдерживаемый формат");
}

// Only a 5.0 file holds the whole project (the older formats drop the task
// type, layers, intervals, the description, the unit and more): after a
// save in another format the project still counts as unsaved, and every
// road to another project asks.
TEST_F(ProjectControllerTest, OnlyASaveInTheWholeFormatCountsAsSaved) {
  // HARMPLANE serves as the marker: the older formats drop the task type, so after reading the
  // copy back it tells whether the file held the whole project.
  morvis::testing::WriteProject(File("model.sdo"), {{"steel"}}, "HARMPLANE");
  struct Case {
    int filter;
    bool saved;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.filter);
    std::string message;
    // Loading the original again in each round restores the task type that the previous round's
    // copy may have lost, and clears the modified state.
    ASSERT_TRUE(controller.DocumentLoaded(File("model.sdo"), true, message));
    ASSERT_FALSE(controller.IsModified());
    ASSERT_TRUE(controller.SaveAs(File("copy.sdo"), c.filter));
    EXPECT_EQ(window.caption, ProjectCaption("MORVIS Release 8.1 ", File("copy.sdo")));
    EXPECT_EQ(controller.IsModified(), !c.saved);
    services.messages.clear();
    services.answers = {MessageAnswer::Cancel};
    // With Cancel queued, a question makes this false, so true can come only from not being asked;
    // the message count confirms it.
    EXPECT_EQ(controller.MayReplaceProject(), c.saved);
    EXPECT_EQ(services.messages.size(), c.saved ? 0u : 1u);
    // What the file gives back is the project only when it counts as saved.
    ASSERT_TRUE(controller.DocumentLoaded(File("copy.sdo"), false, message));
    EXPECT_EQ(document.TaskType == "HARMPLANE", c.saved);
  }
}

// SAVEFILE (typed, in a command file, from automation) writes the project
// whole under its name: saved, and the caption says where, though the line
// gave the name in capitals.
TEST_F(ProjectControllerTest, SavefileCountsAsASave) {
  RegisterAllCommands();
  controller.DocumentReset(kPlaneTask, "noname.sdo", std::nullopt);
  document.Vertices.AddVertex(1, 1, 0);
  // Makes sure there is work to lose first; otherwise the check after SAVEFILE would prove
  // nothing.
  ASSERT_TRUE(controller.ReplacingLosesWork());
  std::string result, message;
  int flags = 0;
  ASSERT_EQ(ExecuteCommandLine(&document, "SAVEFILE," + File("saved.sdo"), result, message, flags, 0, 0), 0);
  EXPECT_FALSE(controller.IsModified());
  EXPECT_FALSE(controller.ReplacingLosesWork());
  EXPECT_EQ(window.caption, ProjectCaption("MORVIS Release 8.1 ", document.FileName));
  // Compared in capitals on both sides because the name's case may differ from the path given;
  // just the letters matter.
  EXPECT_EQ(AsciiUpper(document.FileName), AsciiUpper(File("saved.sdo")));

  // A SAVEFILE that writes nothing saves nothing.
  document.Vertices.AddVertex(2, 2, 0);
  // The folder "missing" does not exist, so the write fails with status 2 and the vertex just
  // added must still count as unsaved.
  const std::string nowhere = (environment.app_dir() / "missing" / "x.sdo").string();
  ASSERT_EQ(ExecuteCommandLine(&document, "SAVEFILE," + nowhere, result, message, flags, 0, 0), 2);
  EXPECT_TRUE(controller.IsModified());
}

TEST_F(ProjectControllerTest, UnsavedChangesAreOfferedForSavingBeforeTheyAreDropped) {
  controller.DocumentReset(kPlaneTask, "noname.sdo", std::nullopt);
  EXPECT_TRUE(controller.QuerySaveChanges(nullptr));  // nothing to ask
  EXPECT_TRUE(services.messages.empty());

  document.Vertices.AddVertex(5, 5, 0);
  // Used one per question, in this order. Cancel stops, No goes on without saving and leaves the
  // project modified, which is why the third call asks again and gets Yes.
  services.answers = {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Yes};
  EXPECT_FALSE(controller.QuerySaveChanges(nullptr));
  EXPECT_EQ(services.messages.back().text, "Проект \"noname.sdo\" изменён. Сохранить изменения?");
  EXPECT_TRUE(controller.QuerySaveChanges(nullptr));
  // Yes, but the save dialog is cancelled: the project stays open.
  EXPECT_FALSE(controller.QuerySaveChanges([] { return std::optional<std::string>(); }));
}

// The one rule of every road to another project: what would be lost. A
// solution is never in a project file; a drawing needs a file to come back
// from.
TEST_F(ProjectControllerTest, AnotherProjectAsksExactlyWhenWorkWouldBeLost) {
  morvis::testing::WriteProject(File("model.sdo"), {{"steel"}});
  std::string message;
  // ASSERT_TRUE needs a function returning void and leaves just this lambda when it fails, so the
  // case that called it would still run on.
  const auto load = [&](const char* name) { ASSERT_TRUE(controller.DocumentLoaded(File(name), true, message)); };
  struct Case {
    const char* state;
    std::function<void()> make;
    bool loses;
  };
  const Case cases[] = {
      {"a new project", [&] { controller.DocumentReset(kPlaneTask, "noname.sdo", std::nullopt); }, false},
      {"a new project with a drawing",
       [&] {
         controller.DocumentReset(kPlaneTask, "noname.sdo", std::nullopt);
         document.Vertices.AddVertex(1, 1, 0);
       },
       true},
      {"a drawing saved under a name",
       [&] {
         controller.DocumentReset(kPlaneTask, "noname.sdo", std::nullopt);
         document.Vertices.AddVertex(1, 1, 0);
         ASSERT_TRUE(controller.SaveAs(File("drawn.sdo"), 3));
       },
       false},
      {"a project just loaded", [&] { load("model.sdo"); }, false},
      {"a project loaded and changed",
       [&] {
         load("model.sdo");
         document.Vertices.GetItem(1)->X = 5;
       },
       true},
      {"a project loaded and solved",
       [&] {
         load("model.sdo");
         // The drawing itself is unchanged and its file is there, so the solution alone makes this
         // a loss; the next case, meshed but not solved, is none.
         document.Meshed = document.Solved = true;
       },
       true},
      {"a project loaded and meshed only",
       [&] {
         load("model.sdo");
         document.Meshed = true;
       },
       false},
      {"a project whose file has gone since it was loaded",
       [&] {
         // Loads a copy and then deletes it: the document is unmodified, but no file is left to
         // bring it back, and model.sdo stays for other cases.
         std::filesystem::copy_file(File("model.sdo"), File("gone.sdo"));
         load("gone.sdo");
         std::filesystem::remove(File("gone.sdo"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.make();
    EXPECT_EQ(controller.ReplacingLosesWork(), c.loses);
    // Asked exactly then; Cancel keeps the project, OK lets it go.
    services.messages.clear();
    // The second answer is used just where the state loses work, by the repeated call further
    // down. Leftovers do no harm, since the queue is assigned anew before the next questions.
    services.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    EXPECT_EQ(controller.MayReplaceProject(), !c.loses);
    EXPECT_EQ(services.messages.size(), c.loses ? 1u : 0u);
    if (c.loses) {
      EXPECT_EQ(services.messages.back().text, "Текущая задача будет удалена из памяти. Продолжить?");
      EXPECT_TRUE(controller.MayReplaceProject());
    }
    // Opening another (or perhaps opening one) asks by the same rule; a new
    // project also over any drawing, saved or not.
    const bool drawn = document.Vertices.Count() > 1;
    // A drawing saved under a name shows the difference: nothing would be lost, so opening another
    // does not ask, but it has more than the placeholder vertex, so starting a new one does.
    for (const auto& [replacement, asks] :
         {std::pair{ProjectReplacement::kNone, false}, std::pair{ProjectReplacement::kOpens, c.loses},
          std::pair{ProjectReplacement::kMayReplace, c.loses},
          std::pair{ProjectReplacement::kStartsNew, c.loses || drawn}}) {
      services.messages.clear();
      services.answers = {MessageAnswer::Cancel};
      EXPECT_EQ(controller.MayBeReplacedBy(replacement, nullptr), !asks) << static_cast<int>(replacement);
      EXPECT_EQ(services.messages.size(), asks ? 1u : 0u) << static_cast<int>(replacement);
    }
    // The flags were set by hand, so they are cleared by hand: a solved case must not make the
    // next one look solved.
    document.Meshed = document.Solved = false;
  }
}

// Open offers unsaved changes for saving; a solution, which no save keeps,
// gets the new project's question, alone or once the save is answered.
TEST_F(ProjectControllerTest, OpenOffersASaveForChangesAndAsksAboutASolution) {
  morvis::testing::WriteProject(File("model.sdo"), {{"steel"}});
  const std::string save_question = "Проект \"" + File("model.sdo") + "\" изменён. Сохранить изменения?";
  const std::string discard_question = "Текущая задача будет удалена из памяти. Продолжить?";
  struct Case {
    const char* state;
    bool changed, solved;
    // Paired with `asked` in order. Cancel at the save question ends the matter, so a changed and
    // solved project then shows one question; Yes or No there leads on to the discard question.
    std::vector<MessageAnswer> answers;
    bool goes_on;
    std::vector<std::string> asked;
    bool saved;  // the file holds the changed model
  };
  const Case cases[] = {
      {"solved", false, true, {MessageAnswer::Cancel}, false, {discard_question}, false},
      {"solved", false, true, {MessageAnswer::Ok}, true, {discard_question}, false},
      {"changed", true, false, {MessageAnswer::Cancel}, false, {save_question}, false},
      {"changed", true, false, {MessageAnswer::No}, true, {save_question}, false},
      {"changed", true, false, {MessageAnswer::Yes}, true, {save_question}, true},
      {"changed and solved", true, true, {MessageAnswer::Cancel}, false, {save_question}, false},
      {"changed and solved",
       true,
       true,
       {MessageAnswer::Yes, MessageAnswer::Cancel},
       false,
       {save_question, discard_question},
       true},
      {"changed and solved",
       true,
       true,
       {MessageAnswer::No, MessageAnswer::Cancel},
       false,
       {save_question, discard_question},
       false},
      {"changed and solved",
       true,
       true,
       {MessageAnswer::No, MessageAnswer::Ok},
       true,
       {save_question, discard_question},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + ", " + std::to_string(c.answers.size()) + " answers, first " +
                 std::to_string(static_cast<int>(c.answers.front())));
    // Rows answered Yes write X = 5 into this file, so it is written afresh before each row;
    // otherwise a later row would load the changed model.
    morvis::testing::WriteProject(File("model.sdo"), {{"steel"}});
    std::string message;
    ASSERT_TRUE(controller.DocumentLoaded(File("model.sdo"), true, message));
    if (c.changed) document.Vertices.GetItem(1)->X = 5;
    document.Meshed = document.Solved = c.solved;
    services.messages.clear();
    services.answers.assign(c.answers.begin(), c.answers.end());

    // No save dialog is passed, and none is needed: the project was loaded from a named file, so
    // Yes writes back to it.
    EXPECT_EQ(controller.MayOpenAnotherProject(nullptr), c.goes_on);
    EXPECT_EQ(services.MessageTexts(), c.asked);
    // An empty queue shows that as many questions were asked as the row has answers.
    EXPECT_TRUE(services.answers.empty());
    // Answering No does not clear the modified state, even when the user goes on: the changes are
    // dropped by the load that follows, not by the question.
    EXPECT_EQ(controller.IsModified(), c.changed && !c.saved);
    EXPECT_EQ(document.Solved, c.solved);  // asking drops nothing
    ASSERT_TRUE(controller.DocumentLoaded(File("model.sdo"), true, message));
    // Reads the file back to see what really reached the disk: X is 5 only in the rows where Yes
    // saved the change.
    EXPECT_EQ(document.Vertices.GetItem(1)->X == 5, c.saved);
  }
}

TEST_F(ProjectControllerTest, AnEmptyTaskFileAsksAndNoLeavesTheProgramRunning) {
  environment.WriteTaskFile("; no task types\n");
  services.answers = {MessageAnswer::No};
  EXPECT_FALSE(controller.LoadTaskTypes());
  EXPECT_EQ(services.messages.back().text,
            "В системе отсутсвуют описания задач. Перейти к конфигурированию решателей?");
  // The four names from SetUp are gone too: the empty result replaced them, which leaves nothing
  // selected.
  EXPECT_EQ(task_types.Index(), -1);

  // Yes opens the configuration, after which the file is read again.
  int configured = 0;
  // Writes the task file from inside the callback, as a user would while the configuration is
  // open, so the next round of the loop finds one section.
  controller.configure_solvers = [&] {
    ++configured;
    environment.WriteTaskFile("[MYTASK]\nSolver=\n");
  };
  services.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(controller.LoadTaskTypes());
  // One question and one configuration: the loop stops at the first read that gives a task type,
  // and filling the list selects it.
  EXPECT_EQ(configured, 1);
  EXPECT_EQ(task_types.Text(), "MYTASK");
}

}  // namespace
}  // namespace morvis
