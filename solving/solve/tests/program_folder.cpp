/*
 * Sets up a scratch program folder for tests and runs real programs in it as child processes. The
 * constructor fills the folder with copied settings and solver descriptions and with links to the
 * built executables. Command files then run there with standard output and error sent to a log,
 * either waited for or left running for the caller to signal and reap. The remaining functions
 * turn what a run left behind, its log, solver files or a saved file, into values a test can
 * compare.
 */
#include "solving/solve/tests/program_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace morvis::testing {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
  const fs::path program_dir = MORVIS_PROGRAM_DIR;
  fs::create_directories(dir / "solvers");
  for (const char* file : {"morvis_tasks.ini", "Materials.mb"}) fs::copy_file(program_dir / file, dir / file);
  // Only the ".slv" files are taken, so results lying in the program folder's "solvers" cannot
  // pass for those of a test's run.
  for (const auto& entry : fs::directory_iterator(program_dir / "solvers"))
    if (entry.path().extension() == ".slv") fs::copy_file(entry.path(), dir / "solvers" / entry.path().filename());
  // The switches as shipped: the program folder's copy holds whatever a run
  // of the programs there has set since.
  fs::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, dir / "solvers" / "triangle.ini");
  for (const char* program : {"tri_main", "piezoaxi", "piezoplane", "modalaxi", "fieldaxi4", "acouaxi", "acouplane",
                              "harmpost", "tranplane", "tranaxi"})
    fs::create_symlink(program_dir / program, dir / program);
}

// Removing a symbolic link leaves its target alone, so the built program survives the replacement.
void ProgramFolder::Link(const std::string& name, const fs::path& target) const {
  fs::remove(dir / name);
  fs::create_symlink(target, dir / name);
}

// Returns the exit code, or -1 when a signal ended the run. The wait is repeated because a signal
// arriving in the test process can interrupt it.
int ProgramFolder::RunCommandFile(const std::string& file, const std::string& log) const {
  const pid_t pid = StartCommandFile(file, log);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns at once; the caller must reap the pid, which is -1 when fork failed. A negative size
// limit means none.
pid_t ProgramFolder::StartCommandFile(const std::string& file, const std::string& log,
                                      const std::map<std::string, std::string>& environment,
                                      long long file_size_limit) const {
  // Everything the child needs is made before fork.
  const std::string folder = dir.path().string();
  const std::string settings = (dir / "settings.ini").string();
  const std::string log_path = (dir / log).string();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child leaves by _exit, so the exit handlers and unflushed buffers inherited from the test
  // process are not run or written twice.
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  ::setenv("MORVIS_APP_DIR", folder.c_str(), 1);
  ::setenv("MORVIS_SETTINGS", settings.c_str(), 1);
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  const int out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) ::_exit(127);
  ::dup2(out, 1);
  ::dup2(out, 2);
  // The limit holds for every file the child writes, its log included. An ignored signal stays
  // ignored across exec, hence the reset to the default action.
  if (file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    ::signal(SIGXFSZ, SIG_DFL);
  }
  ::execl(MORVIS_RUN_PATH, MORVIS_RUN_PATH, file.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

// Here the log is opened before the directory changes, so a relative log path is resolved against
// the caller's directory, but a relative program path against `folder`.
int ProgramFolder::RunProgramIn(const fs::path& program, const fs::path& folder, const fs::path& log) const {
  const std::string settings = (dir / "settings.ini").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("MORVIS_SETTINGS", settings.c_str(), 1);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (pid > 0 && ::waitpid(pid, &status, 0) < 0) {
  }
  return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps results that are a number to the end of the line: "Result> 50" gives 50, "Result> 50 mm"
// is skipped.
std::vector<double> ProgramFolder::PrintedNumbers(const std::string& log_text) {
  std::istringstream log(log_text);
  std::vector<double> printed;
  for (std::string line; std::getline(log, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with("Result> ")) continue;
    line.erase(0, 8);
    char* end = nullptr;
    const double value = std::strtod(line.c_str(), &end);
    if (!line.empty() && end == line.c_str() + line.size()) printed.push_back(value);
  }
  return printed;
}

// The name matches in any letter case; no match gives an empty list.
std::vector<std::string> ProgramFolder::SolverFileLines(const std::string& name) const {
  std::string text;
  for (const auto& entry : fs::directory_iterator(dir / "solvers"))
    if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
      text = dir.Read("solvers/" + entry.path().filename().string());
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Reads the first DEFAULT only. The 9 skips DEFAULT=" itself, and the number must run up to the
// closing quote: "12.5" gives 12.5, while "" or "12 mm" gives nothing.
std::optional<double> SavedValue(const ProgramFolder& folder, const std::string& file) {
  const std::string text = folder.dir.Read(file);
  const size_t at = text.find("DEFAULT=\"");
  if (at == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str() + at + 9, &end);
  if (end == text.c_str() + at + 9 || *end != '"') return std::nullopt;
  return value;
}

// Returns the raw wait status, to be decoded with WIFEXITED and the like. On timeout the child is
// killed and reaped, so no process outlives the call.
std::optional<int> WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

}  // namespace morvis::testing
