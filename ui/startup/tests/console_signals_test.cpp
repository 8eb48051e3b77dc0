// The log console's signals: what each does, also when really raised.
#include "ui/startup/console_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <string>
#include <vector>

#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Checks which callback ConsoleSignals calls for a given signal. A Recorder bound to the three
// callbacks keeps the reported lines and counts closes and terminations; one test hands signal
// numbers straight to Dispatch, the other raises SIGINT and pumps the Qt event loop until the line
// arrives. The callbacks hold the Recorder's address, so it must stay alive and in place while
// they can still be called.
struct Recorder {
  std::vector<std::string> lines;
  int closes = 0;
  int terminations = 0;

  void Bind(ConsoleSignals& console_signals) {
    console_signals.write_line = [this](const std::string& line) { lines.push_back(line); };
    console_signals.close_main_window = [this] { ++closes; };
    console_signals.terminate = [this] { ++terminations; };
  }
};

TEST(ConsoleSignals, EachSignalHasTheEffectOfItsConsoleEvent) {
  morvis::testing::GuiApplication();
  struct Case {
    int signal_number;
    const char* line;
    int closes, terminations;
  };
  // A null line means that nothing at all may be written: SIGHUP only closes, SIGTERM only
  // terminates, and SIGUSR1 does none of the three.
  const Case cases[] = {
      {SIGINT, "Control break pressed", 0, 0},
      {SIGQUIT, "Control break pressed", 0, 0},
      {SIGHUP, nullptr, 1, 0},
      {SIGTERM, nullptr, 0, 1},
      {SIGUSR1, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal_number);
    ConsoleSignals console_signals;
    Recorder recorder;
    recorder.Bind(console_signals);
    console_signals.Dispatch(c.signal_number);
    EXPECT_EQ(recorder.lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    EXPECT_EQ(recorder.closes, c.closes);
    EXPECT_EQ(recorder.terminations, c.terminations);
  }
}

TEST(ConsoleSignals, ARaisedInterruptIsReportedOnTheEventLoopAndTheProgramGoesOn) {
  morvis::testing::GuiApplication();
  ConsoleSignals::InstallHandlers();
  ConsoleSignals console_signals;
  Recorder recorder;
  recorder.Bind(console_signals);
  ASSERT_EQ(std::raise(SIGINT), 0);  // without the handler this would end the test program
  QElapsedTimer waited;
  // The wait is bounded: if no line comes within about 2 seconds the loop ends, and the comparison
  // below fails instead of the test hanging.
  waited.start();
  while (recorder.lines.empty() && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(recorder.lines, std::vector<std::string>{"Control break pressed"});
  EXPECT_EQ(recorder.terminations, 0);
}

}  // namespace
}  // namespace morvis
