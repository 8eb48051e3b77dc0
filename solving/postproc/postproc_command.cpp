// POSTPROC: runs the task type's post-processor in "solvers" and loads the
// nodal field files it leaves into the mesh vertices.
//
// A post-processor is a console program when its name in the task file ends
// in ".exe" (any case; the program is found in the program folder by its name)
// and a plug-in exporting "_POSTPROC@0" otherwise. Older field files are
// deleted first, so only what this run wrote is read. A mask file the folder
// lacks is written with the fixed options first. A run that cannot start,
// is killed or exits non-zero, or a plug-in routine that fails, ends the
// command with status 2: its partial output is not loaded.
#include <algorithm>
#include <exception>
#include <optional>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/run/console_runner.h"
#include "kernel/run/output_write_failure.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/call_solver_export.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solver_program.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/text_case.h"
#include "solving/postproc/field_files.h"
#include "solving/postproc/postprocessor_commands.h"
#include "solving/postproc/postprocessor_masks.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/read_run.h"
#include "solving/results/result_file_error.h"
#include "solving/results/result_view_list.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {


// The busy window stays up from the first step to every exit.
class PostprocBusyIndicator {
 public:
  PostprocBusyIndicator() { Services().ShowProgress(0); }
  ~PostprocBusyIndicator() { Services().CloseProgress(); }
  PostprocBusyIndicator(const PostprocBusyIndicator&) = delete;
  PostprocBusyIndicator& operator=(const PostprocBusyIndicator&) = delete;
};

bool TaskFileReadable() {
  try {
    return FindPathNoCase(TaskFilePath()).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

// Runs the post-processor with "solvers" as the current folder. Empty when it
// ran to a good end; otherwise why not.
std::string RunPostprocessorIn(const std::string& postprocessor) {
  const std::string upper = AsciiUpper(Trim(postprocessor));
  if (upper.size() > 4 && upper.ends_with(".EXE")) {
    const std::optional<std::filesystem::path> program = FindConsoleProgram(postprocessor);
    if (!program) return FormatText("программа (%s) не найдена в папке программы", {Trim(postprocessor)});
    ConsoleRunRequest request;
    request.program = *program;
    ConsoleRunOutcome outcome;
    if (RunConsoleProgram(postprocessor, request, &outcome)) return {};
    if (outcome.stopped) return StoppedText(FormatText("Постпроцессор (%s) не завершил работу", {Trim(postprocessor)}));
    if (std::string not_written = OutputWriteFailureText(Trim(postprocessor), outcome); !not_written.empty())
      return not_written;
    return outcome.failure.empty() ? std::string("run failed") : outcome.failure;
  }
  // CallSolverDllExport shows its own message box on every failure.
  if (CallSolverDllExport(Trim(postprocessor), "_POSTPROC@0")) return {};
  return FormatText("модуль (%s) не выполнил _POSTPROC@0", {Trim(postprocessor)});
}

// Nothing when `copy` made deform.txt; otherwise what to add to the message:
// nothing more for a missing or unreadable file, or why the file is not this
// mesh's.
template <class Copy>
std::optional<std::string> DeformCopyFailure(const Copy& copy) {
  try {
    if (copy()) return std::nullopt;
    return std::string();
  } catch (const ResultFileError& error) {
    return std::string("\n") + error.what();
  }
}

void RefillValueList() {
  ResultViewList& view = ResultView();
  if (view.FillTargetValueList) view.FillTargetValueList();
}

int RunTaskPostprocessor(Object_2D& document, std::string& message) {
  PostprocBusyIndicator busy;
  if (!TaskFileReadable()) {
    message = FormatText("Ошибка доступа к файлу \n%s", {kTaskFileName});
    return kCommandFailed;
  }
  const std::string postprocessor = Trim(ReadTaskKey(document.TaskType, "Postprocessor"));
  if (postprocessor.empty()) {
    message = FormatText("Для задачи (%s) не задан постпроцессор (Postprocessor в %s)",
                         {document.TaskType, kTaskFileName});
    return kCommandFailed;
  }

  // deform.txt, the run and the field files read back belong to this process
  // alone: another one sharing the program folder waits.
  const FolderLock lock = LockSolversFolder("POSTPROC");
  if (!lock.held()) {
    message = lock.failure();
    return kCommandFailed;
  }
  // The post-processor reads the solution and the mesh files of the run the
  // document's results came from; another run's would give it another model.
  if (const std::string gone = ReadRunFailure(document); !gone.empty()) {
    message = FormatText("Постпроцессор задачи (%s) не запущен: %s", {document.TaskType, gone});
    return kCommandFailed;
  }
  TPostprocessor_params& params = PostprocessorParams();
  const ResultViewList& view = ResultView();
  const auto node_count = static_cast<std::size_t>(std::max(document.MeshVertices.Count() - 1, 0));
  if (params.TaskType == kTaskKindFrequency) {
    if (view.EigenList.empty() || view.ItemIndex < 0) {
      message = "Необходимо сначала выбрать частоту";
      return kCommandFailed;
    }
    // The field post-processors read the chosen frequency from deform.txt; an
    // older one would give the fields of another frequency.
    const int step = view.ItemIndex + 1;
    if (const auto failure = DeformCopyFailure([&] { return CopyStepToDeform(step, node_count); })) {
      message =
          FormatText("Не могу подготовить deform.txt из файла шага\n%s", {StepFilePath(step, StepKind::Frequency)}) +
          *failure;
      return kCommandFailed;
    }
  }
  // The same for a chosen mode: the solver's DEFORM.TXT starts with mode 1,
  // so every mode would get the fields of the first.
  if (params.TaskType == kTaskKindModal && !view.EigenList.empty() && view.ItemIndex >= 0) {
    const int mode = view.ItemIndex + 1;
    if (const auto failure = DeformCopyFailure([&] { return CopyModeToDeform(mode, node_count); })) {
      message = FormatText("Не могу подготовить deform.txt из файла формы\n%s",
                           {(SolversFolderPath() / ("deform." + std::to_string(mode))).string()}) +
                *failure;
      return kCommandFailed;
    }
  }

  // A folder where no mask was ever chosen gets the fixed ones: the
  // post-processor refuses to run without both.
  std::string failed_mask;
  if (!WriteMissingPostprocessorMasks(failed_mask)) {
    message = FormatText("Ошибка доступа к файлу \n%s", {failed_mask});
    return kCommandFailed;
  }

  std::string run_failure;
  try {
    ScopedSolversFolder in_solvers;
    Services().ShowProgress(0);
    DeleteFieldFiles(std::filesystem::current_path());
    Services().ShowProgress(50);
    run_failure = RunPostprocessorIn(postprocessor);
  } catch (const std::exception& error) {
    message = std::string("Ошибка вызова постпроцессора: ") + error.what();
    return kCommandFailed;
  }

  SetAllowedResultsForTaskKind(params, params.TaskType);
  if (!run_failure.empty()) {
    // The fields of an earlier run are no longer offered, nor shown.
    KeepShownResultOffered(params);
    RefillValueList();
    // A stop the user asked for is no failure to start it.
    message =
        TellsOnlyStop(run_failure)
            ? run_failure
            : FormatText("Не могу запустить постпроцессор у задачи \n(%s)", {document.TaskType}) + "\n" + run_failure;
    return kCommandFailed;
  }
  RefillValueList();

  const std::filesystem::path solvers = SolversFolderPath();
  try {
    LoadNodalFieldFiles(solvers, "UZ*.txt", document, params.AvailableResults);
    LoadNodalFieldFiles(solvers, "US*.txt", document, params.AvailableResults);
  } catch (const std::exception& error) {
    // A field file that is not this mesh's: none of the run's fields is offered.
    SetAllowedResultsForTaskKind(params, params.TaskType);
    KeepShownResultOffered(params);
    RefillValueList();
    message = FormatText("Результаты постпроцессора задачи (%s) не загружены:\n%s", {document.TaskType, error.what()});
    return kCommandFailed;
  }
  KeepShownResultOffered(params);
  RefillValueList();
  return kCommandDone;
}

}  // namespace

int Cmd_POSTPROC(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  try {
    return RunTaskPostprocessor(*CurrentDocument, message);
  } catch (const std::exception& error) {
    message = std::string("Ошибка вызова постпроцессора\n") + error.what();
    return kCommandFailed;
  } catch (...) {
    message = "Ошибка вызова постпроцессора";
    return kCommandFailed;
  }
}

}  // namespace morvis
