#include "ui/mainform/project_controller.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "kernel/document/project/document_callbacks.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/document/project/time_stamp.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solver_plugin.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/settings_store.h"
#include "platform/text_case.h"
#include "ui/mainform/project_fingerprint.h"
#include "ui/mainform/task_type_list.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

constexpr const char* kPreferencesKey = "\\Software\\Halvik\\Morvis\\preferences";
constexpr const char* kAccessDenied = "Access denied to registry key:\n%s";
constexpr const char* kViewportCaption = "MORVIS viewport";

// The settings file (or, while it does not exist, its folder) can be written.
bool PreferencesWritable() {
  namespace fs = std::filesystem;
  const fs::path file = Settings().file();
  std::error_code error;
  if (fs::exists(file, error)) return access(file.c_str(), W_OK) == 0 && access(file.parent_path().c_str(), W_OK) == 0;
  fs::path folder = file.parent_path();
  while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path()) folder = folder.parent_path();
  return folder.empty() || access(folder.c_str(), W_OK) == 0;
}

bool CheckPreferencesAccess() {
  if (PreferencesWritable()) return true;
  Services().MessageBox(FormatText(kAccessDenied, {std::string(kPreferencesKey)}), kViewportCaption,
                        MessageButtons::Ok, MessageKind::Error);
  return false;
}

void ResetResultOptions() {
  ViewOptionsRecord& options = ViewOptions();
  options.AvailableResults.reset();
  options.CurrentStep = -1;
  options.ResultSlot = 0;
  options.DeformZoom = 0;
}

}  // namespace

std::string ProjectCaption(const std::string& title, const std::string& file_name) {
  return title + texts::kProjectCaption + file_name + ")";
}

bool IsUnnamedProject(const std::string& file_name) { return AsciiUpper(file_name) == "NONAME.SDO"; }

bool HasIntervals(int task_kind) { return task_kind >= kTaskKindModal && task_kind <= kTaskKindTime; }

bool HasTimeHistory(int task_kind) { return task_kind == kTaskKindTime; }

ProjectController::ProjectController(Object_2D& document, TaskTypeList& task_types, ProjectWindow& window)
    : document_(document), task_types_(task_types), window_(window) {
  apply_preferences = [] { LoadPrecisionPreference(); };
  check_preferences_access = CheckPreferencesAccess;
}

ProjectController::~ProjectController() {
  document_.SetOnLoad(HeadlessLoadProject);
  document_.SetOnNew(HeadlessStartNewTask);
  document_.SetOnSaved(nullptr);
}

void ProjectController::InstallDocumentCallbacks() {
  document_.SetOnLoad([this](Object_2D&, const std::string& file, bool warn, std::string& message) {
    return DocumentLoaded(file, warn, message);
  });
  document_.SetOnNew([this](Object_2D&, std::uint8_t task_class, const std::string& file,
                            const std::optional<std::string>& task_type) { DocumentReset(task_class, file, task_type); });
  document_.SetOnSaved([this](Object_2D&) { DocumentSaved(); });
}

void ProjectController::DocumentSaved() {
  MarkSaved();
  ShowCaption();
}

std::string ProjectController::Caption() const { return ProjectCaption(texts::kApplicationTitle, document_.FileName); }

void ProjectController::ShowCaption() { window_.SetCaption(Caption()); }

bool ProjectController::DocumentLoaded(const std::string& file_name, bool warn, std::string& message) {
  if (!LoadProject(document_, file_name, warn, message)) return false;
  // A snapshot (Undo) gets its materials back from what Undo kept of it
  // (Object_2D::LoadSnapshot): matching here would mark an area still
  // without a material " (=0)" or ask to add a material to the base.
  if (MaterialObject* base = GlobalMaterialBase(); base != nullptr && !document_.LoadingSnapshot())
    MatchAreaMaterials(base, document_.Areas);
  // An Undo's snapshot is the same project: the views keep their zoom.
  window_.RedrawViewPorts(!document_.LoadingSnapshot());
  window_.DocumentReplaced();
  if (!document_.LoadingSnapshot()) window_.ProjectReplaced();
  window_.ShowNoArea();
  window_.ShowLengthUnit(document_.GetLengthUnit());
  window_.ShowDescription(document_.Description);
  // A layered project brings its layers: "Слои" follows the loaded class.
  window_.SetLayersEnabled(document_.GetTaskClass() == kLayersTask);
  ShowCaption();
  // An unknown task type leaves the box empty; the document keeps its own.
  task_types_.SelectNoCase(document_.TaskType);
  LoadSolverForTask(document_.TaskType);
  ShowTaskKind();
  ViewOptions().AvailableResults.reset();
  window_.ClearStepList();
  if (!document_.LoadingSnapshot()) window_.FitAreasView();
  // Undo reloads snapshots through here too; they do not count as saved.
  if (!document_.LoadingSnapshot()) MarkSaved();
  return true;
}

void ProjectController::DocumentReset(std::uint8_t task_class, const std::string& file_name,
                                      const std::optional<std::string>& task_type) {
  if (apply_preferences) apply_preferences();
  const std::string previous_task_type = document_.TaskType;
  document_.SetTaskClass(task_class);
  window_.SetLayersEnabled(task_class == kLayersTask);
  window_.SetOpenGLChartEnabled(ViewOptions().UseOpenGL);
  document_.Clear();
  window_.ShowLengthUnit(document_.GetLengthUnit());
  window_.ShowDescription(document_.Description);
  ResetResultOptions();
  window_.ResetResultDisplay();
  document_.FileName = file_name;
  window_.RedrawViewPorts(false);
  window_.DocumentReplaced();
  window_.ProjectReplaced();
  if (task_type) {
    document_.TaskType = *task_type;
    task_types_.SelectNoCase(*task_type);
  } else {
    document_.TaskType = previous_task_type.empty() ? task_types_.Text() : previous_task_type;
    task_types_.SelectNoCase(document_.TaskType);
  }
  LoadSolverForTask(document_.TaskType);
  ShowTaskKind();
  ShowCaption();
  MarkSaved();
}

bool ProjectController::NewProject(std::uint8_t task_class) {
  if (!MayStartNewProject()) return false;
  if (check_preferences_access && !check_preferences_access()) return false;
  DocumentReset(task_class, texts::kUnnamedProject, std::nullopt);
  return true;
}

bool ProjectController::OpenProject(const std::string& file_name) {
  std::string message;
  if (!DocumentLoaded(file_name, true, message)) return false;
  TaskTypeChange();
  return true;
}

bool ProjectController::Save(const std::function<std::optional<std::string>()>& choose_file) {
  if (IsUnnamedProject(document_.FileName)) {
    const std::optional<std::string> chosen = choose_file ? choose_file() : std::nullopt;
    if (!chosen) return false;
    document_.FileName = *chosen;
  }
  const bool written = SaveSdoFile50(document_, document_.FileName);
  ShowCaption();
  if (written) MarkSaved();
  return written;
}

bool ProjectController::SaveAs(const std::string& file_name, int filter_index) {
  // A project under a new name makes snapshots of its own.
  if (file_name != document_.FileName) document_.Undo.SetTaskId(CurrentTimeStamp());
  bool written = false;
  switch (filter_index) {
    case 1: written = SaveSdoFile33(document_, file_name); break;
    case 2: written = SaveSdoFile40(document_, file_name); break;
    case 3: written = SaveSdoFile50(document_, file_name); break;
    default:
      Services().MessageBox(texts::kUnsupportedFormat, texts::kSaverCaption, MessageButtons::Ok, MessageKind::Error);
      return false;
  }
  ShowCaption();
  // The older formats drop what they have no place for (the task type,
  // layers, intervals, the description, the unit, second-end potentials,
  // area names in 3.3): the file is not the project, and the project stays
  // unsaved even where the model had no changes before.
  if (written && filter_index == 3)
    MarkSaved();
  else if (written)
    saved_fingerprint_.clear();  // no fingerprint is empty
  return written;
}

void ProjectController::TaskTypeChange() {
  const std::string chosen = task_types_.Text();
  LoadTaskTypes();
  task_types_.SelectNoCase(chosen);
  // With nothing selected (a project of a task type the file does not list)
  // the document keeps the task type it was saved with.
  if (task_types_.Index() >= 0) document_.TaskType = task_types_.Text();
  window_.HideStepList();
  LoadSolverForTask(document_.TaskType);
  ShowTaskKind();
}

void ProjectController::ShowTaskKind() {
  const int kind = ViewOptions().TaskType;
  window_.SetIntervalControls(HasIntervals(kind), HasTimeHistory(kind));
  window_.ShowTaskType(document_.TaskType);
}

bool ProjectController::LoadTaskTypes() { return morvis::LoadTaskTypes(task_types_, configure_solvers); }

bool ProjectController::ConfirmDiscard() const {
  return Services().MessageBox(texts::kDiscardTask, texts::kNotifyCaption, MessageButtons::OkCancel,
                               MessageKind::Question) == MessageAnswer::Ok;
}

bool ProjectController::IsModified() const { return ProjectFingerprint(document_) != saved_fingerprint_; }

void ProjectController::MarkSaved() { saved_fingerprint_ = ProjectFingerprint(document_); }

bool ProjectController::ReplacingLosesWork() const {
  // A solution lives in memory only; a mesh alone is made again by MESH.
  if (document_.Solved) return true;
  // A drawing comes back only from its file (found as LOADFILE finds it,
  // without regard to case: a typed SAVEFILE names it in capitals).
  if (document_.Vertices.Count() > 1 && (IsUnnamedProject(document_.FileName) || !ProjectFileExists())) return true;
  return IsModified();
}

bool ProjectController::ProjectFileExists() const {
  try {
    const std::optional<std::filesystem::path> found = FindPathNoCase(document_.FileName);
    std::error_code error;
    return found && std::filesystem::is_regular_file(*found, error);
  } catch (const std::exception&) {
    return false;  // two files differ in case only: which one is the project cannot be told
  }
}

bool ProjectController::MayReplaceProject() const { return !ReplacingLosesWork() || ConfirmDiscard(); }

bool ProjectController::MayReplaceSolution() const { return !document_.Solved || ConfirmDiscard(); }

bool ProjectController::MayStartNewProject() const {
  // New asks over any drawing, saved or not.
  if (document_.Vertices.Count() > 1) return ConfirmDiscard();
  return MayReplaceProject();
}

bool ProjectController::MayBeReplacedBy(ProjectReplacement replacement,
                                        const std::function<std::optional<std::string>()>& choose_file) {
  switch (replacement) {
    case ProjectReplacement::kNone: return true;
    case ProjectReplacement::kOpens:
    case ProjectReplacement::kMayReplace:
      return MayOpenAnotherProject(choose_file);
    case ProjectReplacement::kStartsNew: return MayStartNewProject();
  }
  return true;
}

bool ProjectController::MayOpenAnotherProject(const std::function<std::optional<std::string>()>& choose_file) {
  if (!IsModified()) return MayReplaceProject();
  if (!QuerySaveChanges(choose_file)) return false;
  // The changes are saved or let go; a solution no save keeps would still
  // be lost.
  return MayReplaceSolution();
}

bool ProjectController::QuerySaveChanges(const std::function<std::optional<std::string>()>& choose_file) {
  if (!IsModified()) return true;
  switch (Services().MessageBox(FormatText(texts::kSaveChanges, {document_.FileName}), texts::kNotifyCaption,
                                MessageButtons::YesNoCancel, MessageKind::Question)) {
    case MessageAnswer::Yes: return Save(choose_file);
    case MessageAnswer::No: return true;
    default: return false;
  }
}

}  // namespace morvis
