// Another project in the running program, made by a command file or typed:
// a line or command file that would drop work (unsaved changes, a solution)
// asks first, as the menu's new project and open do; the views show the new project whole (or the axes, while it is
// empty) and keep the user's zoom within one project; a chart of the old
// mesh's nodes lets go of them and says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "platform/text_case.h"
#include "solving/solve/solver_folder_files.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/view_windows.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/tests/window_project_test.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

using testing::kDiscardQuestion;

class ProjectReplacedTest : public testing::WindowProjectTest {
 protected:
  /// Whether the world point is drawn inside the view (`view` shown).
  bool InSight(ViewWindow view, long double x, long double y) {
    form->ShowStage(StageOf(view));
    TViewPortForm* window = form->Views().Get(view);
    const ViewPort& port = *window->Port();
    const int px = port.WorldToPixelX(x), py = port.WorldToPixelY(y);
    return px >= 0 && px < window->ShapeImage->width() && py >= 0 && py < window->ShapeImage->height();
  }
  static int StageOf(ViewWindow view) {
    switch (view) {
      case ViewWindow::kGeometry: return 0;
      case ViewWindow::kAreas: return 1;
      case ViewWindow::kMesh: return 2;
      case ViewWindow::kResult: return 3;
    }
    return 0;
  }
};

TEST_F(ProjectReplacedTest, ACommandFileThatDropsUnsavedWorkAsksFirst) {
  ASSERT_EQ(Run("RECT,0,0,10,5"), 0);  // unsaved work, as if drawn with the mouse
  const std::string starts_anew = CommandFile("anew.inp", "; a new project\nNEWFILE\nKP,50,50\n");
  const std::string adds = CommandFile("adds.inp", "KP,60,60\n");
  const std::string nested = CommandFile("nested.inp", "RUN," + starts_anew + "\n");

  // Cancelled: nothing of the file runs, the work stays.
  run.answers.push_back(QMessageBox::Cancel);
  FromFile(starts_anew);
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(document->Vertices.Count(), 5);
  run.answers.push_back(QMessageBox::Cancel);
  FromFile(nested);  // the new project comes from a file it runs
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(document->Vertices.Count(), 5);

  // A file that only adds to the project runs without a question.
  FromFile(adds);
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(document->Vertices.Count(), 6);

  // OK: the file runs as it always did.
  run.answers.push_back(QMessageBox::Ok);
  FromFile(starts_anew);
  EXPECT_EQ(Asked(), 3);
  ASSERT_EQ(document->Vertices.Count(), 2);
  EXPECT_EQ(document->Vertices.GetItem(1)->X, 50);

  // Nothing unsaved (a project just started or saved): no question.
  ASSERT_EQ(Run("NEWFILE"), 0);
  FromFile(starts_anew);
  EXPECT_EQ(Asked(), 3);
  EXPECT_EQ(document->Vertices.Count(), 2);
}

// A line that starts a new project asks New's question, one that opens
// another Open's: the unsaved changes offered for saving.
TEST_F(ProjectReplacedTest, ALineTypedInTheConsoleThatDropsUnsavedWorkAsksAsTheMenuDoes) {
  ConsoleModel& console = run.program.Console()->model();
  ASSERT_EQ(Run("RECT,0,0,10,5"), 0);
  ASSERT_EQ(Run("SAVEFILE," + run.File("other.sdo")), 0);  // four key points
  const std::string starts_anew = CommandFile("anew.inp", "NEWFILE\nKP,50,50\n");
  const std::string opens = CommandFile("opens.inp", "LOADFILE," + run.File("other.sdo") + "\n");
  const auto type = [&](const std::string& line) {
    console.SetEditLine(line);
    console.RunEditLine();
  };
  const auto menu = [&](const char* path) { return [this, path](const std::string&) { MenuItem(path)->trigger(); }; };
  form->Dialogs().open_project = [&] { return std::optional(run.File("other.sdo")); };
  const std::string save_question = "Проект \"noname.sdo\" изменён. Сохранить изменения?";
  console.SetEditLine("");
  struct Case {
    const char* how;
    std::function<void(const std::string&)> act;
    std::string line;
    std::string question;
    QMessageBox::StandardButton go_on;  // the answer that lets the line run
    int key_points_after;               // then
  };
  const Case cases[] = {
      {"typed", type, "NEWFILE", kDiscardQuestion, QMessageBox::Ok, 0},
      {"typed, lower case, with a type", type, "newfile,PLANE", kDiscardQuestion, QMessageBox::Ok, 0},
      {"typed, a file that starts anew", type, "RUN," + starts_anew, kDiscardQuestion, QMessageBox::Ok, 1},
      {"the menu's new project", menu("Файл/Новая задача/Плоская"), "", kDiscardQuestion, QMessageBox::Ok, 0},
      {"typed", type, "LOADFILE," + run.File("other.sdo"), save_question, QMessageBox::No, 4},
      {"typed, a file that opens one", type, "RUN," + opens, save_question, QMessageBox::No, 4},
      {"the menu's open", menu("Файл/Считать задачу"), "", save_question, QMessageBox::No, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ": " + c.line);
    ASSERT_EQ(Run("NEWFILE"), 0);
    ASSERT_EQ(Run("RECT,100,100,120,130"), 0);
    ASSERT_EQ(Run("KP,1,2"), 0);  // five key points, not saved

    const size_t boxes = run.boxes.size();
    run.answers.push_back(QMessageBox::Cancel);
    c.act(c.line);
    ASSERT_EQ(run.boxes.size(), boxes + 1);
    EXPECT_EQ(run.boxes.back().text, c.question);
    EXPECT_EQ(document->Vertices.Count(), 6);  // nothing replaced
    EXPECT_EQ(console.EditLine(), c.line);     // kept, to run later

    run.answers.push_back(c.go_on);
    c.act(c.line);
    ASSERT_EQ(run.boxes.size(), boxes + 2);
    EXPECT_EQ(run.boxes.back().text, c.question);
    EXPECT_EQ(document->Vertices.Count(), c.key_points_after + 1);
    EXPECT_EQ(console.EditLine(), "");
  }

  // A line that keeps the project, and a line or menu item that opens
  // another over a project with nothing unsaved and no solution, runs
  // without a word.
  const size_t boxes = run.boxes.size();
  int asked_before_new = Asked();
  ASSERT_EQ(Run("KP,3,3"), 0);
  type("KP,4,4");
  ASSERT_EQ(Run("NEWFILE"), 0);
  type("NEWFILE");  // nothing drawn
  ASSERT_EQ(Run("LOADFILE," + run.File("other.sdo")), 0);
  type("LOADFILE," + run.File("other.sdo"));
  form->Dialogs().open_project = [&] { return std::optional(run.File("other.sdo")); };
  MenuItem("Файл/Считать задачу")->trigger();
  MenuItem("Файл/Считать задачу")->trigger();
  EXPECT_EQ(document->Vertices.Count(), 5);
  EXPECT_EQ(run.boxes.size(), boxes);

  // A new project, typed or from the menu, asks over any drawing, saved too.
  for (const auto& starts_new : std::initializer_list<std::function<void()>>{
           [&] { type("NEWFILE"); }, [&] { menu("Файл/Новая задача/Плоская")(""); }}) {
    run.answers.push_back(QMessageBox::Cancel);
    starts_new();
    EXPECT_EQ(Asked(), asked_before_new + 1);
    EXPECT_EQ(document->Vertices.Count(), 5);
    ++asked_before_new;
  }
}

// A save made by SAVEFILE, typed or in a command file, is a save: the
// caption names the file, and opening another project asks nothing.
TEST_F(ProjectReplacedTest, ASaveMadeByACommandCountsAsSaved) {
  ConsoleModel& console = run.program.Console()->model();
  const std::string other = run.File("other.sdo");
  ASSERT_EQ(Run("KP,1,1"), 0);
  ASSERT_EQ(Run("SAVEFILE," + other), 0);
  form->Dialogs().open_project = [&] { return std::optional(other); };
  struct Case {
    const char* how;
    std::function<void(const std::string& file)> save;
  };
  const Case cases[] = {
      {"typed",
       [&](const std::string& file) {
         console.SetEditLine("SAVEFILE," + file);
         console.RunEditLine();
       }},
      {"in a command file", [&](const std::string& file) { FromFile(CommandFile("save.inp", "SAVEFILE," + file)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(Run("NEWFILE"), 0);
    ASSERT_EQ(Run("RECT,0,0,10,5"), 0);
    ASSERT_TRUE(form->Project().IsModified());
    const std::string file = run.File(std::string("saved ") + c.how + ".sdo");
    c.save(file);
    ASSERT_FALSE(testing::FileBytesNoCase(file).empty());
    EXPECT_FALSE(form->Project().IsModified());
    // Named as the command named it (in capitals, as every value).
    EXPECT_EQ(AsciiUpper(form->windowTitle().toStdString()), AsciiUpper(form->Project().Caption()));
    EXPECT_NE(AsciiUpper(form->windowTitle().toStdString()).find(AsciiUpper(file)), std::string::npos);

    const size_t boxes = run.boxes.size();
    MenuItem("Файл/Считать задачу")->trigger();
    EXPECT_EQ(run.boxes.size(), boxes);
    EXPECT_EQ(document->Vertices.Count(), 2);  // the other project is open
    ASSERT_EQ(Run("LOADFILE," + file), 0);
    EXPECT_EQ(document->Vertices.Count(), 5);  // what was saved comes back
  }
}

// The same with the package's mesher and static axisymmetric solver, for a
// project that is solved for real.
using SolvedProjectReplacedTest = testing::SolvedDiskTest;

// A clean project, solved with F9: nothing of the model is unsaved, but the
// solution is in memory only. Every road to another project asks New's
// question; Cancel keeps the project and its solution (and a typed line in
// the edit line), OK replaces the project.
TEST_F(SolvedProjectReplacedTest, EveryRoadToAnotherProjectAsksBeforeDroppingASolution) {
  TMVConsole& console = *run.program.Console();
  const std::string disk = SavedDisk();
  const std::string starts_anew = CommandFile("anew.inp", "NEWFILE\n");
  const std::string opens = CommandFile("opens.inp", "LOADFILE," + disk + "\n");
  // RUN's file named by its parameter's name, or by a variable: set before
  // the line, or set by the file itself, so that it is known only as it runs.
  const std::string runs_by_name = CommandFile("by_name.inp", "RUN,FILENAME=" + starts_anew + "\n");
  const std::string runs_by_variable = CommandFile("by_variable.inp", "DEF,G," + starts_anew + "\nRUN,$G\n");
  const std::string runs_by_named_variable =
      CommandFile("by_named_variable.inp", "DEF,G," + starts_anew + "\nRUN,FILENAME=$G\n");
  const auto typed = [&](const std::string& line) {
    console.CommandEdit->clear();
    QTest::keyClicks(console.CommandEdit, QString::fromStdString(line));
    QTest::keyClick(console.CommandEdit, Qt::Key_Return);
  };
  const auto from_file = [&](const std::string& file) { FromFile(file); };
  const auto menu = [&](const char* path) {
    return [this, path](const std::string&) { MenuItem(path)->trigger(); };
  };
  form->Dialogs().open_project = [&] { return std::optional(disk); };
  struct Case {
    const char* how;
    std::function<void(const std::string&)> act;
    std::string line;      // typed, or the file chosen
    int key_points_after;  // when answered OK
    bool is_typed;
  };
  const Case cases[] = {
      {"typed", typed, "NEWFILE", 0, true},
      {"typed", typed, "LOADFILE," + disk, 4, true},
      {"typed RUN of a file that starts anew", typed, "RUN," + starts_anew, 0, true},
      {"typed RUN naming its file", typed, "RUN,FILENAME=" + starts_anew, 0, true},
      {"typed RUN of a variable's file", typed, "RUN,$F", 0, true},
      {"typed RUN naming a variable's file", typed, "run,filename=$f", 0, true},
      {"typed RUN of a file that runs one by name", typed, "RUN," + runs_by_name, 0, true},
      {"\"Из файла ...\" with a file that runs one by name", from_file, runs_by_name, 0, false},
      {"\"Из файла ...\" with a file that runs a variable's file", from_file, runs_by_variable, 0, false},
      {"\"Из файла ...\" with a file that runs a variable's file by name", from_file, runs_by_named_variable, 0, false},
      {"\"Из файла ...\" with a file that opens one", from_file, opens, 4, false},
      {"the menu's new project", menu("Файл/Новая задача/Плоская"), "", 0, false},
      {"the menu's open", menu("Файл/Считать задачу"), "", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ": " + c.line);
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    ASSERT_EQ(Run("DEF,F," + starts_anew), 0);
    ASSERT_FALSE(form->Project().IsModified());
    MenuItem("Задача/Решить задачу")->trigger();  // F9: mesh and solve
    ASSERT_TRUE(document->Solved);
    ASSERT_NEAR(MidPotential().value_or(0), 50, 1e-6);

    const int asked = Asked();
    run.answers.push_back(QMessageBox::Cancel);
    c.act(c.line);
    EXPECT_EQ(Asked(), asked + 1);
    EXPECT_EQ(document->Vertices.Count(), 5);
    EXPECT_TRUE(document->Solved);
    EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    if (c.is_typed) {
      EXPECT_EQ(console.CommandEdit->text().toStdString(), c.line);  // kept, to run later
    }

    run.answers.push_back(QMessageBox::Ok);
    c.act(c.line);
    EXPECT_EQ(Asked(), asked + 2);
    EXPECT_EQ(document->Vertices.Count(), c.key_points_after + 1);
    EXPECT_FALSE(document->Solved);
    EXPECT_FALSE(MidPotential().has_value());
    EXPECT_EQ(console.CommandEdit->text().toStdString(), "");
  }
}

// Changes to a solved project: Open's road offers them for saving, typed
// or from the menu, and then still asks about the solution, which no save
// keeps.
TEST_F(SolvedProjectReplacedTest, OpeningOverChangesAndASolutionAsksAboutBoth) {
  TMVConsole& console = *run.program.Console();
  const std::string disk = run.File("disk.sdo");
  const std::string save_question = "Проект \"" + AsciiUpper(disk) + "\" изменён. Сохранить изменения?";
  const std::string opens = CommandFile("opens.inp", "LOADFILE," + disk + "\n");
  form->Dialogs().open_project = [&] { return std::optional(disk); };
  const auto typed = [&] {
    console.CommandEdit->setText(QString::fromStdString("LOADFILE," + disk));
    QTest::keyClick(console.CommandEdit, Qt::Key_Return);
  };
  struct Case {
    const char* how;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"typed", typed},
      {"\"Из файла ...\" with a file that opens one", [&] { FromFile(opens); }},
      {"the menu's open", [&] { MenuItem("Файл/Считать задачу")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SavedDisk();
    MenuItem("Задача/Решить задачу")->trigger();
    ASSERT_TRUE(document->Solved);
    ASSERT_EQ(Run("KP,30,30"), 0);  // a change of the model
    ASSERT_TRUE(document->Solved);

    // Not saved, but the solution kept: the project stays as it is.
    const size_t boxes = run.boxes.size();
    run.answers = {QMessageBox::No, QMessageBox::Cancel};
    c.open();
    ASSERT_EQ(run.boxes.size(), boxes + 2);
    EXPECT_EQ(run.boxes[boxes].text, save_question);
    EXPECT_EQ(run.boxes[boxes + 1].text, kDiscardQuestion);
    EXPECT_EQ(document->Vertices.Count(), 6);
    EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);

    // Saved, and the solution let go: the saved project opens.
    run.answers = {QMessageBox::Yes, QMessageBox::Ok};
    c.open();
    ASSERT_EQ(run.boxes.size(), boxes + 4);
    EXPECT_EQ(run.boxes[boxes + 2].text, save_question);
    EXPECT_EQ(run.boxes[boxes + 3].text, kDiscardQuestion);
    EXPECT_EQ(document->Vertices.Count(), 6);  // with the key point the save kept
    EXPECT_FALSE(MidPotential().has_value());
    EXPECT_FALSE(form->Project().IsModified());
  }
}

// "Загрузить пакет" puts a package's results in the place of the solution
// in memory: asked first, as every road that drops a solution.
TEST_F(SolvedProjectReplacedTest, LoadingAPackageAsksBeforeDroppingASolution) {
  const std::filesystem::path package = run.environment.app_dir() / "package";
  std::filesystem::create_directory(package);
  form->Dialogs().package_folder = [&](const std::string&) { return std::optional(package.string()); };
  int copies = 0;
  form->SetSolverFileCopier([&](const std::string& from, const std::string& to) {
    ++copies;
    return CopySolverFiles(from, to);
  });
  SavedDisk();
  MenuItem("Задача/Решить задачу")->trigger();
  ASSERT_NEAR(MidPotential().value_or(0), 50, 1e-6);
  MenuItem("Инструменты/Сохранить пакет")->trigger();  // keeps this solution: nothing to ask
  ASSERT_EQ(copies, 1);
  EXPECT_EQ(Asked(), 0);

  run.answers = {QMessageBox::Cancel};
  MenuItem("Инструменты/Загрузить пакет")->trigger();
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(copies, 1);  // nothing copied
  EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);

  run.answers = {QMessageBox::Ok};
  MenuItem("Инструменты/Загрузить пакет")->trigger();
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(copies, 2);
  EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);  // the package's, read back

  // Without a solution in memory nothing is lost: no question.
  ASSERT_EQ(Run("LOADFILE," + run.File("disk.sdo")), 0);
  ASSERT_FALSE(document->Solved);
  MenuItem("Инструменты/Загрузить пакет")->trigger();
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(copies, 3);
  EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
}

TEST_F(ProjectReplacedTest, TheViewsShowTheProjectACommandFileMadeAndKeepTheZoomWithinIt) {
  const ViewWindow all[] = {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh, ViewWindow::kResult};
  // A small drawing away from the origin, each view fitted to it.
  ASSERT_EQ(Run("RECT,50,50,70,52"), 0);
  form->FitAllViews();
  for (ViewWindow view : all) ASSERT_TRUE(InSight(view, 70, 52));
  ASSERT_FALSE(InSight(ViewWindow::kGeometry, 0, 0));

  // Typed NEWFILE: nothing drawn yet, so the views show the axes.
  ASSERT_EQ(Run("NEWFILE"), 0);
  for (ViewWindow view : all) EXPECT_TRUE(InSight(view, 0, 0)) << StageOf(view);

  // A command file that starts a project and draws it: each view shows it whole.
  FromFile(CommandFile("bar.inp", "NEWFILE\nRECT,0,0,100,10\n"));
  ASSERT_EQ(document->Vertices.Count(), 5);
  for (ViewWindow view : all) {
    EXPECT_TRUE(InSight(view, 0, 0)) << StageOf(view);
    EXPECT_TRUE(InSight(view, 100, 10)) << StageOf(view);
  }

  // Within one project the user's zoom stays, through commands, switches and
  // an Undo (whose snapshot is the same project).
  form->ShowStage(0);
  TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
  geometry->ZoomIn->click();
  const ViewTransform zoomed = geometry->Port()->Transform();
  ASSERT_EQ(Run("KP,40,5"), 0);
  form->ShowStage(1);
  form->ShowStage(0);
  ASSERT_EQ(Run("UNDO"), 0);
  ASSERT_EQ(document->Vertices.Count(), 5);
  EXPECT_EQ(geometry->Port()->Transform().ScaleX, zoomed.ScaleX);
  EXPECT_EQ(geometry->Port()->Transform().OriginX, zoomed.OriginX);
  EXPECT_EQ(geometry->Port()->Transform().OriginY, zoomed.OriginY);
}

TEST_F(ProjectReplacedTest, AChartOfTheOldMeshLetsGoOfItsNodes) {
  ViewOptions().TaskType = 5;
  form->RunWindowAction("TimePostprocessor");
  TTimeHistoryPostprocForm* chart = TimeHistoryHookTarget();
  ASSERT_NE(chart, nullptr);
  chart->PlotNodeHistory(102, 10);  // no run read: an empty line, but node 102 of this mesh
  chart->PlotNodeHistory(3, 10);
  ASSERT_EQ(chart->Series().size(), 2u);
  ASSERT_EQ(Run("KP,1,1"), 0);  // the mesh stays: so do the nodes
  EXPECT_EQ(chart->Series().size(), 2u);

  ASSERT_EQ(Run("NEWFILE"), 0);
  EXPECT_TRUE(chart->Series().empty());
  EXPECT_EQ(chart->cbElemList->count(), 0);
  EXPECT_NE(chart->Note().find("102, 3"), std::string::npos) << chart->Note();
  chart->close();
}

}  // namespace
}  // namespace morvis
