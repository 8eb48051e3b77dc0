/*
 * Ties the automation server to the life of the program: switches are taken out of the command
 * line, an account can be stored from one line of input, and a long-lived object starts the server
 * and watches the main window. A failed start is not fatal: the server is dropped, the window is
 * left unwatched, and Server() returns null from then on.
 */
#include "ui/automation/automation_program.h"

#include <termios.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QMainWindow>
#include <iostream>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "kernel/global/warnings.h"
#include "kernel/services/console_line.h"
#include "kernel/services/user_services.h"
#include "platform/settings_store.h"
#include "ui/automation/automation_account.h"
#include "ui/automation/automation_server.h"
#include "ui/dialogs/about_form.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

constexpr const char* kCloseWhileDriven =
    "МОРВИС сейчас управляется другой программой через автоматизацию.\n"
    "Если закрыть МОРВИС, эта программа может завершиться с ошибкой.\n\nЗакрыть МОРВИС?";

// Reads one line with the terminal's echo off when the input is a terminal.
std::string ReadPassword(std::istream& in, bool from_terminal) {
  termios saved{};
  // Echo is touched only when the current settings could be read, since they are needed to put the
  // terminal back.
  const bool quiet = from_terminal && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (quiet) {
    termios silent = saved;
    // Only echo is cleared; line editing stays on, so backspace still works while typing.
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  std::string password;
  std::getline(in, password);
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  // getline strips only the line feed, so piped "secret\r\n" would otherwise give a key for
  // "secret\r".
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace

AutomationSwitches TakeAutomationSwitches(std::vector<std::string>& arguments) {
  AutomationSwitches switches;
  std::vector<std::string> rest;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--automation") {
      switches.started_for_client = true;
    } else if (arguments[i] == "--automation-account") {
      // The next argument is the name whatever it looks like, and is skipped by the increment:
      // {"--automation-account", "bob", "x"} leaves {"x"}. An empty name still differs from an
      // absent switch, which leaves the optional unset.
      switches.account_name = i + 1 < arguments.size() ? arguments[++i] : std::string();
    } else {
      rest.push_back(arguments[i]);
    }
  }
  arguments = std::move(rest);
  return switches;
}

// Returns 2 for unusable input, 1 when storing failed and 0 once the account is stored.
int StoreAccountFromInput(const std::string& name, std::istream& in, std::ostream& out, int iterations) {
  if (name.empty()) {
    out << "morvis: --automation-account needs the account name\n";
    return 2;
  }
  // Only std::cin stands for the standard input descriptor; reading any other stream must not
  // change the terminal's settings.
  const bool from_terminal = &in == &std::cin && isatty(STDIN_FILENO);
  if (from_terminal) out << "Password for the automation account " << name << ": " << std::flush;
  const std::string password = ReadPassword(in, from_terminal);
  // The user's Enter was not echoed either, so the prompt's line is ended here.
  if (from_terminal) out << "\n";
  if (password.empty()) {
    out << "morvis: an empty password is not accepted; the account is unchanged\n";
    return 2;
  }
  try {
    StoreAutomationAccount(name, password, iterations);
  } catch (const std::exception& e) {
    out << "morvis: the account could not be stored: " << e.what() << "\n";
    return 1;
  }
  out << "The automation account " << name << " is stored in " << Settings().file().string() << "\n";
  return 0;
}

ProgramAutomation::ProgramAutomation(QMainWindow* main_window, bool started_for_client)
    : main_window_(main_window) {
  AutomationServer::Options options;
  options.about_box = [this] { TAboutForm::Execute(main_window_); };
  if (started_for_client) {
    // Started for one client: the program ends with it. Nobody may be there
    // to answer a question, so none is asked: what the client wanted kept,
    // it saved (SAVEFILE).
    options.client_left = [] { QCoreApplication::exit(0); };  // quit() would ask each window first
  }
  // In the log and the warnings log: a client that finds no automation
  // looks there.
  options.report = LogWarning;
  server_ = std::make_unique<AutomationServer>(QDBusConnection::sessionBus(), std::move(options));
  std::string error;
  if (!server_->Start(error)) {
    WriteOemLine("Automation is not available: " + error);
    // Destroying the server also takes back what Start had already registered, such as the object
    // path when the name request failed.
    server_.reset();
    return;
  }
  if (main_window_) main_window_->installEventFilter(this);
}

ProgramAutomation::~ProgramAutomation() {
  // The pointer is null if the window was destroyed first.
  if (main_window_) main_window_->removeEventFilter(this);
}

bool ProgramAutomation::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_window_ && event->type() == QEvent::Close && server_ && server_->HasClient()) {
    const MessageAnswer answer =
        Services().MessageBox(kCloseWhileDriven, texts::kApplicationTitle, MessageButtons::YesNo, MessageKind::Warning);
    // Anything but Yes keeps the window open: the event is marked ignored, and returning true
    // stops it from reaching the window. After Yes it goes on to the window's own close handling.
    if (answer != MessageAnswer::Yes) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace morvis
