#pragma once
// The main window's handling of the project as a whole, without widgets:
// new projects, opening (with the area materials matched against the
// material base), saving in the three project-file formats, the task type
// and what follows from the task kind of its solver plug-in, and whether the
// project has changes that are not saved.
//
// It installs the document's two callbacks, so LOADFILE and NEWFILE from
// the command language do the same as the menu. Loading is transactional
// (LoadProject): a file that cannot be read leaves the open project as it
// was. What the windows show is asked of a ProjectWindow.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/mainform/project_replacing_file.h"

namespace morvis {

class Object_2D;
class TaskTypeList;

/// What the project handling needs the windows to do.
class ProjectWindow {
 public:
  virtual ~ProjectWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  /// Repaints the main window and every view window, fitted or not.
  virtual void RedrawViewPorts(bool fit) = 0;
  /// A new project: the step list and result names emptied, the deformation at 0.
  virtual void ResetResultDisplay() = 0;
  /// A loaded project: the step list and result names emptied.
  virtual void ClearStepList() = 0;
  /// The task type changed: the step caption and list hidden.
  virtual void HideStepList() = 0;
  /// The areas view with no area current, then fitted.
  virtual void ShowNoArea() = 0;
  virtual void FitAreasView() = 0;
  /// "Слои" follows the task class, "OpenGL chart" the OpenGL preference.
  virtual void SetLayersEnabled(bool on) = 0;
  virtual void SetOpenGLChartEnabled(bool on) = 0;
  /// The interval button and "Временной постпроцессор".
  virtual void SetIntervalControls(bool intervals, bool time_postprocessor) = 0;
  /// The project's length unit (1 mm, 2 cm, 3 m) in the unit controls.
  virtual void ShowLengthUnit(int /*measure*/) {}
  /// The document's task type where the user looks (the status line).
  virtual void ShowTaskType(const std::string& /*task_type*/) {}
  /// Another document is open (new, loaded, or a snapshot Undo reloaded):
  /// dialogs that show an item of the old one follow the new one.
  virtual void DocumentReplaced() {}
  /// Another project (new or loaded; not a snapshot Undo reloaded): the views
  /// show its drawing whole once the command that made it has drawn it.
  virtual void ProjectReplaced() {}
  /// Another project's description, for a comment window that is open: its
  /// memo must not carry the last project's text into this one.
  virtual void ShowDescription(const std::vector<std::string>& /*lines*/) {}
};

/// Caption of the main window: the title, "Проект (", the file name and ")".
std::string ProjectCaption(const std::string& title, const std::string& file_name);
/// "noname.sdo" in any case: a project that has not been saved yet.
bool IsUnnamedProject(const std::string& file_name);
/// The interval button works for task kinds 3 and 4 (frequency intervals) and
/// 5 (time intervals); "Временной постпроцессор" for 5 only.
bool HasIntervals(int task_kind);
bool HasTimeHistory(int task_kind);

class ProjectController {
 public:
  /// None of the three is owned; all must outlive the controller.
  ProjectController(Object_2D& document, TaskTypeList& task_types, ProjectWindow& window);
  ~ProjectController();
  ProjectController(const ProjectController&) = delete;
  ProjectController& operator=(const ProjectController&) = delete;

  /// Makes DocumentLoaded, DocumentReset and DocumentSaved the document's
  /// callbacks; the destructor gives the document back its window-free ones.
  void InstallDocumentCallbacks();

  // ---- the document's callbacks ----
  /// Loads the project, matches its area materials, refreshes the windows
  /// and takes the project's task type. False with the loader's message when
  /// the file cannot be read; the open project is then untouched.
  bool DocumentLoaded(const std::string& file_name, bool warn, std::string& message);
  /// Starts a new project of the class, named `file_name`, of the given task
  /// type or, without one, the task type the document had (the box's when it
  /// had none): a command file that chose one with SSOL before NEWFILE
  /// keeps it even though the box is redrawn only after the file.
  void DocumentReset(std::uint8_t task_class, const std::string& file_name,
                     const std::optional<std::string>& task_type);

  // ---- menu actions, after their dialogs ----
  /// "Плоская", "Слоистая", "3-D": asks before dropping a drawing or work
  /// (MayStartNewProject), checks that the preferences can be written, starts
  /// the project. False when it did not.
  bool NewProject(std::uint8_t task_class);
  /// "Считать задачу" once a file is chosen.
  bool OpenProject(const std::string& file_name);
  /// "Сохранить задачу": an unnamed project asks `choose_file` for a name
  /// (nothing when it gives none). False when nothing was written.
  bool Save(const std::function<std::optional<std::string>()>& choose_file);
  /// "Сохранить как..." with the chosen file and filter (1 "3.3", 2 "4.0",
  /// 3 "5.0"). Only a 5.0 file holds the whole project: after the others
  /// the project still counts as not saved.
  bool SaveAs(const std::string& file_name, int filter_index);
  /// The task-type box changed (also after a project is opened).
  void TaskTypeChange();
  /// Refills the box from the task file (see LoadTaskTypes).
  bool LoadTaskTypes();

  // ---- what another project would lose ----
  /// True when the project differs from what was last loaded, saved or
  /// started; a save in a format that drops data (3.3, 4.0) does not count.
  bool IsModified() const;
  void MarkSaved();
  /// A SAVEFILE has written the project whole under its name (the
  /// document's OnSaved): saved, and the caption names the file.
  void DocumentSaved();

  /// Whether another project in this one's place (new or opened) would lose
  /// work: the model has changes that are not saved; a solution is in memory
  /// (no project file keeps one, and the next run empties the solvers
  /// folder); or there is a drawing but no file to read it back from.
  ///
  /// The rule of every road to another project: the menu's New and Open, a
  /// typed NEWFILE or LOADFILE, a command file that holds one, chosen in the
  /// console or run by a typed RUN, and "Загрузить пакет" (which drops the
  /// solution only); the roads to a new project also ask over any drawing
  /// (MayStartNewProject). Lines inside command files, and runs without the
  /// window, are never asked.
  ///
  /// Two roads lie outside the rule. Closing the window asks only whether to
  /// save unsaved changes (QuerySaveChanges): a solution is not asked about
  /// there. Automation's RunCommand never asks: its client cannot answer a
  /// box.
  bool ReplacingLosesWork() const;
  /// Before another project replaces this one: when that would lose work,
  /// the new project's question ("Текущая задача будет удалена из памяти.
  /// Продолжить?"). True when the caller may go on (nothing lost, or OK).
  bool MayReplaceProject() const;
  /// New's rule: the same question over any drawing, saved or not, and
  /// whenever work would be lost.
  bool MayStartNewProject() const;
  /// Open's rule, of the menu's Open and of every other road that opens a
  /// project: unsaved changes are offered for saving (QuerySaveChanges);
  /// once that is answered, a solution in memory, which no save keeps, is
  /// still asked about with the question above; without changes the
  /// question above alone. True when the caller may go on.
  bool MayOpenAnotherProject(const std::function<std::optional<std::string>()>& choose_file);
  /// A typed line or a chosen command file: one that would open another
  /// project (or may, its file named by a variable) takes Open's road
  /// (MayOpenAnotherProject), one that would start a new one New's
  /// (MayStartNewProject).
  bool MayBeReplacedBy(ProjectReplacement replacement, const std::function<std::optional<std::string>()>& choose_file);
  /// Before a package's files replace the solvers folder: the question above
  /// when a solution is in memory. True when the caller may go on.
  bool MayReplaceSolution() const;
  /// Before the program closes (and Open, above): asks whether to save
  /// unsaved changes. True
  /// when the caller may go on (saved, or not wanted); false to keep the
  /// project open (cancelled, or the save did not happen).
  bool QuerySaveChanges(const std::function<std::optional<std::string>()>& choose_file);

  std::string Caption() const;
  /// The interval controls and the task-type display follow the document's
  /// task type and its solver's task kind.
  void ShowTaskKind();

  /// The solver configuration window, modal (LoadTaskTypes); none yet.
  std::function<void()> configure_solvers;
  /// Applies the stored preferences at a new project; the tolerance by default.
  std::function<void()> apply_preferences;
  /// Whether the preferences can be written; shows why not when they cannot.
  std::function<bool()> check_preferences_access;

 private:
  void ShowCaption();
  /// The new project's question: true for OK.
  bool ConfirmDiscard() const;
  /// Whether the document's file is on disk, in any letter case.
  bool ProjectFileExists() const;

  Object_2D& document_;
  TaskTypeList& task_types_;
  ProjectWindow& window_;
  std::string saved_fingerprint_;
};

}  // namespace morvis
