// Another project in the running program, made by a command file or typed:
// a command file that would drop unsaved work asks first, as a new project
// does; the views show the new project whole (or the axes, while it is
// empty) and keep the user's zoom within one project; a chart of the old
// mesh's nodes lets go of them and says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <string>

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

  // A line that keeps the project, and any line over a project with nothing
  // unsaved, runs without a word.
  const int asked = Asked();
  ASSERT_EQ(Run("KP,3,3"), 0);
  type("KP,4,4");
  ASSERT_EQ(Run("NEWFILE"), 0);
  type("NEWFILE");
  ASSERT_EQ(Run("LOADFILE," + run.File("other.sdo")), 0);
  type("LOADFILE," + run.File("other.sdo"));
  EXPECT_EQ(Asked(), asked);
  EXPECT_EQ(document->Vertices.Count(), 5);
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
