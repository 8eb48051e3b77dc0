#include "preprocessing/triangle/tri_main_runner.h"

#include <stdlib.h>
#include <unistd.h>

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

// A fresh temporary file for one captured stream, removed with the object.
class CaptureFile {
 public:
  explicit CaptureFile(std::string_view suffix) {
    std::string pattern = (fs::temp_directory_path() / "morvis-tri_main-XXXXXX").string() + std::string(suffix);
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  ~CaptureFile() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  const fs::path& path() const { return path_; }
  std::string Text() const { return path_.empty() ? std::string() : ReadFileNoCase(path_).value_or(""); }

 private:
  fs::path path_;
};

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

MesherRun RunTriMain(const fs::path& folder, const MesherRunOptions& options) {
  MesherRun run;
  const CaptureFile out(".out");
  const CaptureFile err(".err");
  if (out.path().empty() || err.path().empty()) {
    run.message = "Не удалось создать временный файл для вывода триангулятора";
    return run;
  }

  ChildProcessOptions child;
  child.program = options.program.empty() ? AppDirPath() / kTriMainProgramName : options.program;
  child.working_directory = folder;
  child.stdout_file = out.path();
  child.stderr_file = err.path();
  child.time_limit = options.time_limit;
  child.on_wait = options.on_wait;
  const ChildProcessResult result = RunChildProcess(child);
  run.output = out.Text();
  run.errors = err.Text();

  // Output files renamed into place only at the very end; what a killed run
  // left half-written under the temporary names goes.
  const std::string partial(kPartialSuffix);
  DeleteMatchingNoCase(folder, {"*" + std::string(kNodeExtension) + partial,
                                "*" + std::string(kEdgeExtension) + partial,
                                "*" + std::string(kElementExtension) + partial});

  if (!result.started) {
    run.message = "Не удалось запустить программу триангуляции " + child.program.string() + ": " + result.error;
  } else if (result.timed_out) {
    run.message = "Триангуляция прервана: она длилась дольше " +
                  FloatToStr(static_cast<long double>(options.time_limit.count()) / 1000) + " с";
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
