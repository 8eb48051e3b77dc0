/*
 * Fills the main window's table of named actions and its hooks with closures that open the tool
 * windows, so the main form need not know the window classes. InstallWindows makes the long-lived
 * windows as children of the form and hands the rest to the Bind functions, whose closures build
 * their windows when the action runs. The closures hold references to the form and the document,
 * so they read the data as it stands at that moment. Windows report back through callbacks, mostly
 * ending in a redraw of the views. ShowNavigator relies on InstallWindows having run, because it
 * finds the pad among the form's children.
 */
#include "ui/windows/window_actions.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <memory>
#include <type_traits>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/materials/material_base.h"
#include "kernel/services/user_services.h"
#include "preprocessing/layered/mesh_extrusion.h"
#include "solving/solve/solver_folder_files.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/plugin_actions.h"
#include "ui/resources/main_form_texts.h"
#include "ui/views/view_port_form.h"
#include "ui/windows/layers/layer_manager.h"
#include "ui/windows/lists/list_windows.h"
#include "ui/windows/materials/material_form.h"
#include "ui/windows/navigator/navigator_pad.h"
#include "ui/windows/preferences/preferences_form.h"
#include "ui/windows/preview/file_preview.h"
#include "ui/windows/solverconfig/solver_config_form.h"
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"
#include "ui/windows/taskmanager/task_manager.h"
#include "ui/windows/view3d/view_port_form_3d.h"

namespace morvis {
namespace {

// These object names are the link between InstallWindows, which sets them, and the lookup
// functions at the end, which search by them; both sides must use the same constant.
constexpr const char* kNavigatorName = "MorvisDaosForm";
constexpr const char* kPreviewName = "FilePreview";
constexpr const char* kMaterialFormName = "MaterialForm";
// The stages in the navigator's order and their view windows.
constexpr ViewWindow kNavigatorStageViews[] = {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh,
                                      ViewWindow::kResult};

// move() takes the top-left corner, hence the subtraction of the window's own centre. On an
// available area of 1920x1040 at (0, 0), a 400x300 window goes to (959 - 199, 519 - 149) = (760,
// 370). With no primary screen the window stays where it is.
void CentreListerOnScreen(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}

// A list window over one list, modal, selecting into the scene selection.
template <class Window, class List>
void RunLister(TMainForm& form, Object_2D& document, const List& list, bool centred_on_screen,
               const char* list_name = "") {
  auto* window = new Window(&form);
  window->SetListName(QString::fromUtf8(list_name));
  // The test is made at compile time, so TTriLister need not have a SetSelection that accepts this
  // argument; the other listers share the document's selection.
  if constexpr (!std::is_same_v<Window, TTriLister>) window->SetSelection(&document.Selection);
  window->Fill(list);
  // Must be set before exec(), which returns only when the window closes; picks made meanwhile
  // redraw the views behind it.
  window->selection_changed = [&form] { form.RedrawViewPorts(false); };
  if (centred_on_screen) CentreListerOnScreen(*window);
  window->exec();  // frees itself when closed
}

// The pad shows a view as SWIN does, then keeps the view clear of itself.
// Shown again at the size it had (a MESH or SOLVE of the pad shows its view
// again), a view keeps the user's zoom; only a new size fits it.
void NavigatorShowsView(TMainForm& form, TMorvisDaosForm& pad, int view) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Starts as a null rectangle, of width and height 0, and stays so when there is no screen or the
  // pad is hidden; ShowStage then receives an empty QRect.
  QRect place;
  if (screen != nullptr && pad.isVisible()) {
    // The client area's origin in the form's own coordinates, so the placement can allow for
    // whatever lies above and to the left of it.
    const QPoint client = form.ClientArea()->mapTo(&form, QPoint(0, 0));
    place = PlaceViewRect(form.frameGeometry().size(), screen->availableGeometry(), pad.size(), client);
  }
  form.ShowStage(view, place.width() > 0 && place.height() > 0 ? place : QRect());
}

// "Выдавить триангуляцию": the layered model of a meshed layered task, or a
// box saying why there is none (a mesh is extruded once).
void ExtrudeMeshAction(TMainForm& form, Object_2D& document) {
  const MeshExtrusion outcome = ExtrudeLayeredMesh(document);
  if (outcome == MeshExtrusion::kExtruded) {
    form.RedrawViewPorts(true);
    return;
  }
  // An outcome without a reason text ends silently, with neither a box nor a redraw.
  if (const char* reason = MeshExtrusionRefusal(outcome))
    Services().MessageBox(reason, texts::kPreprocessorCaption, MessageButtons::Ok, MessageKind::Warning);
}

// The mesh's area polygons (the layered model once extruded); a project
// without them shows its drawing's areas.
const Skew_fields& FieldsFor3DView(const Object_2D& document) {
  // Returns a reference into the document, not a copy. The drawing's areas are used only at a
  // count of 0; one mesh polygon is enough to choose the mesh.
  return document.MeshFields.Count() > 0 ? document.MeshFields : document.Fields;
}

void RunTaskManager(TMainForm& form) {
  TTaskManager manager(TaskFilePath(), SolversFolderPath(), &form);
  manager.exec();
}

void BindListWindows(TMainForm& form, Object_2D& document) {
  form.SetWindowAction("KeyPointList", [&form, &document] {
    RunLister<TVertexLister>(form, document, document.Vertices, true, "Вершины геометрии (ключевые точки)");
  });
  form.SetWindowAction("MeshNodeList", [&form, &document] {
    RunLister<TVertexLister>(form, document, document.MeshVertices, true, "Узлы разбиения");
  });
  form.SetWindowAction("EdgeList", [&form, &document] {
    RunLister<TEdgeLister>(form, document, document.Edges, false, "Рёбра геометрии");
  });
  form.SetWindowAction("MeshEdgeList", [&form, &document] {
    RunLister<TEdgeLister>(form, document, document.MeshEdges, false, "Рёбра разбиения");
  });
  form.SetWindowAction("ElementList", [&form, &document] {
    RunLister<TTriLister>(form, document, document.MeshElements, true);
  });
  form.SetWindowAction("TriangleList", [&form, &document] {
    // Unlike the listers this window is opened with show(), so the action returns at once and the
    // callback fires later; it therefore captures the form and no local variable.
    auto* monitor = new TTriangMonitor_Form(&form);
    monitor->Fill(&document.Scene);
    monitor->SetSelection(&document.Selection);
    monitor->selection_changed = [&form] { form.RedrawViewPorts(false); };
    monitor->show();
  });
}

void BindSolverWindows(TMainForm& form, Object_2D& document) {
  // Two actions hold copies of open_configuration, and the shared pointer makes them see one
  // window: opened by the first, it is raised by the second. The QPointer inside turns null when
  // the form is destroyed, so the next call makes a new one.
  auto config = std::make_shared<QPointer<TSolverConfigForm>>();
  const auto open_configuration = [&form, config] {
    if (*config) {
      (*config)->show();
      (*config)->raise();
      (*config)->activateWindow();
      return;
    }
    *config = new TSolverConfigForm(&form, form.TaskTypes().Index(), form.TaskTypes().Items());
  };
  form.SetWindowAction("SolverConfigWindow", open_configuration);
  // The plug-ins of this package have no windows of their own: their
  // parameters and configuration are morvis' own dialogs.
  form.SetWindowAction("SolverOptions", [&form, &document] {
    // Loading comes first so that the plug-in asked below is the one for the document's present
    // task type.
    LoadSolverForTask(document.TaskType);
    Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
    // A missing plug-in takes the same way as one with its own export; this also keeps the
    // GetTaskType call below from a null pointer.
    if (plugin == nullptr || plugin->HasExport("SetOptions")) {
      SolverOptions(document.TaskType);
      return;
    }
    EditSolverParametersOfTaskKind(&form, plugin->GetTaskType());
  });
  form.SetWindowAction("SolverConfiguration", [&document, open_configuration] {
    LoadSolverForTask(document.TaskType);
    Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
    if (plugin == nullptr || plugin->HasExport("SetConfiguration")) {
      SolverConfiguration(document.TaskType);
      return;
    }
    open_configuration();
  });
  form.SetWindowAction("TaskManager", [&form] {
    RunTaskManager(form);
    // Runs after the modal manager has closed, so the project takes up task types changed there.
    // The configure_solvers hook opens the same manager without this step.
    form.Project().TaskTypeChange();
  });
  form.Project().configure_solvers = [&form] { RunTaskManager(form); };
  // The task manager is the only way to the task types from the menus.
  if (QAction* item = form.Action("TaskEditor")) item->setVisible(true);
}

void BindOpenDialog(TMainForm& form, TFilePreview& preview) {
  // The closure stays in the form's dialog hooks; if the preview is destroyed first, the QPointer
  // reads null and the dialog opens without it.
  QPointer<TFilePreview> watcher = &preview;
  form.Dialogs().open_project = [&form, watcher]() -> std::optional<std::string> {
    QFileDialog dialog(&form);
    dialog.setWindowTitle(QString::fromUtf8(texts::kOpenTitle));
    dialog.setNameFilter(QString::fromUtf8(texts::kOpenFilter));
    const std::string folder = form.OpenDialogFolder();
    dialog.setDirectory(folder.empty() ? QDir::currentPath() : QString::fromStdString(folder));
    dialog.setDefaultSuffix(QString::fromUtf8(texts::kDefaultExtension));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QAction* preview_item = form.Action("Preview");
    if (watcher && preview_item != nullptr && preview_item->isChecked()) {
      // The preview follows the highlighted file, which a native dialog does not report.
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      watcher->FollowDialog(dialog);
      // right() is the last column inside the frame: a preview at x = 100, 300 wide, gives 399, so
      // the dialog starts at 407.
      dialog.move(watcher->frameGeometry().right() + 8, watcher->y());  // beside the preview
    }
    // Cancelling gives nullopt, which the caller can tell from a path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };
}

}  // namespace

// Meant to run once: a second call would add windows under the same object names, and the lookups
// return just one match.
void InstallWindows(TMainForm& form, Object_2D& document) {
  auto* pad = new TMorvisDaosForm(&form);
  pad->setObjectName(kNavigatorName);
  pad->show_view = [&form, pad](int view) { NavigatorShowsView(form, *pad, view); };
  pad->send_line = [&form](const std::string& line) { form.Send(line); };
  pad->tile_views = [&form] { form.Views().Tile(); };
  form.SetWindowAction("Navigator", [pad] {
    pad->show();
    pad->raise();
  });

  auto* preview = new TFilePreview(&form);
  preview->setObjectName(kPreviewName);
  BindOpenDialog(form, *preview);

  // The editor keeps to one instance for the run and is given a pointer to the document's areas,
  // one reason the document must outlive the form.
  auto* materials = new TMaterialForm(GlobalMaterialBase(), &document.Areas, &form);
  materials->setObjectName(kMaterialFormName);
  materials->areas_changed = [&form] { form.AfterCommand(kRefreshAreas); };
  form.SetWindowAction("MaterialEditor", [&form, materials] {
    // The names are refilled at each opening because the window is reused, and before the
    // emptiness test that depends on them.
    materials->FillNames();
    if (!materials->Names().empty()) {
      materials->NameList->setCurrentRow(0);  // a material to look at from the start
      // Selecting a row from code is not a click to Qt, so the click handler is called by hand to
      // show the chosen material.
      materials->NameListClick();
    }
    materials->exec();
    form.Views().FillMaterialNames();
  });

  // Packages choose their folder in the directory window; the copy is the
  // solver management's.
  form.SetSolverFileCopier([](const std::string& from, const std::string& to) { return CopySolverFiles(from, to); });

  BindListWindows(form, document);
  BindSolverWindows(form, document);

  form.SetWindowAction("View3D", [&form, &document] {
    // The polygons are chosen when the action runs: a view opened after an extrusion shows the
    // layered model, while one already open keeps its earlier picture.
    auto* view = new TViewPortForm3D(&form, FieldsFor3DView(document));
    view->show();
  });
  form.SetWindowAction("ExtrudeMesh", [&form, &document] { ExtrudeMeshAction(form, document); });
  form.SetWindowAction("Layers", [&form, &document] {
    TLayerManager manager(document, &form);
    manager.redraw_views = [&form] { form.RedrawViewPorts(false); };
    manager.exec();
  });
  form.SetWindowAction("Preferences", [&form, &document] {
    EditPreferences(true, &document, &form);
    // Once EditPreferences returns, the layer and chart switches are set again from the document
    // and the options, whatever the outcome of the dialog.
    form.SetLayersEnabled(document.GetTaskClass() == kLayersTask);
    form.SetOpenGLChartEnabled(ViewOptions().UseOpenGL);
    form.RedrawViewPorts(false);
  });
  form.Project().apply_preferences = [&document] { EditPreferences(false, &document); };
}

void ShowNavigator(TMainForm& form) {
  TMorvisDaosForm* pad = NavigatorPad(form);
  if (pad == nullptr) return;
  // The pad is shown before its view because NavigatorShowsView works out a place beside the pad
  // only while the pad is visible.
  pad->show();
  pad->ShowView(0);
}

TMorvisDaosForm* NavigatorPad(const TMainForm& form) { return form.findChild<TMorvisDaosForm*>(kNavigatorName); }
TFilePreview* FilePreview(const TMainForm& form) { return form.findChild<TFilePreview*>(kPreviewName); }
TMaterialForm* MaterialEditor(const TMainForm& form) { return form.findChild<TMaterialForm*>(kMaterialFormName); }

}  // namespace morvis
