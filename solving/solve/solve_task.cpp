#include "solving/solve/solve_task.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/command/execution/command_stop.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/layered_tasks.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solver_program.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "platform/machine_memory.h"
#include "platform/stop_request.h"
#include "platform/text_case.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "preprocessing/meshing/mesh_model.h"
#include "preprocessing/meshing/solve_memory.h"
#include "solving/config/solver_config.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/unapplied_conditions.h"
#include "solving/results/deform_file.h"
#include "solving/results/folder_results.h"
#include "solving/results/read_run.h"
#include "solving/results/result_file_error.h"
#include "solving/results/result_lists.h"
#include "solving/results/result_view_list.h"
#include "solving/results/run_identity.h"
#include "solving/results/run_inputs.h"
#include "solving/results/solve_watchers.h"
#include "solving/solve/check_mesh.h"
#include "solving/solve/run_solver_program.h"
#include "solving/solve/solver_folder_files.h"

namespace morvis {
namespace {

// The model is in metres from construction to destruction, whatever happens
// in between.
class ScopedModelInMeters {
 public:
  explicit ScopedModelInMeters(Object_2D& document) : document_(document) { ScaleModelToMeters(document_); }
  ~ScopedModelInMeters() { ScaleModelFromMeters(document_); }
  ScopedModelInMeters(const ScopedModelInMeters&) = delete;
  ScopedModelInMeters& operator=(const ScopedModelInMeters&) = delete;

 private:
  Object_2D& document_;
};

// After a solve the mesh lists hold the 6-node mesh, which the mesh writer
// cannot hand to a solver again (the solvers refine the 3-node mesh
// themselves). Meshing anew gives the same 3-node mesh, Triangle being
// deterministic on the same areas and switches.
int RestoreLinearMesh(Object_2D& document, const std::string& task, std::string& message) {
  if (!IsQuadraticMesh(document)) return 0;
  LoadTriangulatorForTask(task);
  MeshOutcome outcome;
  {
    ScopedSolversFolder in_solvers;
    outcome = MeshModel(document, true);
  }
  LoadSolverForTask(task);  // the solver plug-in is current again for the input files
  if (outcome.status == 2) {
    message = outcome.message;
    return 2;
  }
  return 0;
}

std::uint8_t CurrentTaskKind() {
  const Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  return plugin ? plugin->GetTaskType() : static_cast<std::uint8_t>(kTaskKindNone);
}

// Steps of a run: everything up to the solver's end. The caller reads.
// `unapplied`: the conditions the task's solver will not apply, said after
// a run that worked; `inputs`: the digest of the files the solver was given.
int RunSolver(Object_2D& document, const std::string& task, std::string& message, std::vector<std::string>& unapplied,
              std::string& inputs) {
  if (CheckMeshAndMaterials(document, message) == 2) return 2;
  std::string solver;
  std::string command_line;
  std::string ignored;
  ReadTaskSolverNames(task, ignored, solver, command_line);
  // A missing program is known before "solvers" is cleared and written; a
  // task without a solver plug-in keeps its own message further on.
  if (!Trim(solver).empty() && CheckSolverProgram(task, message) == 2) return 2;
  if (RestoreLinearMesh(document, task, message) == 2) return 2;
  // A mesh whose solve cannot fit in the memory a process of the run may
  // take is refused before "solvers" is touched: the program would stop at
  // its own check, or the machine would run out, only later.
  if (!Trim(solver).empty()) {
    const std::string refused = SolveMemoryRefusal(document, EstimateSolveMemory(document, SolveKindOf(task)),
                                                   MemoryBoundNow(), Trim(command_line));
    if (!refused.empty()) {
      message = "MORVIS solver:  " + refused;
      return 2;
    }
  }
  document.Solved = false;  // whatever was read before no longer matches "solvers"
  ForgetReadRun();
  ClearSolverFolder();
  // Until the solver has ended well and its results were read, the folder
  // says that they are a run's under way: a run cut short is never read as
  // whole, whoever reads the folder next.
  std::string failure;
  if (!WriteUnfinishedRunIdentity("SOLVE", failure)) {
    message = "MORVIS solver:  Не удалось записать " + failure;
    return 2;
  }

  ScopedModelInMeters in_meters(document);
  Services().ShowProgress(20);
  const std::uint8_t task_kind = CurrentTaskKind();
  {
    const InputFileCapture capture(true);
    if (WriteSolverInputFiles(document, task_kind, kSolversConfigKey, task, message) == 2) return 2;
    inputs = InputsDigest(task, capture.files(), PackageSolverProgram(command_line));
  }
  unapplied = UnappliedConditions(document, task_kind, task);
  Services().ShowProgress(30);
  if (Trim(solver).empty()) {
    UnloadSolverPlugin();
    message = "MORVIS solver:  " + FormatText("Неправильная конфигурация решателя для задачи (%s)", {task});
    return 2;
  }
  return RunSolverProgram(command_line, message, &document);
}

// Whether the results in "solvers" are this model's and whole, before
// SOLVE,true reads them: the input files `document` would hand the task's
// solver now (made in memory, nothing written) against those the solver of
// the folder's run was given, as the task's program reads them (byte for
// byte when it is not one of the package's), by the digest its
// identity names or, for a folder without one (a package copied in, an
// older release's), by the input files the folder holds. A folder without
// results of the task's kind says so, whatever input files it holds; the
// readers say what else is missing or garbled. `inputs`: the model's digest.
int CheckFolderRunIsModels(Object_2D& document, const std::string& task, std::string& inputs, std::string& message) {
  // Refused, the folder's results are no solution of this model: a solution
  // the document showed of them before is not one either (nor one read into
  // the 6-node mesh the linear one replaces below).
  const auto refuse = [&] {
    document.Solved = false;
    ForgetReadRun();
    return 2;
  };
  if (CheckMeshAndMaterials(document, message) == 2) return 2;
  if (RestoreLinearMesh(document, task, message) == 2) return refuse();
  std::map<std::string, std::string> files;
  {
    ScopedModelInMeters in_meters(document);
    const InputFileCapture capture(false);
    if (WriteSolverInputFiles(document, CurrentTaskKind(), kSolversConfigKey, task, message) == 2) return refuse();
    files = capture.files();
  }
  const InputsReader reader = TaskInputsReader(task);
  inputs = InputsDigest(task, files, reader);
  const std::optional<RunIdentity> identity = FolderRunIdentity();
  if (identity && !identity->finished) {
    message = "MORVIS solver:  " + UnfinishedRunText(*identity);
    return refuse();
  }
  const std::optional<std::string> given =
      identity && !identity->inputs.empty() ? identity->inputs : FolderInputsDigest(task, files, reader);
  // An identity of an earlier release names the files byte for byte.
  const bool anothers = given && *given != inputs && *given != InputsDigest(task, files, std::nullopt);
  // Without results of the task's kind there is nothing of another model
  // to blame: the input files left there say only what ran last.
  if (!FolderHoldsResults(task)) {
    message = std::string("MORVIS solver:  ") + kNoResultsText;
    return anothers ? refuse() : 2;
  }
  if (anothers) {
    const std::string holder = identity ? identity->holder : std::string("запуск без записи о решении");
    // The folder's own mesh files say whether the mesh is what differs
    // (a MESH since, with other options).
    message = FolderMeshDiffers(files)
                  ? FormatText(
                        "MORVIS solver:  файлы результатов в папке solvers получены для другой сетки (%s); "
                        "решите задачу снова",
                        {holder})
                  : FormatText(
                        "MORVIS solver:  файлы результатов в папке solvers принадлежат другой модели (%s): "
                        "решатель получил другие входные файлы (нагрузки, условия, материалы или параметры "
                        "решателя); решите задачу снова",
                        {holder});
    return refuse();
  }
  return 0;
}

// Between the steps of reading back, where the document is whole: the
// windows repaint (what the user starts meanwhile is refused, as while the
// solver ran), and a stop asked for ends the reading with nothing more read.
bool ReadingStopped(std::string& message) {
  Services().ProcessEvents();
  if (!StopRequested()) return false;
  message = "MORVIS solver:  " + StoppedText("Результаты решения не прочитаны");
  return true;
}

// `inputs`, `made_here`: as AdoptFolderRun takes them (read_run.h).
int ReadSolutionIntoDocument(Object_2D& document, const std::string& task, std::string& message,
                             const std::string& inputs, bool made_here) {
  Services().ShowProgress(80);
  if (ReadingStopped(message)) return 2;
  if (document.GetTaskClass() == kPlaneTask) BuildQuadraticMesh(document);
  if (ReadingStopped(message)) return 2;
  // Results whose identity names another mesh are another model's: nothing
  // of them is read (their node counts may even agree).
  if (const std::string foreign = ForeignFolderRun(document); !foreign.empty()) {
    message = "MORVIS solver:  " + foreign;
    return 2;
  }
  if (ReadingStopped(message)) return 2;
  if (!IsTaskMultiValue(task) && !IsTaskEGMultiValue(task) && !IsTaskTMMultiValue(task)) {
    try {
      ReadDeformFile(SolversFolderPath() / "DEFORM.TXT", document);
    } catch (const ResultFileError& error) {
      message = std::string("MORVIS postprocessor:  ") + error.what();
      return 2;
    }
  }
  if (ReadingStopped(message)) return 2;
  Services().ShowProgress(99);
  document.Solved = true;
  const int status = ReadResultLists(task, message, inputs, made_here);
  // A list whose files could not be read, with no entry loaded, holds no
  // solution of them: VALUE and SOL say so rather than giving whatever the
  // vertices held before.
  if (status == 2 && (IsTaskMultiValue(task) || IsTaskEGMultiValue(task) || IsTaskTMMultiValue(task)) &&
      ResultView().ItemIndex < 0)
    document.Solved = false;
  return status;
}

class ScopedBusyIndicator {
 public:
  ScopedBusyIndicator() { Services().ShowProgress(10); }
  ~ScopedBusyIndicator() { Services().CloseProgress(); }
  ScopedBusyIndicator(const ScopedBusyIndicator&) = delete;
  ScopedBusyIndicator& operator=(const ScopedBusyIndicator&) = delete;
};

}  // namespace

int SolveTask(Object_2D& document, bool run, std::string& message) {
  const std::string task = document.TaskType;
  LoadSolverForTask(task);
  message = NoTaskTypeMessage(task);
  if (!message.empty()) return 2;
  // Its mesh files would reach a two-dimensional solver as another layout:
  // refused before "solvers" is touched, with what can be done instead (no
  // command that would throw the drawing away).
  if (document.GetTaskClass() == kLayersTask) {
    if (const std::string refused = LayersNotSolvedText(task); !refused.empty()) {
      message = "MORVIS solver:  " + refused +
                "; слоистую модель можно передать наружу (EXPORTG3D, EXPORTG3DLAYERS), а для расчёта начертить "
                "сечение тела в двумерном проекте";
      return 2;
    }
  }
  ScopedBusyIndicator busy;
  // Clearing "solvers", the input files, the run and the reading back belong
  // to this process alone: another one sharing the program folder waits.
  const FolderLock lock = LockSolversFolder("SOLVE");
  if (!lock.held()) {
    message = "MORVIS solver:  " + lock.failure();
    return 2;
  }
  // Whatever the outcome, "solvers" may hold another run now: the windows
  // showing its files read them again.
  std::vector<std::string> unapplied;
  std::string inputs;
  int status = 2;
  const int ready = run ? RunSolver(document, task, message, unapplied, inputs)
                        : CheckFolderRunIsModels(document, task, inputs, message);
  if (ready != 2) {
    const ScopedRunReading reading;  // the step loaded for the windows is read under this lock
    status = ReadSolutionIntoDocument(document, task, message, inputs, run);
  }
  {
    const ScopedRunReading reading;  // the windows read the new run again under this lock
    NotifySolveEnded();
  }
  if (status == 0 && !unapplied.empty()) {
    status = 1;
    message = "MORVIS solver:  ";
    for (size_t k = 0; k < unapplied.size(); ++k) message += (k ? "\r\n" : "") + unapplied[k];
  }
  return status;
}

}  // namespace morvis
