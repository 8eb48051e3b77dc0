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
#include "ui/mainform/main_form.h"
#include "ui/mainform/view_windows.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

constexpr const char* kDiscardQuestion = "Текущая задача будет удалена из памяти. Продолжить?";

class ProjectReplacedTest : public testing::RunningMainWindowTest {
 protected:
  /// A command file in the program folder.
  std::string CommandFile(const std::string& name, const std::string& text) {
    const std::string file = run.File(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  /// "Из файла ..." of the console with the file chosen.
  void FromFile(const std::string& file) { run.program.Console()->model().RunCommandFile(file); }
  /// A menu item by its path of texts, "Файл/Новая задача/Плоская".
  QAction* MenuItem(const std::string& path) {
    QList<QAction*> items = form->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& text : QString::fromStdString(path).split('/')) {
      found = nullptr;
      for (QAction* item : items)
        if (item->text().remove('&') == text) found = item;
      if (found == nullptr) return nullptr;
      items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
  }
  int Asked() const {
    int asked = 0;
    for (const testing::ShownBox& box : run.boxes) asked += box.text == kDiscardQuestion;
    return asked;
  }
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

TEST_F(ProjectReplacedTest, ALineTypedInTheConsoleThatDropsUnsavedWorkAsksNewsQuestion) {
  ConsoleModel& console = run.program.Console()->model();
  ASSERT_EQ(Run("RECT,0,0,10,5"), 0);
  ASSERT_EQ(Run("SAVEFILE," + run.File("other.sdo")), 0);  // four key points
  const std::string starts_anew = CommandFile("anew.inp", "NEWFILE\nKP,50,50\n");
  const auto type = [&](const std::string& line) {
    console.SetEditLine(line);
    console.RunEditLine();
  };
  const auto menu_new = [&](const std::string&) { MenuItem("Файл/Новая задача/Плоская")->trigger(); };
  console.SetEditLine("");
  struct Case {
    const char* how;
    std::function<void(const std::string&)> act;
    std::string line;
    int key_points_after;  // when answered OK
  };
  const Case cases[] = {
      {"typed", type, "NEWFILE", 0},
      {"typed, lower case, with a type", type, "newfile,PLANE", 0},
      {"typed", type, "LOADFILE," + run.File("other.sdo"), 4},
      {"typed, a file that starts anew", type, "RUN," + starts_anew, 1},
      {"the menu's new project", menu_new, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ": " + c.line);
    ASSERT_EQ(Run("NEWFILE"), 0);
    ASSERT_EQ(Run("RECT,100,100,120,130"), 0);
    ASSERT_EQ(Run("KP,1,2"), 0);  // five key points, not saved

    const int asked = Asked();
    run.answers.push_back(QMessageBox::Cancel);
    c.act(c.line);
    EXPECT_EQ(Asked(), asked + 1);
    EXPECT_EQ(document->Vertices.Count(), 6);  // nothing replaced
    EXPECT_EQ(console.EditLine(), c.line);     // kept, to run later

    run.answers.push_back(QMessageBox::Ok);
    c.act(c.line);
    EXPECT_EQ(Asked(), asked + 2);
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
           [&] { type("NEWFILE"); }, [&] { menu_new(""); }}) {
    run.answers.push_back(QMessageBox::Cancel);
    starts_new();
    EXPECT_EQ(Asked(), asked_before_new + 1);
    EXPECT_EQ(document->Vertices.Count(), 5);
    ++asked_before_new;
  }
}

// The same with the package's mesher and static axisymmetric solver, for a
// project that is solved for real.
class SolvedProjectReplacedTest : public ProjectReplacedTest {
 protected:
  void SetUp() override {
    const std::filesystem::path programs = MORVIS_PROGRAM_DIR;
    run.InstallMesher(programs);
    std::filesystem::create_symlink(programs / "piezoaxi", run.environment.app_dir() / "piezoaxi");
    StartProgram();
  }
  /// A PZT-4 disk 20 mm across and 2 mm thick between electrodes at 0 and
  /// 100 V, held against rigid motion only: the field in it is uniform, so
  /// the potential halfway up is 50 V whatever the material's constants.
  /// Saved, so that the project loaded from it has nothing unsaved.
  std::string SavedDisk() {
    const std::string file = run.File("disk.sdo");
    for (const char* line : {"NEWFILE", "SSOL,STATSYMM", "SETSOLVOPT,OMEGA,0", "UNITS,MM", "KP,0,0", "KP,10,0",
                             "KP,10,2", "KP,0,2", "LINEKP,1,2", "LINEKP,2,3", "LINEKP,3,4", "LINEKP,4,1",
                             "ADDAREA,5,1,MATERIAL=PZT-4", "MV,1,UN_S1,0", "MV,1,UN_S2,0", "MV,4,UN_S1,0",
                             "MV,4,UN_S2,0", "MV,1,PHI_S1,0", "MV,3,PHI_S1,100"})
      EXPECT_EQ(Run(line), 0) << line;
    EXPECT_EQ(Run("SAVEFILE," + file), 0);
    return file;
  }
  /// The potential halfway up the disk, or nothing while there is no solution.
  std::optional<double> MidPotential() {
    std::string result;
    if (Run("VALUE,5,1,R=2", &result) != 0) return std::nullopt;
    return std::strtod(GetXMLAttr(result, "DEFAULT").c_str(), nullptr);
  }
};

// A clean project, solved with F9: nothing of the model is unsaved, but the
// solution is in memory only. Every road to another project asks New's
// question; Cancel keeps the project and its solution (and a typed line in
// the edit line), OK replaces the project.
TEST_F(SolvedProjectReplacedTest, EveryRoadToAnotherProjectAsksBeforeDroppingASolution) {
  TMVConsole& console = *run.program.Console();
  const std::string disk = SavedDisk();
  const std::string starts_anew = CommandFile("anew.inp", "NEWFILE\n");
  const std::string opens = CommandFile("opens.inp", "LOADFILE," + disk + "\n");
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
      {"\"Из файла ...\" with a file that opens one", from_file, opens, 4, false},
      {"the menu's new project", menu("Файл/Новая задача/Плоская"), "", 0, false},
      {"the menu's open", menu("Файл/Считать задачу"), "", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ": " + c.line);
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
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
