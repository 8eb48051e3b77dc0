// The start-up of the windowed program, offscreen: what is made in which
// order, the command-line argument, the stored tool state and the settings
// written at the end.
#include "ui/startup/morvis_program.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "platform/settings_store.h"
#include "ui/automation/morvis_auto.h"
#include "ui/dialogs/about_form.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/splash_screen.h"
#include "ui/startup/testing/running_program.h"
#include "ui/testing/project_files.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// Starts the whole windowed program offscreen, with a fresh RunningProgram for each start, and
// checks what the start-up leaves behind. A test first prepares files, settings or the
// initialize_program hook, then calls Start, then reads the trace, the caption, the document, the
// console or the recorded message boxes. The preparation has to come first because Start acts on
// it at once. The settings and the document are reached through free functions, not through the
// program object, so one RunningProgram has to be gone before the next is made.
constexpr const char* kPreprocessorKey = "\\Software\\Halvik\\Morvis\\preferences\\preprocessor";

// The index of the first entry equal to `step`. A step that is absent gives trace.size(), which
// ranks it after every recorded one.
size_t Position(const std::vector<std::string>& trace, const std::string& step) {
  return static_cast<size_t>(std::find(trace.begin(), trace.end(), step) - trace.begin());
}

// Reads through MainForm(), which is null after a failed start, so call it only once Start has
// succeeded. The text is UTF-8, which lets it be compared with the Cyrillic literals below.
std::string Caption(const MorvisProgram& program) { return program.MainForm()->windowTitle().toStdString(); }

TEST(Startup, MakesTheDocumentFirstAndTheWindowsInTheirOrder) {
  morvis::testing::RunningProgram run;
  ASSERT_TRUE(run.Start());
  // The whole trace is compared, so a step added, dropped or moved in the start-up fails here
  // until this list is changed with it.
  const std::vector<std::string> expected = {"document",     "splash",         "MainForm",     "WorkPlane",
                                             "MVConsole",    "ValuePicker",    "InetBrowse",   "MeshView",
                                             "AreasView",    "ResultView",     "PostProcParams", "GeometryView",
                                             "new project",  "splash freed"};
  EXPECT_EQ(run.program.StartupTrace(), expected);
  EXPECT_EQ(run.program.SplashStatuses(),
            (std::vector<std::string>{"Initialization...", "Initializating Main form ...",
                                      "Initializating Geometric managers..", "Initializating Geometric driver..",
                                      "Initializating Material Editor..", "Initializating additional forms..",
                                      "Initializating Mesh manager..", "Initializating Composite manager..",
                                      "Initializating Postprocessor manager..", "Initializating ViewPort manager..",
                                      "Initializating 3D engine..", "Starting up.."}));
  // The window commands joined the registry at their places, S with them.
  for (const char* name : {"SWIN", "FITALL", "REFRESH", "UNITS", "S"}) {
    // A window command has to be found in both registries; being in one of them is not enough.
    SCOPED_TRACE(name);
    EXPECT_NE(FormalCommands().FindCommand(name), nullptr);
    EXPECT_NE(CommandHandlers().FindCommand(name), nullptr);
  }
  EXPECT_TRUE(run.program.SplashSeen());  // painted on the screen before it went
  TMainForm* form = run.program.MainForm();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isMaximized());
  EXPECT_EQ(Caption(run.program), "MORVIS Release 8.1 Проект (noname.sdo)");
  EXPECT_EQ(GlobalDocument()->TaskType, "STATPLANE");  // the first task type of the file
  EXPECT_EQ(form->TaskTypeCB->currentText(), "STATPLANE");
  EXPECT_TRUE(run.boxes.empty());
}

TEST(Startup, AProjectArgumentIsOpenedWhateverTheCaseOfItsExtension) {
  for (const char* name : {"model.SDO", "model.sdo", "MODEL.Sdo"}) {
    SCOPED_TRACE(name);
    morvis::testing::RunningProgram run;
    morvis::testing::WriteProject(run.File(name), {{"steel"}});
    // The second argument names a file that is never written. The caption must still show the
    // first one, and the extra argument must not disturb the start.
    ASSERT_TRUE(run.Start({run.File(name), run.File("ignored.txt")}));
    EXPECT_EQ(Caption(run.program), "MORVIS Release 8.1 Проект (" + run.File(name) + ")");
    EXPECT_EQ(GlobalDocument()->Vertices.Count(), 4);
    // The splash is gone before the argument is looked at.
    const auto& trace = run.program.StartupTrace();
    EXPECT_LT(Position(trace, "splash freed"), Position(trace, "project " + run.File(name)));
  }
}

TEST(Startup, ACommandFileArgumentRunsInTheConsole) {
  morvis::testing::RunningProgram run;
  const std::string file = run.File("run.TXT");
  // The lines end in CR LF, and the extension is in capitals. Both commands must come back in the
  // console text without a trace of either.
  std::ofstream(file) << "DEF,A,5\r\n$R=EVAL,A*2\r\n";
  ASSERT_TRUE(run.Start({file}));
  const std::string commands = run.program.Console()->model().CommandText();
  EXPECT_NE(commands.find("Command> DEF,A,5"), std::string::npos) << commands;
  EXPECT_NE(commands.find("Command> $R=EVAL,A*2"), std::string::npos) << commands;
  EXPECT_NE(commands.find("Result> File " + file + " executed succesfully"), std::string::npos) << commands;
  // Running a command file does not make it the project: the caption keeps the default name.
  EXPECT_EQ(Caption(run.program), "MORVIS Release 8.1 Проект (noname.sdo)");
}

TEST(Startup, AnArgumentEndsFittedToTheDrawing) {
  morvis::testing::RunningProgram run;
  const std::string file = run.File("far.inp");
  // The two points lie far from the origin, x from 1000 to 1040 and y from 2000 to 2030, so a view
  // left at the origin would have to move when fitted.
  std::ofstream(file) << "KP,1000,2000\r\nKP,1040,2030\r\nLINEKP,1,2\r\n";
  ASSERT_TRUE(run.Start({file}));
  const ViewPort* port = run.program.MainForm()->Views().GeometryPort();
  ASSERT_NE(port, nullptr);
  // The view is noted as the start left it, then fitted once more. If the start had already fitted
  // it, the second fit changes nothing, so the values are compared exactly.
  const long double scale = port->ScaleX(), origin_x = port->OriginX(), origin_y = port->OriginY();
  run.program.MainForm()->FitAllViews();
  EXPECT_EQ(port->ScaleX(), scale);
  EXPECT_EQ(port->OriginX(), origin_x);
  EXPECT_EQ(port->OriginY(), origin_y);
}

TEST(Startup, TheVersionIsTheSameInTheTitleTheSplashTheAboutBoxAndTheAutomation) {
  morvis::testing::RunningProgram run;
  ASSERT_TRUE(run.Start());
  const std::string version = TMORVIS_Auto::VERSION();  // "8.1.20"
  // Cuts at the last dot: for "8.1.20" that is position 3, which leaves "8.1".
  const std::string release = version.substr(0, version.rfind('.'));
  // rfind with position 0 can match only at the very start, so this is a prefix test; the project
  // name after the bracket is left open.
  EXPECT_EQ(Caption(run.program).rfind("MORVIS Release " + release + " Проект (", 0), 0u);
  EXPECT_EQ(TAboutForm::VersionText().toStdString(), " Build " + version + ".0  ");
  TSplashScreen splash;
  EXPECT_EQ(splash.VersionInfo->text().toStdString(), " Build " + version + ".0 (Russian) ");
}

TEST(Startup, OtherArgumentsLeaveTheEmptyProjectAndAMissingFileIsNamed) {
  struct Case {
    const char* name;
    bool exists;
  };
  // One file exists but has an extension that is not opened, and it is passed over without a
  // message. The other two have known extensions but no file, and each brings up one box.
  for (const Case& c : {Case{"model.dat", true}, Case{"missing.sdo", false}, Case{"missing.inp", false}}) {
    SCOPED_TRACE(c.name);
    morvis::testing::RunningProgram run;
    if (c.exists) morvis::testing::WriteProject(run.File(c.name), {});
    ASSERT_TRUE(run.Start({run.File(c.name)}));
    EXPECT_EQ(Caption(run.program), "MORVIS Release 8.1 Проект (noname.sdo)");
    // The untouched project counts 1 vertex, where the one-material project opened above counted
    // 4.
    EXPECT_EQ(GlobalDocument()->Vertices.Count(), 1);
    if (c.exists) {
      EXPECT_TRUE(run.boxes.empty());
    } else {
      // ASSERT leaves the test at once, so boxes[0] is not read from an empty list.
      ASSERT_EQ(run.boxes.size(), 1u);
      EXPECT_EQ(run.boxes[0].text, "Файл не найден:\n" + run.File(c.name));
    }
  }
}

TEST(Startup, TheStoredToolsArePressedAndWrittenBackAtTheEnd) {
  struct Case {
    int edit, primitive;
    const char* edit_button;
    const char* tool_button;
    int stored_primitive;
  };
  // Both cases store edit mode 3; only the primitive differs. With 5 the buttons are AddMode and
  // RectMode, and 5 is written back. With 0 they are SelectMode and EdgeMode, and 2 is written
  // back in place of the stored 0.
  const Case cases[] = {{3, 5, "AddMode", "RectMode", 5}, {3, 0, "SelectMode", "EdgeMode", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primitive);
    morvis::testing::RunningProgram run;
    // Written after `run` is made, since it brings its own settings, and before Start, which reads
    // them.
    Settings().WriteInteger(kPreprocessorKey, "EditMode", c.edit);
    Settings().WriteInteger(kPreprocessorKey, "PrimitivesMode", c.primitive);
    ASSERT_TRUE(run.Start());
    TMainForm* form = run.program.MainForm();
    EXPECT_TRUE(form->Button(c.edit_button)->isChecked());
    EXPECT_TRUE(form->Button(c.tool_button)->isChecked());
    EXPECT_TRUE(form->MeasureItems[1]->isChecked());  // the stored unit, cm by default
    // Without a stored "LastDir" the open dialog has no folder, and an empty
    // value is written at the end.
    EXPECT_EQ(form->OpenDialogFolder(), "");
    // Shut down by hand so that the values written at the end can be read while `run` still
    // exists. Its destructor calls ShutDown again, so a second call has to be harmless.
    run.program.ShutDown();
    // The default of -1 matches neither expected value, so a key that was not written fails the
    // test.
    EXPECT_EQ(Settings().ReadInteger(kPreprocessorKey, "PrimitivesMode", -1), c.stored_primitive);
    // An optional holding "" differs from an empty optional: the value must have been written, not
    // merely be missing.
    EXPECT_EQ(Settings().Read(kMorvisKey, "LastDir"), std::optional<std::string>(""));
  }
}

TEST(Startup, TheUnitButtonsShowTheStoredUnit) {
  morvis::testing::RunningProgram run;
  Settings().WriteInteger(kPreprocessorKey, "CurrentMeasure", 1);
  Settings().WriteString(kMorvisKey, "LastDir", "/projects");
  ASSERT_TRUE(run.Start());
  // The stored unit counts from 1 and the buttons from 0, so the stored 1 is button 0.
  EXPECT_TRUE(run.program.MainForm()->MeasureItems[0]->isChecked());
  EXPECT_EQ(EditorModes().CurrentMeasure, 1);
  EXPECT_EQ(run.program.MainForm()->OpenDialogFolder(), "/projects");
}

// Nothing can work without the document: the start-up says so and stops
// before any window is made, whether making it threw or only left none.
TEST(Startup, WithoutADocumentTheProgramStopsWithAMessage) {
  // The first hook throws, the second returns normally without having made a document. Both must
  // end in the same message.
  const std::function<void()> failures[] = {[] { throw std::runtime_error("out of memory"); }, [] {}};
  for (const auto& failure : failures) {
    morvis::testing::RunningProgram run;
    run.program.initialize_program = failure;
    EXPECT_FALSE(run.Start());
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, "MORVIS initialization");
    EXPECT_EQ(run.boxes[0].text,
              "Не создан GlobalObject. Если ошибка будет повторяться -\nобратитесь к разработчикам.");
    EXPECT_EQ(GlobalDocument(), nullptr);
    EXPECT_TRUE(run.program.StartupTrace().empty());  // not even the splash
    EXPECT_EQ(run.program.MainForm(), nullptr);
    run.program.ShutDown();  // and the way out does not trip over the missing parts
  }
}

TEST(Startup, AFailureAfterTheDocumentExistsStopsWithTheReason) {
  morvis::testing::RunningProgram run;
  // The document is made before the throw, so the start fails by another path than above: the box
  // carries the exception's own text.
  run.program.initialize_program = [] {
    CreateGlobalDocument();
    throw std::runtime_error("no command registry");
  };
  EXPECT_FALSE(run.Start());
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "MORVIS initialization");
  EXPECT_EQ(run.boxes[0].text, "Ошибка при запуске программы:\nno command registry");
  EXPECT_EQ(run.program.MainForm(), nullptr);
  // Here the way out meets a document without a main window, the reverse of a complete start, and
  // must still get through.
  run.program.ShutDown();
}

}  // namespace
}  // namespace morvis
