// The windows of this folder in the running program, offscreen: every menu
// item and tool button has its window, SWIN opens the list windows, the
// navigator switches the views, the solver's items open morvis' own windows
// for plug-ins without any, and the open dialog carries the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/main_menu_table.h"
#include "ui/results/time_history_form.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/testing/project_files.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/views/view_port_form.h"
#include "ui/windows/lists/list_windows.h"
#include "ui/windows/materials/material_form.h"
#include "ui/windows/navigator/navigator_pad.h"
#include "ui/windows/preview/file_preview.h"
#include "ui/windows/solverconfig/solver_config_form.h"
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"
#include "ui/windows/tests/modal_answers.h"
#include "ui/windows/window_actions.h"

namespace morvis {
namespace {

class WindowsInMainFormTest : public testing::RunningMainWindowTest {
 protected:
  void SetUp() override { StartProgram(/*show=*/false); }

  testing::ModalAnswers answers;
};

// The windows the other window work brings (time history, intervals, the
// selection transforms, the post-processor parameters, the help browser)
// are bound there.
const std::set<std::string> kWindowsOfOtherWork = {"TimePostprocessor", "TimeIntervals", "FrequencyIntervals",
                                                   "Transform", "PostprocessorParameters", "InternetHelp"};

TEST_F(WindowsInMainFormTest, NoItemOrButtonWaitsForAWindow) {
  for (const MainMenuItem& item : MainMenuItems()) {
    if (item.action == nullptr || kWindowsOfOtherWork.count(item.action)) continue;
    EXPECT_TRUE(form->HasWindowAction(item.action)) << item.name << " runs " << item.action;
  }
  for (const ToolButtonItem& button : ToolButtonItems()) {
    if (button.action == nullptr || kWindowsOfOtherWork.count(button.action)) continue;
    EXPECT_TRUE(form->HasWindowAction(button.action)) << button.name << " runs " << button.action;
  }
  for (const char* name : {"ViewPort3D", "MaterialEditor", "TaskEditor", "Preferences"})
    EXPECT_TRUE(form->Action(name)->isEnabled()) << name;
  EXPECT_TRUE(form->Action("TaskEditor")->isVisible());
  for (const char* name : {"SolverParams", "SolverConfig", "DaosBtn", "TB_TriangList", "ToolButton15"})
    EXPECT_TRUE(form->Button(name)->isEnabled()) << name;
  ASSERT_NE(NavigatorPad(*form), nullptr);
  EXPECT_TRUE(NavigatorPad(*form)->isVisible()) << "shown at start-up";
}

TEST_F(WindowsInMainFormTest, SwinOpensTheListWindowsModally) {
  document->Vertices.AddVertex(1, 2, 0);
  document->Vertices.AddVertex(3, 4, 0);
  answers.Then<TVertexLister>([](TVertexLister& lister) {
    EXPECT_EQ(lister.GridRowCount(), 4);
    EXPECT_EQ(lister.CellText(2, 1), "3.0000000000");
    lister.ClickRow(2);
    lister.close();
  });
  EXPECT_EQ(Run("SWIN,KP"), 0);
  EXPECT_EQ(document->Selection.VertexSelection.Members(), std::vector<std::int32_t>{2});
  // Two lists share each caption; the line above the grid tells them apart.
  const auto shows = [&]<class Lister>(const char* line, const char* caption, const char* list) {
    answers.Then<Lister>([&](Lister& lister) {
      EXPECT_EQ(lister.windowTitle(), QString::fromUtf8(caption));
      EXPECT_EQ(lister.ListName(), QString::fromUtf8(list));
      lister.close();
    });
    EXPECT_EQ(Run(line), 0) << line;
  };
  shows.operator()<TVertexLister>("SWIN,KP", "Список вершин", "Вершины геометрии (ключевые точки)");
  shows.operator()<TVertexLister>("SWIN,NODE", "Список вершин", "Узлы разбиения");
  shows.operator()<TEdgeLister>("SWIN,EDGE", "Список ребер", "Рёбра геометрии");
  shows.operator()<TEdgeLister>("SWIN,MESHEDGE", "Список ребер", "Рёбра разбиения");
  answers.Then<TTriLister>([](TTriLister& lister) {
    EXPECT_EQ(lister.GridRowCount(), 2);  // no mesh: the placeholder only
    lister.close();
  });
  form->Button("ElemListBtn")->click();
  EXPECT_EQ(answers.answered, 6);
  EXPECT_EQ(answers.unanswered, 0);
}

// "Разместить каскадом": every view keeps most of the client area (not a
// size hint of some 400 × 130 px with its controls drawn over each other),
// and every title bar stays in sight below the one before.
TEST_F(WindowsInMainFormTest, CascadeKeepsEveryViewLargeAndEveryTitleInSight) {
  form->Action("Cascade")->trigger();
  const QSize room = form->ClientArea()->viewport()->size();
  std::set<int> tops;
  for (ViewWindow view : {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh, ViewWindow::kResult}) {
    auto* frame = qobject_cast<QMdiSubWindow*>(form->Views().Get(view)->parentWidget());
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_GE(frame->width(), room.width() * 3 / 5);
    EXPECT_GE(frame->height(), room.height() * 3 / 5);
    EXPECT_LE(frame->geometry().right(), room.width());
    tops.insert(frame->y());
  }
  EXPECT_EQ(tops.size(), 4u);
}

TEST_F(WindowsInMainFormTest, TheNavigatorShowsOneViewAndItsPage) {
  NavigatorPad(*form)->ShowView(2);
  for (ViewWindow view : {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kResult}) {
    auto* frame = qobject_cast<QMdiSubWindow*>(form->Views().Get(view)->parentWidget());
    EXPECT_TRUE(frame->isMinimized());
  }
  auto* mesh = qobject_cast<QMdiSubWindow*>(form->Views().Get(ViewWindow::kMesh)->parentWidget());
  EXPECT_FALSE(mesh->isMinimized());
  EXPECT_EQ(form->PageControl1->tabText(form->PageControl1->currentIndex()), QString::fromUtf8("Разбиение"));
}

// The pad's MESH and SOLVE show their view again after the command: a view
// shown again at its size keeps the user's zoom within the project, as
// every other way of showing it does.
TEST_F(WindowsInMainFormTest, TheNavigatorShowsAViewAgainWithItsZoom) {
  TMorvisDaosForm* pad = NavigatorPad(*form);
  ASSERT_TRUE(pad->isVisible());
  ASSERT_EQ(Run("RECT,0,0,100,10"), 0);
  const ViewWindow of_stage[] = {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh, ViewWindow::kResult};
  for (int view : {0, 2, 3}) {
    SCOPED_TRACE(view);
    pad->ShowView(view);
    TViewPortForm* window = form->Views().Get(of_stage[view]);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const QRect placed = frame->geometry();
    window->ZoomIn->click();
    const ViewTransform zoomed = window->Port()->Transform();
    pad->ShowView(1);
    pad->ShowView(view);
    EXPECT_EQ(frame->geometry(), placed);
    EXPECT_EQ(window->Port()->Transform().ScaleX, zoomed.ScaleX);
    EXPECT_EQ(window->Port()->Transform().OriginX, zoomed.OriginX);
    EXPECT_EQ(window->Port()->Transform().OriginY, zoomed.OriginY);
  }
}

// The mesher switches persist and bound the mesh over an area's own size:
// the areas panel says under the area's size which bound the next mesh
// keeps, in red where it is not the area's own, whatever set the switches.
TEST_F(WindowsInMainFormTest, TheAreasPanelSaysWhichBoundTheMeshKeeps) {
  std::filesystem::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, run.environment.solvers() / "triangle.ini",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(Run("RECT,0,0,10,10"), 0);
  ASSERT_EQ(Run("ADDAREA,5,5"), 0);
  form->ShowStage(1);
  TViewPortForm* areas = form->Views().Get(ViewWindow::kAreas);
  areas->AreaList->setCurrentRow(0);
  ASSERT_EQ(document->Areas.GetItem(1).MaxTriangleArea, 10);
  const std::string unit = areas->MaxAreaUnit->text().mid(1, areas->MaxAreaUnit->text().size() - 2).toStdString();
  struct Case {
    const char* line;
    std::string note;
    bool red;
  };
  const Case cases[] = {
      {"SETMESHOPT,MAXAREA,0.01", "Действует ключ триангулятора MAXAREA: 0.01 " + unit + ", он меньше", true},
      {"SETMESHOPT,MAXAREA,100", "Ключ триангулятора MAXAREA: 100 " + unit, false},
      {"SETMESHOPT,MAXAREA", "Ключ триангулятора MAXAREA выключен: площадь треугольников не ограничена", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string said;
    ASSERT_LT(Run(c.line, &said), 2) << said;
    EXPECT_EQ(areas->MesherBound->text().toStdString(), c.note);
    EXPECT_EQ(areas->MesherBound->styleSheet().contains("color"), c.red);
    EXPECT_TRUE(areas->MesherBound->isVisibleTo(areas));
  }
  // The area's own size typed in the panel is weighed at once.
  ASSERT_LT(Run("SETMESHOPT,MAXAREA,5"), 2);
  EXPECT_EQ(areas->MesherBound->text().toStdString(), "Действует ключ триангулятора MAXAREA: 5 " + unit + ", он меньше");
  areas->MaxArea->SetValue(2);
  emit areas->MaxArea->OnChange();
  EXPECT_EQ(document->Areas.GetItem(1).MaxTriangleArea, 2);
  EXPECT_EQ(areas->MesherBound->text().toStdString(), "Ключ триангулятора MAXAREA: 5 " + unit);
}

// The chart of a transient task is one window of the main window's, kept in
// front of the views as the dialogs are: the menu item brings it forward
// rather than opening a second one exactly on top of it.
TEST_F(WindowsInMainFormTest, TheChartIsOneWindowKeptInFrontOfTheViews) {
  ViewOptions().TaskType = 5;
  form->RunWindowAction("TimePostprocessor");
  const QList<TTimeHistoryPostprocForm*> opened = form->findChildren<TTimeHistoryPostprocForm*>();
  ASSERT_EQ(opened.size(), 1);
  TTimeHistoryPostprocForm* chart = opened.front();
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowType(), Qt::Tool);
  EXPECT_TRUE(chart->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  form->Views().Get(ViewWindow::kMesh)->ZoomIn->click();
  chart->lower();  // as a click in the main window would put it
  form->RunWindowAction("TimePostprocessor");
  EXPECT_EQ(form->findChildren<TTimeHistoryPostprocForm*>(), opened);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(TimeHistoryHookTarget(), chart);

  // "Новое окно" still opens another, on purpose; the menu then brings
  // forward the one worked with last.
  chart->ToolButton4->click();
  ASSERT_EQ(form->findChildren<TTimeHistoryPostprocForm*>().size(), 2);
  for (TTimeHistoryPostprocForm* window : form->findChildren<TTimeHistoryPostprocForm*>()) window->close();
}

// The shipped plug-ins have no windows of their own: the solver's items open
// morvis' parameter dialogs and configuration window.
TEST_F(WindowsInMainFormTest, TheSolverItemsOpenTheParameterDialogsAndTheConfiguration) {
  ASSERT_EQ(document->TaskType, "STATPLANE");
  answers.Then<TSolverParameterDialog>([](TSolverParameterDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "DATA1.TXT parameters");
    dialog.reject();
  });
  form->Button("SolverParams")->click();
  EXPECT_EQ(answers.answered, 1);

  form->Button("SolverConfig")->click();
  form->Button("SolverConfig")->click();  // brings the one window forward
  const QList<TSolverConfigForm*> windows = form->findChildren<TSolverConfigForm*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.front()->TaskName(), "STATPLANE");
  windows.front()->close();
}

TEST_F(WindowsInMainFormTest, TheMaterialEditorRefillsTheViewsMaterialBoxes) {
  answers.Then<TMaterialForm>([](TMaterialForm& editor) {
    editor.AddBtn->click();
    editor.CloseBtn->click();
  });
  form->Action("MaterialEditor")->trigger();
  ASSERT_EQ(answers.answered, 1);
  const QComboBox* box = form->Views().Get(ViewWindow::kAreas)->AreaMaterialName;
  EXPECT_EQ(box->itemText(box->count() - 1), "< ? >");
}

TEST_F(WindowsInMainFormTest, TheOpenDialogCarriesThePreviewWithoutTouchingTheProject) {
  testing::WriteProject(run.File("other.sdo"), {{"steel"}});
  const std::string open_project = document->FileName;
  TFilePreview* preview = FilePreview(*form);
  ASSERT_NE(preview, nullptr);
  answers.Then<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_TRUE(preview->isVisible());
    // The file the user highlights (the dialog's own signal; its view fills in the background).
    emit dialog.currentChanged(QString::fromStdString(run.File("other.sdo")));
    EXPECT_EQ(preview->FileName()->text(), "other.sdo");
    dialog.reject();
  });
  form->Action("OpenProject")->trigger();
  EXPECT_EQ(answers.answered, 1);
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(document->FileName, open_project);
  EXPECT_EQ(document->Vertices.Count(), 1);
}

}  // namespace
}  // namespace morvis
