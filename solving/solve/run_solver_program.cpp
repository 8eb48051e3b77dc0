#include "solving/solve/run_solver_program.h"

#include <exception>
#include <sstream>

#include "kernel/command/execution/command_stop.h"
#include "kernel/run/console_runner.h"
#include "kernel/run/output_write_failure.h"
#include "kernel/tasks/solver_program.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/console_exit_codes.h"
#include "platform/format_text.h"
#include "platform/memory_refusal.h"
#include "platform/text_case.h"
#include "preprocessing/meshing/solve_memory.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "solving/solve/solver_folder_files.h"

namespace morvis {
namespace {

// Words after the program name; a quoted program name may hold blanks.
std::vector<std::string> SolverArguments(const std::string& command_line) {
  std::string rest = Trim(command_line);
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    rest = close == std::string::npos ? std::string() : rest.substr(close + 1);
  } else {
    const std::size_t blank = rest.find_first_of(" \t");
    rest = blank == std::string::npos ? std::string() : rest.substr(blank);
  }
  std::istringstream words(rest);
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

// What a run that ended for want of memory is told with, its figures first;
// "" for a run that ended otherwise.
std::string MemoryFailureText(const std::string& program, const ConsoleRunOutcome& outcome,
                              const Object_2D* document) {
  const auto advice = [&](std::uint64_t needed, std::uint64_t bound) {
    return document != nullptr ? " " + AreaBoundAdvice(*document, needed, bound) : std::string();
  };
  if (outcome.exit_code == kExitNotEnoughMemory && SaysNotEnoughMemory(outcome.output)) {
    if (const std::optional<MemoryShortage> shortage = FindNotEnoughMemoryLine(outcome.output))
      return FormatText(
                 "Решателю (%s) не хватит памяти: ему нужно около %s, а процессу отведено не больше %s (половина "
                 "памяти машины или контейнера, меньше при ограничениях процесса или %s); он остановился, не "
                 "заняв её.",
                 {program, MegabytesText(shortage->needed), MegabytesText(shortage->bound), kMemoryBoundVariable}) +
             advice(shortage->needed, shortage->bound);
    return FormatText("Решателю (%s) не хватило памяти: система не выделила ему больше.", {program}) +
           advice(0, outcome.memory_limit);
  }
  if (outcome.memory_exceeded)
    return FormatText("Решатель (%s) остановлен: ему не хватило отведённых процессу %s памяти.",
                      {program, MegabytesText(outcome.memory_limit)}) +
           advice(0, outcome.memory_limit);
  if (outcome.likely_out_of_memory)
    return FormatText(
               "Решатель (%s) остановлен системой (сигнал 9), вероятнее всего, из-за нехватки памяти: он занимал %s "
               "при пределе %s.",
               {program, MegabytesText(outcome.peak_resident_bytes), MegabytesText(outcome.memory_limit)}) +
           advice(0, outcome.memory_limit);
  return {};
}

}  // namespace

int RunSolverProgram(const std::string& command_line, std::string& message, const Object_2D* document) {
  const std::optional<std::filesystem::path> program = FindConsoleProgram(command_line);
  if (!program) {
    message = FormatText("MORVIS solver:  Программа решателя (%s) не найдена", {Trim(command_line)});
    return 2;
  }
  ConsoleRunRequest request;
  request.program = *program;
  request.arguments = SolverArguments(command_line);
  ConsoleRunOutcome outcome;
  try {
    ScopedSolversFolder in_solvers;  // the solvers open their files by bare name
    RunConsoleProgram(command_line, request, &outcome);
  } catch (const std::exception& error) {
    message = FormatText("MORVIS solver:  Решатель (%s) не запущен: %s", {Trim(command_line), error.what()});
    return 2;
  }
  if (outcome.worked) return 0;
  // A run stopped or killed while it wrote a step leaves that step's file
  // aside and cut: it goes now, beside the steps the run finished.
  DiscardAsideFiles();
  // The user's stop: said as such (its output is on the console's page).
  if (outcome.stopped) {
    message = "MORVIS solver:  " + StoppedText(FormatText("Решатель (%s) не завершил работу", {Trim(command_line)}));
    return 2;
  }
  // A result file it could not write, or the memory it lacked, is said as
  // such, with its reason.
  const std::string not_written = OutputWriteFailureText(Trim(command_line), outcome);
  const std::string no_memory = MemoryFailureText(Trim(command_line), outcome, document);
  message = !not_written.empty() ? "MORVIS solver:  " + not_written
            : !no_memory.empty() ? "MORVIS solver:  " + no_memory
                                 : FormatText("MORVIS solver:  Решатель (%s) завершился с ошибкой (%s)",
                                              {Trim(command_line), outcome.failure});
  if (!outcome.output.empty()) message += "\r\n" + outcome.output;
  return 2;
}

}  // namespace morvis
