/*
 * Runs programs in child processes for the tests and reads back what they leave behind. RunProgram
 * captures a program's output in a log inside its folder. RunFailingToWrite does one run to learn
 * the size of a result file, then repeats it through ExitCodeUnderFileSizeLimit with too little
 * room, and collects the exit code, the log and the file names. The remaining functions read
 * result files into values that tests can compare.
 */
#include "solvers/common/testing/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/settings_store.h"
#include "platform/testing/file_size_limit.h"

namespace morvis::solvers::testing {

ProgramResult RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                         std::optional<FactorEngine> engine) {
  const std::filesystem::path captured = folder / "program_output.log";
  const std::filesystem::path settings = folder / "engine-settings.ini";
  // Without an engine no settings file is written and the child keeps the environment it inherits.
  if (engine) {
    SettingsStore store(settings);
    store.WriteString(kFactorisationKey, "Engine", *engine == FactorEngine::kMumps ? "mumps" : "envelope");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The log is opened before the change of folder, since a relative path to it would no longer
    // lead there afterwards.
    if (fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
    if (engine) setenv("MORVIS_SETTINGS", settings.c_str(), 1);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, which would otherwise run or be written twice.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProgramResult result;
  // A program ended by a signal has no exit code and is reported as -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(captured);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

std::string LineFrom(const std::string& output, const std::string& start) {
  const size_t at = output.find(start);
  if (at == std::string::npos) return "(no " + start + " in: " + output + ")";
  // When no line end follows, the count is larger than what is left, and substr stops at the end
  // of the text.
  return output.substr(at, output.find_first_of("\r\n", at) - at);
}

std::optional<int> ExitCodeUnderFileSizeLimit(long bytes, const std::function<int()>& run) {
  // These codes share the exit status with the result of run, so run must return neither 100 nor
  // 101 itself.
  constexpr int kNoLimit = 100, kThrew = 101;
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child never returns into the test: it ends here, whatever happens.
    int code = kThrew;
    try {
      // The limit is set in the child, so the test process can go on writing files of any size.
      const morvis::testing::ScopedFileSizeLimit limit(static_cast<rlim_t>(bytes));
      code = limit.active() ? run() : kNoLimit;
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) throw std::runtime_error("the limited run ended by signal " + std::to_string(WTERMSIG(status)));
  if (WEXITSTATUS(status) == kNoLimit) return std::nullopt;
  if (WEXITSTATUS(status) == kThrew) throw std::runtime_error("the limited run threw");
  return WEXITSTATUS(status);
}

std::optional<FailedWrite> RunFailingToWrite(const std::string& result, const std::filesystem::path& scratch,
                                             const std::filesystem::path& folder,
                                             const std::function<ProgramResult(const std::filesystem::path&)>& run) {
  // The unlimited run must succeed, because its result file sets the limit: 5000 bytes there give
  // a limit of 4999, one byte too few. A larger file written earlier in the run would hit the
  // limit first.
  const ProgramResult whole = run(scratch);
  if (whole.exit_code != 0) throw std::runtime_error("the run without limit failed: " + whole.output);
  const auto size = static_cast<long>(std::filesystem::file_size(scratch / result));
  const std::optional<int> code = ExitCodeUnderFileSizeLimit(size - 1, [&] { return run(folder).exit_code; });
  if (!code) return std::nullopt;
  FailedWrite failed;
  failed.exit_code = *code;
  // The log is read from the folder because only an exit code comes back from the child; run must
  // therefore leave its output under this name, as RunProgram does.
  std::ifstream in(folder / "program_output.log");
  std::stringstream text;
  text << in.rdbuf();
  failed.output = text.str();
  // The set includes the log itself, so an expected list of files has to name it.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    failed.files.insert(entry.path().filename().string());
  return failed;
}

std::vector<std::array<double, 3>> ReadDeform(const std::filesystem::path& folder) {
  std::ifstream in(folder / "DEFORM.TXT");
  std::vector<std::array<double, 3>> values;
  int n = 0;
  std::array<double, 3> v{};
  while (in >> n >> v[0] >> v[1] >> v[2]) {
    // Node numbers must run 1, 2, 3 without a gap, so a second block, starting again at 1, throws.
    if (n != static_cast<int>(values.size()) + 1) throw std::runtime_error("DEFORM.TXT out of order");
    values.push_back(v);
  }
  return values;
}

std::vector<std::array<double, 2>> ReadNodes(const std::filesystem::path& folder) {
  std::ifstream in(folder / "DATA21.TXT");
  int count = 0;
  in >> count;
  // A missing file leaves count at 0 and gives an empty result.
  std::vector<std::array<double, 2>> nodes(static_cast<size_t>(count));
  for (auto& p : nodes) {
    // The third coordinate is read only to reach the next record, then dropped.
    double z = 0;
    in >> p[0] >> p[1] >> z;
  }
  return nodes;
}

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Dropping the carriage return makes files with Windows and Unix line ends compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace morvis::solvers::testing
