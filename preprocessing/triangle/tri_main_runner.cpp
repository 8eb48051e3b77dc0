#include "preprocessing/triangle/tri_main_runner.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/child_process.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"
#include "preprocessing/triangle/mesh_files_writer.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// An allocation the system refused: the library says so on standard output
// before it stops the helper; the helper's own allocations end with its own
// exit code.
bool AllocationRefused(const ChildProcessResult& result, const std::string& output) {
  if (result.exit_code == kTriMainOutOfMemory) return true;
  return result.exit_code == kTriMainStoppedInsideMesher && output.find("Out of memory") != std::string::npos;
}

// The last few non-empty lines: the library reports its errors on standard
// output, after its progress lines.
std::string LastLines(const std::string& text, size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (!line.empty()) lines.push_back(line);
  }
  std::string tail;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    tail += (tail.empty() ? "" : "\n") + lines[i];
  return tail;
}

// The helper's own complaints are on standard error; when the library
// stopped it (or it crashed), the library's last words are on standard output.
std::string WithDetails(std::string message, const MesherRun& run, bool library_output) {
  std::string details = Trim(run.errors);
  if (library_output || details.empty()) {
    const std::string tail = LastLines(run.output, 5);
    if (!tail.empty()) details = tail + (details.empty() ? "" : "\n" + details);
  }
  if (!details.empty()) message += ":\n" + details;
  return message;
}

}  // namespace

std::string MegabytesText(std::uint64_t bytes) { return std::to_string(WholeMegabytes(bytes)) + " МБ"; }

std::uint64_t MesherMemoryLimitFor(const MemoryFigures& memory) { return MemoryBoundFor(memory); }

std::uint64_t DefaultMesherMemoryLimit() { return MesherMemoryLimitFor(MemoryFiguresNow()); }

MesherRun RunTriMain(const fs::path& folder, const MesherRunOptions& options) {
  MesherRun run;
  ChildProcessOptions child;
  child.program = options.program.empty() ? AppDirPath() / kTriMainProgramName : options.program;
  child.working_directory = folder;
  child.capture_output = true;
  child.time_limit = options.time_limit;
  child.memory_limit = options.memory_limit;
  child.on_wait = options.on_wait;
  const ChildProcessResult result = RunChildProcess(child);
  run.output = result.output;
  run.errors = result.errors;

  // Output files renamed into place only at the very end; what a killed run
  // left half-written under the temporary names goes.
  const std::string partial(kPartialSuffix);
  DeleteMatchingNoCase(folder, {"*" + std::string(kNodeExtension) + partial,
                                "*" + std::string(kEdgeExtension) + partial,
                                "*" + std::string(kElementExtension) + partial});

  if (!result.started) {
    run.message = "Не удалось запустить программу триангуляции " + child.program.string() + ": " + result.error;
  } else if (result.memory_exceeded) {
    run.out_of_memory = true;
    run.message = "Триангулятору не хватило памяти (out of memory, предел " + MegabytesText(options.memory_limit) + ")";
  } else if (AllocationRefused(result, run.output)) {
    run.out_of_memory = true;
    run.message = "Триангулятору не хватило памяти (out of memory: система не выделила ему больше)";
  } else if (result.stopped) {
    run.message = "Триангуляция остановлена по запросу";
  } else if (result.timed_out) {
    run.timed_out = true;
    run.message = "Триангуляция прервана: она длилась дольше " +
                  FloatToStr(static_cast<long double>(options.time_limit.count()) / 1000) + " с";
  } else if (result.killed_by_signal && result.signal == SIGKILL) {
    // Not killed here (the bounds above are this side's kills). The system's
    // out-of-memory killer ends the largest process when memory runs out: a
    // mesher near its bound was most likely that one; a smaller one may have
    // been ended for any reason, and no cause is guessed.
    if (NearMemoryBound(result.peak_resident_bytes, options.memory_limit)) {
      run.out_of_memory = true;
      run.message = FormatText(
          "Программа триангуляции остановлена системой (сигнал %d), вероятнее всего, из-за нехватки памяти "
          "(out of memory: она занимала %s при пределе %s)",
          {result.signal, MegabytesText(result.peak_resident_bytes), MegabytesText(options.memory_limit)});
    } else {
      run.message = FormatText("Программа триангуляции остановлена системой (сигнал %d)", {result.signal});
    }
  } else if (result.killed_by_signal) {
    run.message = WithDetails(
        FormatText("Программа триангуляции аварийно завершилась (сигнал %d)", {result.signal}), run, true);
  } else if (result.exit_code != 0) {
    run.message = WithDetails(
        FormatText("Программа триангуляции завершилась с ошибкой (код %d)", {result.exit_code}), run,
        result.exit_code == kTriMainStoppedInsideMesher);
  } else {
    run.ok = true;
  }
  return run;
}

}  // namespace morvis
