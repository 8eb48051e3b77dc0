// A stop the user asks for while a command runs (Стоп, or closing the
// window) is told as a stop, without an error box; the window closes once the
// command has unwound, and one that will not stop gets a question rather
// than an endless wait. The reading back of a solution keeps the window
// working too: it repaints, refuses what the user starts and hears Стоп.
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/mv_console.h"
#include "ui/startup/termination_watch.h"
#include "ui/tests/window_project_test.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::FileBytesNoCase;

constexpr const char* kStopped = "Выполнение остановлено по запросу";
constexpr const char* kSolverStopped =
    "MORVIS solver:  Решатель (piezoaxi) не завершил работу. Выполнение остановлено по запросу";
constexpr const char* kWillNotStop = "Команда STUBBORN не остановилась";

// The solver and the post-processor run as they are, or wait (far longer
// than any test) while a marker file says so: the time to stop them in.
class StoppingCommandsTest : public testing::SolvedDiskTest {
 protected:
  void SetUp() override {
    const fs::path programs = MORVIS_PROGRAM_DIR;
    run.InstallMesher(programs);
    const fs::path app = run.environment.app_dir();
    Script(app / "piezoaxi", app / "slow_solver", "exec '" + (programs / "piezoaxi").string() + "' \"$@\"");
    Script(app / "fieldaxi4", app / "slow_postprocessor", "exit 1");
    StartProgram();
  }
  void Script(const fs::path& program, const fs::path& marker, const std::string& then) {
    std::ofstream(program) << "#!/bin/sh\necho $$ > '" << program.string() << ".pid'\nif [ -f '" << marker.string()
                           << "' ]; then touch '" << program.string() << ".waits'; sleep 600; fi\n"
                           << then << "\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  void Slow(const char* marker) { std::ofstream(run.environment.app_dir() / marker) << "\n"; }
  void Fast(const char* marker) { fs::remove(run.environment.app_dir() / marker); }
  /// The program (by its script's name) waits inside the run.
  bool Waits(const char* program) const {
    return fs::exists(run.environment.app_dir() / (std::string(program) + ".waits"));
  }
  void ForgetWaiting(const char* program) { fs::remove(run.environment.app_dir() / (std::string(program) + ".waits")); }

  TMVConsole& Console() { return *run.program.Console(); }
  std::function<void()> Typed(const std::string& line) {
    return [this, line] {
      Console().CommandEdit->setText(QString::fromStdString(line));
      QTest::keyClick(Console().CommandEdit, Qt::Key_Return);
    };
  }
  /// The newest line of the console's command page.
  std::string NewestLine() {
    const std::string text = Console().model().CommandText();
    return text.substr(0, text.find('\n'));
  }
  void PressStop() { Console().StopButton->click(); }
};

TEST_F(StoppingCommandsTest, AStopAskedForIsToldAsAStopOnEveryRoad) {
  const std::string disk = SavedDisk();
  const std::string file = CommandFile("solves.inp", "SOLVE,false\nKP,60,60\n");
  struct Road {
    const char* what;
    std::function<void()> start;
    const char* program;  // the one that waits
    std::string told;     // the console's line
    bool solved_before;   // it needs a solution
  };
  const Road roads[] = {
      {"the menu's solve", [this] { MenuItem("Задача/Вычислить")->trigger(); }, "piezoaxi",
       std::string("Result> ") + kSolverStopped, false},
      {"a typed solve", Typed("SOLVE,false"), "piezoaxi", std::string("Result> ") + kSolverStopped, false},
      {"a command file", [&] { FromFile(file); }, "piezoaxi",
       std::string("Result> line 1 (SOLVE,false): ") + kSolverStopped, false},
      {"the post-processor's button", [this] { form->Button("ToolButton4")->click(); }, "fieldaxi4",
       std::string("Result> Постпроцессор (fieldaxi4.exe) не завершил работу. ") + kStopped, true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    Fast("slow_solver");
    Fast("slow_postprocessor");
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    MenuItem("Задача/Генерация разбиения")->trigger();
    if (road.solved_before) {
      ASSERT_EQ(Run("SOLVE,false"), 0);
    }
    Slow(road.program == std::string("piezoaxi") ? "slow_solver" : "slow_postprocessor");
    ForgetWaiting(road.program);
    const int key_points = document->Vertices.Count();
    const size_t boxes = run.boxes.size();

    WhileRunning(
        road.start, [&] { return Waits(road.program); }, [this] { PressStop(); });

    EXPECT_EQ(NewestLine(), road.told);
    EXPECT_EQ(run.boxes.size(), boxes) << run.boxes.back().text;  // no error box
    EXPECT_EQ(document->Solved, road.solved_before);
    EXPECT_EQ(document->Vertices.Count(), key_points);  // the file stopped after its solve
    EXPECT_EQ(document->Vertices.GetItem(2)->X, 10);    // in millimetres again
  }
}

// A command file whose earlier lines printed something (PRNVAR's value, the
// mesher's note on MAXAREA) and that the stop ended is told as stopped too:
// what it printed, then the line the stop ended, without an error box.
TEST_F(StoppingCommandsTest, AStoppedFileThatPrintedBeforeIsNoError) {
  const std::string disk = SavedDisk();
  const std::string file = CommandFile("prints.inp", "DEF,A,2\nPRNVAR,A\nSOLVE,false\nKP,60,60\n");
  const struct {
    const char* what;
    std::function<void()> start;
  } roads[] = {
      {"typed RUN", Typed("RUN," + file)},
      {"\"Из файла ...\"", [&] { FromFile(file); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    Fast("slow_solver");
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    MenuItem("Задача/Генерация разбиения")->trigger();
    Slow("slow_solver");
    ForgetWaiting("piezoaxi");
    const int key_points = document->Vertices.Count();
    const size_t boxes = run.boxes.size();

    WhileRunning(
        road.start, [this] { return Waits("piezoaxi"); }, [this] { PressStop(); });

    EXPECT_EQ(run.boxes.size(), boxes) << run.boxes.back().text;
    const std::string told = std::string("Result> 2\nline 3 (SOLVE,false): ") + kSolverStopped + "\n";
    EXPECT_TRUE(Console().model().CommandText().starts_with(told)) << Console().model().CommandText();
    EXPECT_FALSE(document->Solved);
    EXPECT_EQ(document->Vertices.Count(), key_points);
  }
}

// Closing while such a file runs closes once it has unwound, with no box.
TEST_F(StoppingCommandsTest, ClosingDuringAFileThatPrintedClosesWithoutABox) {
  const std::string file = CommandFile("prints.inp", "DEF,A,2\nPRNVAR,A\nSOLVE,false\n");
  ASSERT_EQ(Run("LOADFILE," + SavedDisk()), 0);
  MenuItem("Задача/Генерация разбиения")->trigger();
  Slow("slow_solver");
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });
  const size_t boxes = run.boxes.size();
  WhileRunning(
      Typed("RUN," + file), [this] { return Waits("piezoaxi"); }, [this] { form->close(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
  EXPECT_EQ(run.boxes.size(), boxes) << run.boxes.back().text;
}

// Closing during a solve stops it and closes once it has unwound, with no
// box to answer when nothing is unsaved.
TEST_F(StoppingCommandsTest, ClosingDuringASolveClosesWithoutABox) {
  ASSERT_EQ(Run("LOADFILE," + SavedDisk()), 0);
  MenuItem("Задача/Генерация разбиения")->trigger();
  Slow("slow_solver");
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });
  const size_t boxes = run.boxes.size();
  WhileRunning([this] { MenuItem("Задача/Вычислить")->trigger(); }, [this] { return Waits("piezoaxi"); },
               [this] { form->close(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
  EXPECT_EQ(run.boxes.size(), boxes) << run.boxes.back().text;
}

// The solve reads its results back with the window working: it repaints,
// what the user starts meanwhile is refused (not run afterwards), and Стоп
// ends the reading with nothing read.
TEST_F(StoppingCommandsTest, TheWindowWorksWhileASolveReadsItsResultsBack) {
  const std::string disk = SavedDisk();
  int dialogs = 0;
  form->Dialogs().open_project = [&] {
    ++dialogs;
    return std::optional<std::string>();
  };
  int paints = 0;
  struct PaintCounter : QObject {
    int* count;
    explicit PaintCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++*count;
      return false;
    }
  } counter(&paints);
  form->installEventFilter(&counter);
  const std::string busy = "Выполняется команда SOLVE: дождитесь её окончания";
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "Стоп pressed" : "left to end");
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    MenuItem("Задача/Генерация разбиения")->trigger();
    ASSERT_FALSE(IsQuadraticMesh(*document));
    const std::string saved = FileBytesNoCase(disk);
    const int key_points = document->Vertices.Count();
    const size_t boxes = run.boxes.size();
    const int dialogs_before = dialogs;
    // Reading back: the solver has ended and its 6-node mesh is the document's.
    const auto reading = [this] { return IsQuadraticMesh(*document); };
    int painted_at = -1;
    bool repainted = false;
    QTimer watch;  // at every look the command takes at the events
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (repainted || painted_at < 0 || CommandsInProgress() == 0 || !reading() || paints == painted_at) return;
      repainted = true;
      if (stop) PressStop();
    });
    watch.start();
    WhileRunning([this] { MenuItem("Задача/Вычислить")->trigger(); }, reading,
                 [&] {
                   form->statusBar()->clearMessage();
                   MenuItem("Файл/Считать задачу")->trigger();
                   EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), busy);
                   Typed("KP,50,50")();
                   EXPECT_EQ(NewestLine(), "Result> " + busy);
                   painted_at = paints;
                   form->update();
                 },
                 0);
    watch.stop();
    EXPECT_TRUE(repainted);
    // Nothing of it ran later: no dialog, no key point, the file untouched.
    QTest::qWait(100);
    EXPECT_EQ(dialogs, dialogs_before);
    EXPECT_EQ(document->Vertices.Count(), key_points);
    EXPECT_EQ(FileBytesNoCase(disk), saved);
    EXPECT_EQ(run.boxes.size(), boxes) << run.boxes.back().text;
    if (stop) {
      EXPECT_FALSE(document->Solved);
      EXPECT_EQ(NewestLine(), std::string("Result> MORVIS solver:  Результаты решения не прочитаны. ") + kStopped);
    } else {
      EXPECT_TRUE(document->Solved);
      EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    }
  }
}

// A command that does not honour the stop: closing asks, after a few
// seconds, whether to wait for it or to close at once.
class StubbornCommandTest : public StoppingCommandsTest {
 protected:
  void SetUp() override {
    StoppingCommandsTest::SetUp();
    DeclareCommand("STUBBORN");
    RegisterCommandProc("STUBBORN", [](tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
      // Goes on until let go, whatever is asked of it (with a bound, so that
      // a failing test ends).
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!released && std::chrono::steady_clock::now() < until) {
        Services().ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return 0;
    });
  }
  /// How many times closing has asked about the command that goes on.
  int Questions() const {
    int n = 0;
    for (const testing::ShownBox& box : run.boxes) n += box.text.starts_with(kWillNotStop);
    return n;
  }
  static inline bool released = false;
};

TEST_F(StubbornCommandTest, ClosingAsksWhetherToWaitOrToCloseAtOnce) {
  // Answered "close at once" first (the stand-in for the end leaves the
  // window open), then "wait": the window closes once the command ends.
  struct Case {
    const char* what;
    QMessageBox::StandardButton answer;
    bool ended_at_once;
  };
  bool ended = false;
  form->end_program_now = [&] {
    ended = true;
    released = true;
  };
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });
  for (const Case& c : {Case{"close at once", QMessageBox::No, true}, Case{"wait", QMessageBox::Yes, false}}) {
    SCOPED_TRACE(c.what);
    released = false;
    ended = false;
    const int asked_before = Questions();
    run.answers.push_back(c.answer);
    WhileRunning(
        Typed("STUBBORN"), [] { return true; },
        [&] {
          form->close();
          // Not asked at once: the command is given its time to stop.
          EXPECT_EQ(Questions(), asked_before);
          EXPECT_FALSE(closed);
          EXPECT_TRUE(QTest::qWaitFor([&] { return Questions() == asked_before + 1; }, 30000));
          EXPECT_EQ(ended, c.ended_at_once);
          QTest::qWait(300);
          EXPECT_EQ(Questions(), asked_before + 1);  // asked once, no spin of questions
          EXPECT_FALSE(closed);
          released = true;
        });
    if (c.ended_at_once) {
      EXPECT_FALSE(closed);  // the program would have ended there
    }
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
}

// "Close at once" ends the program with the program it runs: the solver
// waiting in its run is ended, and the program ends as one that kept no
// unsaved work.
TEST_F(StoppingCommandsTest, ClosingAtOnceEndsTheProgramAndItsSolver) {
  ASSERT_EQ(Run("LOADFILE," + SavedDisk()), 0);
  MenuItem("Задача/Генерация разбиения")->trigger();
  Slow("slow_solver");
  const fs::path pid_file = run.environment.app_dir() / "piezoaxi.pid";
  int pid = 0;
  WhileRunning([this] { MenuItem("Задача/Вычислить")->trigger(); }, [this] { return Waits("piezoaxi"); },
               [&] {
                 std::ifstream(pid_file) >> pid;
                 ASSERT_GT(pid, 0);
                 EXPECT_EXIT(form->end_program_now(), ::testing::ExitedWithCode(kExitWorkNotKept), "");
                 // Ended (a zombie until the run reaps it), not left running.
                 const auto ended = [&] {
                   std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
                   std::string number, name, state;
                   return !(stat >> number >> name >> state) || state == "Z";
                 };
                 EXPECT_TRUE(QTest::qWaitFor(ended, 10000));
               });
  EXPECT_FALSE(document->Solved);
}

}  // namespace
}  // namespace morvis
