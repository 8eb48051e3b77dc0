/*
 * Carries POSIX signals into the Qt event loop through a pipe. The handler writes the signal's
 * number as one byte; a notifier on the read end wakes the loop, and the byte is dispatched there,
 * where code not allowed in a signal handler may run. InstallHandlers must come before a
 * ConsoleSignals is made, since the constructor creates its notifier only if the pipe exists.
 */
#include "ui/startup/console_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "kernel/services/console_line.h"
#include "ui/startup/startup_texts.h"
#include "ui/startup/termination_watch.h"

namespace morvis {
namespace {

int signal_pipe[2] = {-1, -1};

extern "C" void OnConsoleSignal(int signal_number) {
  // write may change errno, and the interrupted code may be about to read it.
  const int saved = errno;
  const char byte = static_cast<char>(signal_number);
  // The pipe does not block: when it is full the byte is dropped and the handler still returns.
  [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
  // The user-interface thread may be busy (a long command that looks at no
  // stop request): what runs is asked to stop now, and the deadline does
  // not depend on that thread.
  if (signal_number == SIGTERM) NoteTerminationSignal();
  errno = saved;
}

}  // namespace

ConsoleSignalAction ActionOfSignal(int signal_number) {
  switch (signal_number) {
    case SIGINT:
    case SIGQUIT: return ConsoleSignalAction::kReportBreak;
    case SIGHUP: return ConsoleSignalAction::kCloseMainWindow;
    case SIGTERM: return ConsoleSignalAction::kTerminate;
    default: return ConsoleSignalAction::kNone;
  }
}

void ConsoleSignals::InstallHandlers() {
  if (signal_pipe[0] >= 0) return;
  if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the default handling stays
  struct sigaction action = {};
  action.sa_handler = OnConsoleSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  StartTerminationWatch();  // before a handler can post to it
  for (int signal_number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaction(signal_number, &action, nullptr);
}

ConsoleSignals::ConsoleSignals(QObject* parent) : QObject(parent), write_line(WriteOemLine) {
  if (signal_pipe[0] < 0) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &ConsoleSignals::PipeReadable);
}

ConsoleSignals::~ConsoleSignals() = default;

void ConsoleSignals::PipeReadable() {
  char bytes[16];
  ssize_t count = 0;
  // Reads until the pipe is empty; being non-blocking, it then ends the loop with an error instead
  // of waiting.
  while ((count = read(signal_pipe[0], bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < count; ++i) Dispatch(static_cast<unsigned char>(bytes[i]));
}

void ConsoleSignals::Dispatch(int signal_number) {
  switch (ActionOfSignal(signal_number)) {
    case ConsoleSignalAction::kReportBreak:
      if (write_line) write_line(texts::kControlBreak);
      break;
    case ConsoleSignalAction::kCloseMainWindow:
      if (close_main_window) close_main_window();
      break;
    case ConsoleSignalAction::kTerminate:
      if (terminate) terminate();
      break;
    case ConsoleSignalAction::kNone: break;
  }
}

}  // namespace morvis
