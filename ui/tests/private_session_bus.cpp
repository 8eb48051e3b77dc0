/*
 * Starts a private dbus-daemon as a child process and hands its address to the tests. The
 * constructor writes the configuration into the temporary directory, forks, and blocks until the
 * daemon prints its address on a pipe. The destructor ends that child and waits for it.
 */
#include "ui/tests/private_session_bus.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace morvis::testing {

PrivateSessionBus::PrivateSessionBus(const std::filesystem::path& service_dir,
                                     const std::map<std::string, std::string>& environment) {
  std::string config =
      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
      "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=" + dir_.path().string() + "</listen>\n";
  if (!service_dir.empty()) config += "  <servicedir>" + service_dir.string() + "</servicedir>\n";
  // A sanitized morvis on a busy machine may need more than the daemon's
  // default 25 s to take its name; the test's clients wait as long.
  config += "  <limit name=\"service_start_timeout\">" + std::to_string(kServiceStartMs) + "</limit>\n";
  config +=
      "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
      "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
  const std::string config_file = dir_.Write("bus.conf", config).string();

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("no pipe for dbus-daemon");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork dbus-daemon");
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Had the parent died before prctl took effect, no signal would come; a changed parent pid
    // shows that.
    if (getppid() != parent) _exit(1);
    close(pipe_fds[0]);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const std::string config_arg = "--config-file=" + config_file;
    const std::string print_arg = "--print-address=" + std::to_string(pipe_fds[1]);
    execlp("dbus-daemon", "dbus-daemon", config_arg.c_str(), "--nofork", print_arg.c_str(),
           static_cast<char*>(nullptr));
    // Reached only when exec fails; the exit closes the child's write end, so the parent's read
    // ends without an address.
    _exit(127);
  }
  // With this copy open, the read below would never see end of file if the daemon died.
  close(pipe_fds[1]);
  char buffer[512];
  ssize_t got = 0;
  // The address may arrive in pieces, so they are joined until the newline.
  while (address_.find('\n') == std::string::npos && (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0)
    address_.append(buffer, static_cast<size_t>(got));
  close(pipe_fds[0]);
  if (address_.find('\n') == std::string::npos)
    throw std::runtime_error("dbus-daemon did not start (is the package dbus-daemon installed?)");
  address_.erase(address_.find('\n'));
}

PrivateSessionBus::~PrivateSessionBus() {
  // To kill, 0 means the whole process group and -1 every process it may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

PrivateSessionBus& PrivateSessionBus::ForThisProgram() {
  static PrivateSessionBus bus;
  // Runs once, after the bus above has its address.
  static const bool pointed = setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1) == 0;
  (void)pointed;
  return bus;
}

}  // namespace morvis::testing
