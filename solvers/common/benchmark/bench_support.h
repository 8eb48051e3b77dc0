#pragma once
// Small helpers of the benchmark programs: a wall clock, a CPU clock, the
// process's peak memory, a scratch folder, a line of the solver listing, a
// comma-separated argument, a program run in a folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace morvis::solvers::bench {

class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  /// Seconds since the start or the last lap.
  double Lap() {
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - start_).count();
    start_ = now;
    return s;
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

/// CPU seconds of the whole process (every thread), since the start or the
/// last lap: on a loaded machine a stage's CPU time varies far less than its
/// wall time.
class CpuStopwatch {
 public:
  CpuStopwatch() : start_(Now()) {}
  double Lap() {
    const double now = Now();
    const double s = now - start_;
    start_ = now;
    return s;
  }

 private:
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
  double start_;
};

/// A memory figure of /proc/self/status ("VmRSS:", "VmHWM:") in MiB, 0 when unknown.
inline double StatusMiB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == name) {
      double kib = 0;
      status >> kib;
      return kib / 1024;
    }
    std::getline(status, key);
  }
  return 0;
}

/// Memory the process holds now (VmRSS) in MiB, 0 when unknown.
inline double MemoryInUseMiB() { return StatusMiB("VmRSS:"); }

/// The process's memory high-water mark (VmHWM) in MiB, 0 when unknown.
inline double PeakMiB() { return StatusMiB("VmHWM:"); }

/// Starts a new high-water mark at the memory in use now.
inline void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

/// A fresh folder under the system's temporary folder, removed on exit.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The first line of the solver listing REZULT1.TXT in `folder` that holds
/// `key`, "" when none does.
inline std::string ListingLine(const std::filesystem::path& folder, const std::string& key) {
  std::ifstream listing(folder / "REZULT1.TXT");
  for (std::string line; std::getline(listing, line);)
    if (line.find(key) != std::string::npos) return line;
  return "";
}

/// The non-empty parts of a comma-separated list ("envelope,mumps").
inline std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

/// Runs `program` in `folder` with the settings file `settings` (empty: the
/// user's own); its output goes to run.log there. Exit code (-1 when it could
/// not run or did not exit); `cpu_seconds` the user and system time it took,
/// on a loaded machine a fairer figure than the wall time.
inline int RunIn(const std::string& program, const std::filesystem::path& folder, const std::string& settings,
                 double& cpu_seconds) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int fd = open((folder / "run.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    if (!settings.empty()) setenv("MORVIS_SETTINGS", settings.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace morvis::solvers::bench
