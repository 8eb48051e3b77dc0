// The main window's project files: the new-project items, opening and saving
// through the file dialogs, the model import, the dialog folder kept in the
// settings value "LastDir", and what follows another project (the views
// fitted to it, charts of the old mesh dropped, a question before a typed
// line or a command file drops work).
#include <QDir>
#include <QFileDialog>
#include <QStatusBar>

#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "platform/settings_store.h"
#include "ui/dialogs/select_directory_form.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/main_menu_table.h"
#include "ui/mainform/project_replacing_file.h"
#include "ui/resources/main_form_texts.h"
#include "ui/results/time_history_form.h"

namespace morvis {
namespace {

constexpr const char* kLastDirValue = "LastDir";
constexpr int kPackageNoteMilliseconds = 10000;

// Runs a file dialog; the chosen file and the 1-based filter, or nothing.
std::optional<std::pair<std::string, int>> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const int filter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
  return std::make_pair(dialog.selectedFiles().front().toStdString(), filter);
}

void SetUp(QFileDialog& dialog, const char* title, const QString& filters, const QString& folder) {
  dialog.setWindowTitle(QString::fromUtf8(title));
  dialog.setNameFilter(filters);
  dialog.setDirectory(folder);
  dialog.setDefaultSuffix(QString::fromUtf8(texts::kDefaultExtension));
}

}  // namespace

void TMainForm::BindProjectActions() {
  SetWindowAction("NewPlane", [this] { project_->NewProject(kPlaneTask); });
  SetWindowAction("NewLayers", [this] { project_->NewProject(kLayersTask); });
  SetWindowAction("Open", [this] { OpenAction(); });
  SetWindowAction("Save", [this] { SaveAction(); });
  SetWindowAction("SaveAs", [this] { SaveAsAction(); });
  SetWindowAction("Import", [this] { ImportAction(); });
}

void TMainForm::InstallDefaultDialogs() {
  dialogs_.open_project = [this]() -> std::optional<std::string> {
    QFileDialog dialog(this);
    SetUp(dialog, texts::kOpenTitle, QString::fromUtf8(texts::kOpenFilter), QString::fromStdString(open_folder_));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const auto chosen = RunFileDialog(dialog);
    return chosen ? std::optional(chosen->first) : std::nullopt;
  };
  dialogs_.save_project = [this]() -> std::optional<std::string> {
    QFileDialog dialog(this);
    SetUp(dialog, texts::kSaveTitle, QString::fromUtf8(texts::kSaveFilter), ".");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto chosen = RunFileDialog(dialog);
    return chosen ? std::optional(chosen->first) : std::nullopt;
  };
  dialogs_.save_project_as = [this]() -> std::optional<std::pair<std::string, int>> {
    QFileDialog dialog(this);
    QStringList filters;
    for (const char* filter : texts::kSaveAsFilters) filters << QString::fromUtf8(filter);
    SetUp(dialog, texts::kSaveAsTitle, filters.join(";;"), ".");
    dialog.selectNameFilter(filters.back());  // 5.0 first
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return RunFileDialog(dialog);
  };
  dialogs_.package_folder = [this](const std::string& start) -> std::optional<std::string> {
    TSelectDirectoryForm dialog(this);
    dialog.SetDirectory(QString::fromStdString(start));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Directory().toStdString();
  };
  dialogs_.import_model = [this]() -> std::optional<std::string> {
    QFileDialog dialog(this);
    SetUp(dialog, texts::kOpenTitle, QString::fromUtf8(texts::kImportFilter), QString::fromStdString(open_folder_));
    dialog.setDefaultSuffix("3ds");
    dialog.setFileMode(QFileDialog::ExistingFile);
    const auto chosen = RunFileDialog(dialog);
    return chosen ? std::optional(chosen->first) : std::nullopt;
  };
}

std::optional<std::string> TMainForm::ChooseSaveFile() {
  return dialogs_.save_project ? dialogs_.save_project() : std::nullopt;
}

void TMainForm::OpenAction() {
  // Opening drops the open project: unsaved changes are offered for saving
  // first, as on closing, and a solution in memory is asked about as New does.
  if (!project_->MayOpenAnotherProject([this] { return ChooseSaveFile(); })) return;
  const std::optional<std::string> file = dialogs_.open_project ? dialogs_.open_project() : std::nullopt;
  if (file) project_->OpenProject(*file);
}

void TMainForm::SaveAction() {
  project_->Save([this] { return ChooseSaveFile(); });
}

void TMainForm::SaveAsAction() {
  const auto chosen = dialogs_.save_project_as ? dialogs_.save_project_as() : std::nullopt;
  if (chosen) project_->SaveAs(chosen->first, chosen->second);
}

void TMainForm::ImportAction() {
  const std::optional<std::string> file = dialogs_.import_model ? dialogs_.import_model() : std::nullopt;
  if (file) Send(lines::kImportPrefix + *file);
}

void TMainForm::DocumentReplaced() {
  views_.FollowDocumentInDialogs();
  FollowMeshInTimeHistoryWindows();
}

void TMainForm::ProjectReplaced() {
  // Inside a command (NEWFILE or LOADFILE, also in a command file) the views
  // are fitted when the command has drawn the project (AfterCommand); from
  // the menu, at once.
  views_.FitWhenDrawn();
  if (CommandsInProgress() == 0) views_.FitIfReplaced();
}

bool TMainForm::MayRunCommandFile(const std::string& file) {
  // A file that starts or opens another project asks as the menu's New or
  // Open does.
  return project_->MayBeReplacedBy(CommandFileReplacesProject(file), [this] { return ChooseSaveFile(); });
}

bool TMainForm::MayRunCommandLine(const std::string& line) {
  return project_->MayBeReplacedBy(CommandLineReplacesProject(line), [this] { return ChooseSaveFile(); });
}

void TMainForm::SetSolverFileCopier(SolverFileCopier copy) {
  copy_solver_files_ = std::move(copy);
  if (copy_solver_files_) {
    SetWindowAction("SavePackage", [this] { PackageAction(true); });
    SetWindowAction("LoadPackage", [this] { PackageAction(false); });
  } else {
    SetWindowAction("SavePackage", nullptr);
    SetWindowAction("LoadPackage", nullptr);
  }
}

// A package: the solver exchange files of a solved task kept in a folder of
// the user's (the project file is not part of it). Loading one reads the mesh
// and the solution back without running the mesher or the solver.
void TMainForm::PackageAction(bool save) {
  // The user's home in place of the first drive of the old systems.
  if (package_folder_.empty()) package_folder_ = QDir::homePath().toStdString();
  const auto chosen = dialogs_.package_folder ? dialogs_.package_folder(package_folder_) : std::nullopt;
  if (!chosen || !copy_solver_files_) return;
  package_folder_ = *chosen;
  const std::string solvers = SolversFolderPath().string();
  if (save) {
    // Said where it is seen whether or not the console is open, and kept in
    // the console's record.
    const bool whole = copy_solver_files_(solvers, package_folder_);
    const std::string said = FormatText(whole ? texts::kPackageSaved : texts::kPackageSavedInPart, {package_folder_});
    statusBar()->showMessage(QString::fromStdString(said), kPackageNoteMilliseconds);
    Services().AddResult(said);
    return;
  }
  // The package's results take the place of a solution in memory.
  if (!project_->MayReplaceSolution()) return;
  copy_solver_files_(package_folder_, solvers);
  Send(lines::kLoadMesh);
  Send(lines::kContinueSolve);
}

void TMainForm::ReadLastDir() {
  try {
    open_folder_ = Settings().ReadString(kMorvisKey, kLastDirValue, "");
  } catch (const std::exception&) {
    open_folder_.clear();  // the settings could not be read: no initial folder
  }
}

void TMainForm::WriteLastDir() {
  try {
    Settings().WriteString(kMorvisKey, kLastDirValue, open_folder_);
  } catch (const std::exception&) {
    // Settings that cannot be written are not worth stopping the exit for.
  }
}

}  // namespace morvis
