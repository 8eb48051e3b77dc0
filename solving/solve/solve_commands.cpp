#include "solving/solve/solve_commands.h"

#include <array>
#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/layered_tasks.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "solving/results/result_snapshot.h"
#include "solving/results/result_view_list.h"
#include "solving/solve/solve_task.h"

namespace morvis {
namespace {

// SSOL's names for the positions of the task file's sections.
constexpr std::array<const char*, 9> kTaskTypeAliases = {"STATPLANE", "STATSYMM",   "MODALPLANE",
                                                         "MODALSYMM", "HARMPLANE",  "HARMSYMM",
                                                         "TRANSPLANE", "TRANSSYMM", "CYL3D"};
// CYL3D is named but not offered: positions from here on are refused.
constexpr int kFirstRefusedTaskIndex = 8;

std::string TaskTypeAliasList() {
  std::string text = "Некорректный тип задачи. Возможные зачения:\r\n";
  for (const char* alias : kTaskTypeAliases) text += std::string(alias) + "\r\n";
  return text;
}

// The last alias that matches, or the value as an integer; -1 when neither.
long long TaskTypeIndex(const std::string& value) {
  long long index = -1;
  for (std::size_t i = 0; i < kTaskTypeAliases.size(); ++i)
    if (value == kTaskTypeAliases[i]) index = static_cast<long long>(i);
  if (index >= 0) return index;
  const std::optional<long long> number = ParseInteger(value);
  return number ? *number : -1;
}

}  // namespace

void RegisterSolveCommands() {
  DeclareCommand("SOLVE,LOAD=False;REM Решение задачи, либо загрузка старых результатов");
  RegisterCommandProc("SOLVE", &Cmd_SOLVE,
                      {.no_document = "Task type not selected", .failure = [](const std::exception& error) {
                         return FormatText("MORVIS solver:  %s", {error.what()});
                       }});
  DeclareCommand("SSOL,TYPE");
  RegisterCommandProc("SSOL", &Cmd_SSOL, {.flags = kRefreshMainForm});
  // An Undo to a solved step brings its solution's lists back with its mesh.
  KeepResultsWithSnapshots();
}

int Cmd_SOLVE(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  const bool run = parameters.Value("LOAD") == "FALSE";
  const int status = SolveTask(*CurrentDocument, run, message);
  // A solution read has been brought forward and drawn by the windows
  // (ResultView().SolutionReadDraws): drawing it again after the command
  // would only double the time a large mesh takes. Otherwise the view shows
  // what the run left (nothing, after a failure).
  const bool drawn = status != kCommandFailed && ResultView().SolutionReadDraws;
  if (run && !drawn) flags = kRefreshPostprocessing;
  return status;
}

int Cmd_SSOL(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const long long index = TaskTypeIndex(parameters.Value("TYPE"));
  if (index < 0 || index >= kFirstRefusedTaskIndex) {
    message = TaskTypeAliasList();
    return kCommandFailed;
  }
  // The position in the task file, read afresh as the main window's list is.
  const std::vector<std::string> tasks = TaskTypeNames();
  if (static_cast<std::size_t>(index) >= tasks.size()) {
    message = FormatText("Файл %s не описывает задачу номер %d (описано задач: %d)",
                         {kTaskFileName, index, static_cast<long long>(tasks.size())});
    return kCommandFailed;
  }
  const std::string& task = tasks[static_cast<std::size_t>(index)];
  ResultView().Hide();
  if (CurrentDocument != nullptr) CurrentDocument->TaskType = task;
  LoadSolverForTask(task);
  // Chosen, but its solver will not solve this project's layers: said at once.
  if (CurrentDocument != nullptr && CurrentDocument->GetTaskClass() == kLayersTask)
    message = LayersNotSolvedHint(task);
  return message.empty() ? kCommandDone : kCommandHint;
}

}  // namespace morvis
