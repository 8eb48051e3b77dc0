// Every menu item and tool button of the main window that a user can click
// answers: it opens a window or a file dialog, sends a command line, shows a
// message, changes the drawing, the tool state or the views, or turns its own
// check mark. Each is clicked on the same small drawing with every effect
// recorded; one that does none of these is silent, and silence fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/global/view_options.h"
#include "preprocessing/layered/mesh_extrusion.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/project_fingerprint.h"
#include "ui/startup/testing/running_program.h"

namespace morvis {
namespace {

// Windows and MDI children shown while an item runs: recorded, then closed
// (a modal one from inside its own loop).
class ShownWindows : public QObject {
 public:
  ShownWindows() { qApp->installEventFilter(this); }
  ~ShownWindows() override { qApp->removeEventFilter(this); }

  std::vector<std::string> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !(widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget) != nullptr)) return false;
    if (qobject_cast<QMenu*>(widget) != nullptr) return false;  // a menu opening is not an answer
    const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    shown.push_back(name.toStdString());
    QTimer::singleShot(0, widget, [widget] {
      if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
      else
        widget->close();
    });
    return false;
  }
};

// The state a click may change, as one comparable text.
std::string DrawingState(const Object_2D& document) {
  std::ostringstream state;
  state << ProjectFingerprint(document) << '|' << document.Selection.VertexSelection.Count() << ','
        << document.Selection.EdgeSelection.Count() << ',' << document.Selection.SurfaceSelection.Count();
  for (int i = 1; i < document.Vertices.Count(); ++i) state << ',' << int(document.Vertices.GetItem(i)->Selected);
  for (int i = 1; i < document.Edges.Count(); ++i) state << ',' << int(document.Edges.GetItem(i)->Selected);
  state << '|' << document.Fields.Count() << '|' << document.MeshVertices.Count();
  return state.str();
}

std::string ToolState(TMainForm& form) {
  const EditorPreferences& modes = EditorModes();
  std::ostringstream state;
  state << int(modes.EditMode) << int(modes.TargetMode) << int(modes.PrimitivesMode) << int(modes.CurrentMeasure);
  for (QToolButton* button : form.findChildren<QToolButton*>()) state << button->isChecked();
  return state.str();
}

std::string ViewsState(TMainForm& form) {
  std::ostringstream state;
  for (QMdiSubWindow* frame : form.ClientArea()->subWindowList()) {
    const QRect r = frame->geometry();
    state << frame->isMinimized() << r.x() << ',' << r.y() << ',' << r.width() << ',' << r.height() << ';';
  }
  state << form.PageControl1->currentIndex() << '|' << int(ViewOptions().ShadingMode);
  return state.str();
}

class MainFormItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.InstallMesher(MORVIS_PROGRAM_DIR);
    ASSERT_TRUE(run.Start());
    form = run.program.MainForm();
    form->SetLineSender([this](const std::string& line, int) { lines.push_back(line); });
    form->Dialogs().open_project = [this] { return dialogs.push_back("open"), std::optional<std::string>(); };
    form->Dialogs().save_project = [this] { return dialogs.push_back("save"), std::optional<std::string>(); };
    form->Dialogs().save_project_as = [this] {
      return dialogs.push_back("save as"), std::optional<std::pair<std::string, int>>();
    };
    form->Dialogs().import_model = [this] { return dialogs.push_back("import"), std::optional<std::string>(); };
    form->Dialogs().package_folder = [this](const std::string&) {
      return dialogs.push_back("package"), std::optional<std::string>();
    };
  }

  // A triangle with a point on one side, and two crossing segments beside
  // it, the point flagged and a segment selected: something for every
  // direct action to work on.
  void Draw() {
    Object_2D& document = *GlobalDocument();
    document.Clear();
    const int a = document.Vertices.AddVertex(0, 0, 0);
    const int b = document.Vertices.AddVertex(10, 0, 0);
    const int c = document.Vertices.AddVertex(0, 10, 0);
    document.Edges.AddEdge(a, b);
    document.Edges.AddEdge(b, c);
    document.Edges.AddEdge(c, a);
    const int on_side = document.Vertices.AddVertex(5, 0, 0);
    const int f = document.Vertices.AddVertex(20, 0, 0);
    const int g = document.Vertices.AddVertex(30, 10, 0);
    const int h = document.Vertices.AddVertex(20, 10, 0);
    const int i = document.Vertices.AddVertex(30, 0, 0);
    const int crossing = document.Edges.AddEdge(f, g);
    document.Edges.AddEdge(h, i);
    document.Vertices.GetItem(on_side)->Selected = 1;
    document.Selection.EdgeSelection.Add(crossing);
    form->Project().MarkSaved();
    form->ShowStage(0);
    // The extra windows hidden, so that bringing one up is seen.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != form && window->isVisible()) window->hide();
  }

  // Clicks once and lists what happened; empty: silence.
  std::vector<std::string> Click(const std::function<void()>& click, QAction* checkable) {
    Object_2D& document = *GlobalDocument();
    lines.clear();
    dialogs.clear();
    windows.shown.clear();
    const size_t boxes = run.boxes.size();
    const std::string drawing = DrawingState(document);
    const std::string tools = ToolState(*form);
    const std::string views = ViewsState(*form);
    const bool checked = checkable != nullptr && checkable->isChecked();
    form->statusBar()->clearMessage();
    click();
    QApplication::processEvents();
    std::vector<std::string> effects;
    for (const std::string& line : lines) effects.push_back("line " + line);
    for (const std::string& dialog : dialogs) effects.push_back("dialog " + dialog);
    for (const std::string& window : windows.shown) effects.push_back("window " + window);
    for (size_t i = boxes; i < run.boxes.size(); ++i) effects.push_back("message " + run.boxes[i].text);
    if (!form->statusBar()->currentMessage().isEmpty())
      effects.push_back("status " + form->statusBar()->currentMessage().toStdString());
    if (DrawingState(document) != drawing) effects.push_back("drawing");
    if (ToolState(*form) != tools) effects.push_back("tools");
    if (ViewsState(*form) != views) effects.push_back("views");
    if (checkable != nullptr && checkable->isChecked() != checked) effects.push_back("check mark");
    return effects;
  }

  // The menu items a user can reach: visible and enabled, under menus that are.
  void ReachableItems(const QList<QAction*>& actions, std::vector<QAction*>& items) {
    for (QAction* action : actions) {
      if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
      if (action->menu() != nullptr)
        ReachableItems(action->menu()->actions(), items);
      else
        items.push_back(action);
    }
  }

  morvis::testing::RunningProgram run;
  TMainForm* form = nullptr;
  ShownWindows windows;
  std::vector<std::string> lines;
  std::vector<std::string> dialogs;
};

TEST_F(MainFormItemsTest, EveryEnabledMenuItemAndToolButtonAnswers) {
  std::vector<QAction*> items;
  ReachableItems(form->menuBar()->actions(), items);
  ReachableItems(form->findChild<QMenu*>("SolverPopup")->actions(), items);
  ASSERT_GT(items.size(), 40u);
  std::set<std::string> clicked;
  QAction* exit = nullptr;
  for (QAction* item : items) {
    const std::string name = item->objectName().toStdString();
    if (name == "Exit") {
      exit = item;  // last: it ends the program
      continue;
    }
    SCOPED_TRACE("menu item " + name);
    Draw();
    const std::vector<std::string> effects = Click([item] { item->trigger(); }, item->isCheckable() ? item : nullptr);
    EXPECT_FALSE(effects.empty()) << "silent";
    clicked.insert(name);
  }

  std::vector<QToolButton*> buttons;
  for (QToolButton* button : form->PageControl1->findChildren<QToolButton*>())
    if (!button->objectName().isEmpty() && !button->isHidden() && button->isEnabled()) buttons.push_back(button);
  ASSERT_GT(buttons.size(), 25u);
  for (QToolButton* button : buttons) {
    const std::string name = button->objectName().toStdString();
    SCOPED_TRACE("tool button " + name);
    Draw();
    // A tool already pressed is pressed again from another tool's state.
    EditorModes().EditMode = 0;
    EditorModes().PrimitivesMode = 2;
    form->ApplyStoredTools();
    // ("+" keeps the chosen shape: another shape takes the segment tool's place.)
    if (button->isChecked()) (name == "AddMode" ? form->Button("SelectMode") : form->Button("RectMode"))->click();
    const std::vector<std::string> effects = Click([button] { button->click(); }, nullptr);
    EXPECT_FALSE(effects.empty()) << "silent";
  }

  // The interval button of the frequency and time tasks opens their editor.
  for (const char* task : {"HARMPLANE", "TRANSPLANE"}) {
    SCOPED_TRACE(task);
    form->TaskTypeCB->setCurrentIndex(form->TaskTypeCB->findText(task));
    ASSERT_TRUE(form->Button("IntervalBtn")->isEnabled());
    const std::vector<std::string> effects = Click([this] { form->Button("IntervalBtn")->click(); }, nullptr);
    EXPECT_FALSE(effects.empty()) << "silent";
  }

  // The package, redo and help items are among them.
  for (const char* name : {"SavePackage", "LoadPackage", "Redo", "HelpContents", "OpenProject", "SaveProject"})
    EXPECT_EQ(clicked.count(name), 1u) << name;
  // Items with nothing behind them are not offered.
  for (const char* name : {"TaskType", "TaskParameters", "WindowList", "Menu_Export"})
    EXPECT_FALSE(form->Action(name)->isEnabled()) << name;
  // The post-processor parameters have their window: the button is offered
  // and answered among the buttons above.
  EXPECT_TRUE(form->Button("ToolButton2")->isEnabled());

  ASSERT_NE(exit, nullptr);
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });
  Draw();
  run.answers = {QMessageBox::No};
  exit->trigger();
  EXPECT_TRUE(closed);
}

TEST_F(MainFormItemsTest, PackagesAndTheExtrusionRunThroughTheMenu) {
  // Loading a package reads the mesh and the solution left in it.
  form->Dialogs().package_folder = [this](const std::string&) {
    return std::optional<std::string>(run.environment.app_dir().string());
  };
  Draw();
  const std::vector<std::string> load = Click([this] { form->Action("LoadPackage")->trigger(); }, nullptr);
  EXPECT_EQ(load, (std::vector<std::string>{"line MESH,true", "line SOLVE,true"}));

  // The extrusion of a meshed layered task: from the mesh button (after the
  // mesh, with the 3-D view) and from its menu item.
  form->SetLineSender([](const std::string& line, int journal) {
    int status = 0;
    std::string result;
    GlobalDocument()->Console.ExecCommand(GlobalDocument(), line, status, journal, result);
  });
  ASSERT_TRUE(form->Project().NewProject(kLayersTask));
  Object_2D& document = *GlobalDocument();
  document.Layers.GetLayer(0)->Thickness = 4;
  document.Layers.Add(2, 0);
  run.boxes.clear();  // the question before the drawing was dropped
  std::vector<std::int32_t> corners;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{30, 0}, std::pair{30, 20}, std::pair{0, 20}})
    corners.push_back(document.Vertices.AddVertex(x, y, 0));
  for (size_t k = 0; k < 4; ++k) document.Edges.AddEdge(corners[k], corners[(k + 1) % 4]);
  const int field = document.Fields.AddFieldAtPoint({15, 10, 0});
  ASSERT_GE(field, 0);
  const int area = document.Areas.AddAreaPoint(false, "", 15, 10, 0);
  document.Areas.GetItem(area).MaterialIndex = 0;
  document.Fields.GetItem(field)->SetAreaIndex(area);

  form->Send("MESH,false");
  ASSERT_TRUE(document.Meshed);
  ASSERT_FALSE(document.SourceAsLayers());
  form->Action("ExtrudeMesh")->trigger();
  EXPECT_TRUE(document.SourceAsLayers());

  const std::vector<std::string> built = Click([this] { form->Button("BuildMesh")->click(); }, nullptr);
  EXPECT_TRUE(document.Meshed);
  EXPECT_TRUE(document.SourceAsLayers());
  EXPECT_NE(std::find(built.begin(), built.end(), "window ViewPortForm3D"), built.end())
      << ::testing::PrintToString(built);
  for (const auto& box : run.boxes) ADD_FAILURE() << box.caption << ": " << box.text;

  // Extruding the extruded mesh again says why not and leaves it as it is.
  run.boxes.clear();
  const int nodes = document.MeshVertices.Count(), faces = document.MeshFields.Count();
  const std::int32_t links = document.MeshVertices.GetItem(1)->ElementCount;
  form->Action("ExtrudeMesh")->trigger();
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].text, MeshExtrusionRefusal(MeshExtrusion::kAlreadyExtruded));
  EXPECT_EQ(document.MeshVertices.Count(), nodes);
  EXPECT_EQ(document.MeshFields.Count(), faces);
  EXPECT_EQ(document.MeshVertices.GetItem(1)->ElementCount, links);
}

}  // namespace
}  // namespace morvis
