// The main window's own actions: what its menu items and tool buttons do
// beyond sending one command line.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolButton>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/undo_object.h"
#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "preprocessing/export/qmg_export.h"
#include "ui/dialogs/about_form.h"
#include "ui/dialogs/convert_material_form.h"
#include "ui/dialogs/task_description.h"
#include "ui/dialogs/triangulator_params_form.h"
#include "ui/mainform/geometry_actions.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/main_menu_table.h"
#include "ui/mainform/plugin_actions.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

// Disables a button and shows it so while `work` runs (a solve takes long).
template <class Work>
void WhileDisabled(QToolButton* button, Work work) {
  if (button != nullptr) {
    button->setEnabled(false);
    button->repaint();
  }
  work();
  if (button != nullptr) button->setEnabled(true);
}

}  // namespace

void TMainForm::BindWindowActions() {
  BindToolActions();
  BindProjectActions();

  SetWindowAction("Exit", [this] { close(); });
  SetWindowAction("Delete", [this] { DeleteAction(); });
  SetWindowAction("SelectAll", [this] { SelectAllAction(); });
  SetWindowAction("QmgFile", [this] { QmgFileAction(); });
  SetWindowAction("SplitFull", [this] { SplitAction(SplitKind::kFull); });
  SetWindowAction("SplitCrossings", [this] { SplitAction(SplitKind::kCrossings); });
  SetWindowAction("SplitAtVertices", [this] { SplitAction(SplitKind::kAtVertices); });
  SetWindowAction("Mesh", [this] { MeshAction(); });
  SetWindowAction("Solve", [this] { SolveAction(); });
  SetWindowAction("SolveAll", [this] {
    MeshAction();
    SolveAction();
  });
  SetWindowAction("SolveButton", [this] { SolveButtonAction(); });
  SetWindowAction("ContinueSolve", [this] { ContinueSolveAction(); });
  SetWindowAction("BuildMeshButton", [this] { BuildMeshButtonAction(); });
  SetWindowAction("AutoAreas", [this] { AutoAreasAction(); });
  SetWindowAction("ExtrudeArea", [this] { ExtrudeAreaAction(); });
  SetWindowAction("Intervals", [this] { IntervalsAction(); });
  SetWindowAction("Redo", [this] { RedoAction(); });
  // These three act on their check mark (see MakeAction); bound so that
  // their items are usable.
  SetWindowAction("Comment", [] {});
  SetWindowAction("InfoPanel", [] {});
  SetWindowAction("Shading", [] {});

  SetWindowAction("SolverOptions", [this] { SolverOptions(document_.TaskType); });
  SetWindowAction("SolverConfiguration", [this] { SolverConfiguration(document_.TaskType); });
  // The Triangle route's plug-in has no window of its own: its switches,
  // triangle.ini, are its options and its configuration, edited by the
  // switch editor.
  SetWindowAction("TriangulatorOptions", [this] {
    TriangulatorOptions(document_.TaskType);
    EditMesherSwitches(this, document_.TaskType);
    views_.ShowMesherBound();
  });
  SetWindowAction("TriangulatorConfiguration", [this] {
    TriangulatorConfiguration(document_.TaskType);
    EditMesherSwitches(this, document_.TaskType);
    views_.ShowMesherBound();
  });

  SetWindowAction("Tile", [this] { views_.Tile(); });
  SetWindowAction("Cascade", [this] { views_.Cascade(); });
  SetWindowAction("About", [this] { TAboutForm::Execute(this); });
  SetWindowAction("ImportMaterials", [this] { TConvert_material_form::Execute(this); });
  SetWindowAction("ShowConsole", [this] {
    if (show_console) show_console();
  });
}

void TMainForm::BindToolActions() {
  const auto tool = [this](void (DrawingToolState::*click)()) {
    return [this, click] {
      (tools_.*click)();
      if (tool_clicked) tool_clicked();
    };
  };
  SetWindowAction("SelectMode", tool(&DrawingToolState::ClickSelectMode));
  SetWindowAction("MoveMode", tool(&DrawingToolState::ClickMoveMode));
  SetWindowAction("AddMode", tool(&DrawingToolState::ClickAddMode));
  SetWindowAction("VertexTool", tool(&DrawingToolState::ClickVertexTool));
  SetWindowAction("SegmentTool", tool(&DrawingToolState::ClickSegmentTool));
  SetWindowAction("CurveTool", tool(&DrawingToolState::ClickCurveTool));
  SetWindowAction("PolylineTool", tool(&DrawingToolState::ClickPolylineTool));
  SetWindowAction("RectangleTool", tool(&DrawingToolState::ClickRectangleTool));
  SetWindowAction("CircleTool", tool(&DrawingToolState::ClickCircleTool));
  SetWindowAction("AreaTool", tool(&DrawingToolState::ClickAreaTool));
  SetWindowAction("VolumeTool", tool(&DrawingToolState::ClickVolumeTool));
}

// "Генерация разбиения": the mesh with the busy indicator at half way, then
// the views fitted and the task's solver loaded again (meshing loaded the
// mesher plug-in in its place).
void TMainForm::MeshAction() {
  Services().ShowProgress(50);
  activateWindow();
  Send(lines::kMesh);
  Services().ShowProgress(100);
  Services().CloseProgress();
  RedrawViewPorts(true);
  LoadSolverForTask(document_.TaskType);
}

// "Вычислить": the solve, then the mesh view with its colour scale.
void TMainForm::SolveAction() {
  Send(lines::kSolve);
  views_.Redraw(ViewWindow::kMesh, true);
}

void TMainForm::SolveButtonAction() {
  WhileDisabled(Button("ShowResult"), [this] { SolveAction(); });
}

void TMainForm::ContinueSolveAction() {
  WhileDisabled(Button("ShowResult"), [this] {
    Send(lines::kContinueSolve);
    views_.Redraw(ViewWindow::kMesh, true);
  });
}

void TMainForm::BuildMeshButtonAction() {
  WhileDisabled(Button("BuildMesh"), [this] {
    MeshAction();
    if (document_.GetTaskClass() == kLayersTask) {
      // A failed mesh run keeps the mesh it had, extruded already or not: only
      // a new one is extruded (the mesh run has said why there is none).
      if (document_.Meshed && !document_.SourceAsLayers()) RunWindowAction("ExtrudeMesh");
      RunWindowAction("View3D");
    }
  });
}

void TMainForm::DeleteAction() {
  DeleteSelectedObjects(document_, tools_);
  RedrawViewPorts(false);
}

void TMainForm::SelectAllAction() {
  if (!InvertSelectionOnLayer(document_, tools_)) {
    Services().MessageBox(texts::kSelectModeNeeded, texts::kPreprocessorCaption, MessageButtons::Ok,
                          MessageKind::Warning);
    return;
  }
  views_.Redraw(ViewWindow::kGeometry, false);
}

void TMainForm::SplitAction(SplitKind kind) {
  SplitDrawing(document_, kind);
  RedrawViewPorts(false);
}

// The hidden tool button of the QMG route: the geometry as a brep file.
void TMainForm::QmgFileAction() {
  if (WriteQmgBrepFile(document_, "qmgdata.txt"))
    Services().MessageBox("Done", texts::kApplicationTitle, MessageButtons::Ok, MessageKind::Information);
  else
    Services().MessageBox("Ошибка записи в файл qmgdata.txt", texts::kApplicationTitle, MessageButtons::Ok,
                          MessageKind::Error);
}

void TMainForm::RedoAction() {
  // Only a command that Undo took back is repeated; with none the item says
  // why instead of doing nothing (or repeating the last command).
  if (!document_.Undo.CanRedo()) {
    statusBar()->showMessage(QString::fromUtf8(texts::kNothingToRedo), 5000);
    Services().Beep();
    return;
  }
  Send(lines::kRedo);
}

void TMainForm::AutoAreasAction() {
  // As a command line, so that it is echoed, journalled and undoable.
  Send(lines::kAutoAreas);
  views_.SelectFirstArea();
}

void TMainForm::ExtrudeAreaAction() {
  const std::optional<std::string> line = ExtrudeSelectedAreaLine(document_);
  if (!line) {
    Services().MessageBox(texts::kAreaMustBeSelected, texts::kAttentionCaption, MessageButtons::Ok,
                          MessageKind::Warning);
    return;
  }
  Send(*line);
}

void TMainForm::ShadingAction(int mode) {
  ViewOptions().ShadingMode = static_cast<std::uint8_t>(mode);
  views_.Redraw(ViewWindow::kResult, true);
}

void TMainForm::CommentAction(bool checked) {
  if (!checked) {
    if (comment_) {
      QWidget* frame = comment_->parentWidget();
      comment_->Release();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) sub->deleteLater();
    }
    return;
  }
  auto* window = new TTaskDescription(
      document_.Description, [this](const TTaskDescription::Lines& lines) { document_.Description = lines; },
      [this] {
        if (QAction* item = Action("Comment")) item->setChecked(false);
      });
  comment_ = window;
  client_area_->addSubWindow(window)->show();
}

void TMainForm::ShowDescription(const std::vector<std::string>& lines) {
  if (comment_) comment_->ShowLines(lines);
}

void TMainForm::InfoPanelAction(bool checked) {
  if (checked)
    info_panel_.Enable();
  else
    info_panel_.Disable();
}

void TMainForm::IntervalsAction() {
  switch (ViewOptions().TaskType) {
    case 3:
    case 4: RunWindowAction("FrequencyIntervals"); break;
    case 5: RunWindowAction("TimeIntervals"); break;
    default:
      if (QToolButton* button = Button("IntervalBtn")) wanted_enabled_[button] = false;
      RefreshActionStates();
      break;
  }
}

}  // namespace morvis
