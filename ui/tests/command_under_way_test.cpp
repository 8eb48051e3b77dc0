// A command under way lets the windows handle events while it waits (a
// solve for its program, WAIT): nothing the user starts then may run inside
// it. Typed lines, command files, the menus and tool buttons, and the edits
// of the views wait for it to end and say why; the window closes once it has
// unwound.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/object_2d.h"
#include "ui/editing/geometry_dialog_set.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/mv_console.h"
#include "ui/tests/window_project_test.h"

namespace morvis {
namespace {

using testing::FileBytesNoCase;

constexpr const char* kSaveQuestionEnd = "изменён. Сохранить изменения?";

class CommandUnderWayTest : public testing::SolvedDiskTest {
 protected:
  void SetUp() override {
    // Long enough for every attempt below to be made while the program waits.
    InstallPrograms(std::chrono::milliseconds(1500));
    StartProgram();
  }
  /// Key point 2 of the disk is at 10 mm; a solve has it in metres.
  bool ModelInMetres() const { return document->Vertices.GetItem(2)->X != 10; }
};

TEST_F(CommandUnderWayTest, NothingTheUserStartsRunsInsideACommandThatWaits) {
  TMVConsole& console = *run.program.Console();
  const std::string disk = SavedDisk();
  const std::string adds = CommandFile("adds.inp", "KP,60,60\n");
  const std::string waits = CommandFile("waits.inp", "WAIT,1\nKP,7,7\n");
  int open_dialogs = 0;
  form->Dialogs().open_project = [&] {
    ++open_dialogs;
    return std::optional(disk);
  };
  // Dialogs that must not even open (cancelled when they do).
  form->Dialogs().save_project_as = [&] {
    ++open_dialogs;
    return std::optional<std::pair<std::string, int>>();
  };
  form->Dialogs().save_project = [&] {
    ++open_dialogs;
    return std::optional<std::string>();
  };
  form->Dialogs().package_folder = [&](const std::string&) {
    ++open_dialogs;
    return std::optional<std::string>();
  };
  const auto typed = [&](const std::string& line) {
    return [&console, line] {
      console.CommandEdit->setText(QString::fromStdString(line));
      QTest::keyClick(console.CommandEdit, Qt::Key_Return);
    };
  };
  const auto menu = [&](const char* path) { return [this, path] { MenuItem(path)->trigger(); }; };
  enum Said { kInTheConsole, kInTheStatusLine };
  struct Attempt {
    const char* what;
    std::function<void()> act;
    Said said;
    std::string kept_line;  // what stays in the edit line
  };
  // Those that would replace the project come last: on their own the others
  // would write or change the model in metres.
  const Attempt attempts[] = {
      {"the menu's save", menu("Файл/Сохранить задачу"), kInTheStatusLine, ""},
      {"a typed save", typed("SAVEFILE," + disk), kInTheConsole, "SAVEFILE," + disk},
      {"the menu's save as", menu("Файл/Сохранить как..."), kInTheStatusLine, ""},
      {"a typed key point", typed("KP,50,50"), kInTheConsole, "KP,50,50"},
      {"an edit in a view or dialog", [] { SendToConsole("KP,70,70"); }, kInTheConsole, ""},
      {"\"Из файла ...\"", [&] { FromFile(adds); }, kInTheConsole, ""},
      {"the unit", [this] { form->MeasureItems[2]->click(); }, kInTheStatusLine, ""},
      {"the menu's undo, a line", menu("Правка/Вернуть"), kInTheStatusLine, ""},
      {"the menu's mesh", menu("Задача/Генерация разбиения"), kInTheStatusLine, ""},
      {"the mesh button", [this] { form->Button("BuildMesh")->click(); }, kInTheStatusLine, ""},
      {"the package load", menu("Инструменты/Загрузить пакет"), kInTheStatusLine, ""},
      {"a typed open", typed("LOADFILE," + disk), kInTheConsole, "LOADFILE," + disk},
      {"the menu's open", menu("Файл/Считать задачу"), kInTheStatusLine, ""},
      {"a typed new project", typed("NEWFILE"), kInTheConsole, "NEWFILE"},
      {"the menu's new project", menu("Файл/Новая задача/Плоская"), kInTheStatusLine, ""},
  };

  struct Command {
    const char* what;
    std::function<void()> start;
    std::function<bool()> ready;
    const char* name;
    int key_points_it_adds;
  };
  const Command commands[] = {
      {"a solve", menu("Задача/Вычислить"), [this] { return ModelInMetres(); }, "SOLVE", 0},
      {"a command file waiting", [&] { FromFile(waits); }, [] { return true; }, "RUN", 1},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.what);
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    MenuItem("Задача/Генерация разбиения")->trigger();
    ASSERT_TRUE(document->Meshed);
    const std::string saved = FileBytesNoCase(disk);
    const int key_points = document->Vertices.Count();
    const size_t boxes = run.boxes.size();
    const int dialogs = open_dialogs;
    const std::string busy = std::string("Выполняется команда ") + command.name + ": дождитесь её окончания";

    WhileRunning(command.start, command.ready, [&] {
      for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        form->BusyNote->clear();
        console.model().ClearCommandMemo();
        attempt.act();
        if (attempt.said == kInTheConsole)
          EXPECT_EQ(console.model().CommandText(), "Result> " + busy + "\n");
        else
          EXPECT_EQ(form->BusyNote->text().toStdString(), busy);
        EXPECT_EQ(console.CommandEdit->text().toStdString(), attempt.kept_line);
        EXPECT_EQ(document->Vertices.Count(), key_points);
        EXPECT_EQ(run.boxes.size(), boxes);  // not even asked
        console.CommandEdit->clear();
      }
    });

    // The file holds the model as it was saved, in millimetres, and the model
    // is whole: its unit, its key points, the run's own outcome.
    EXPECT_EQ(FileBytesNoCase(disk), saved);
    EXPECT_EQ(open_dialogs, dialogs);
    EXPECT_EQ(document->GetLengthUnit(), 1);
    EXPECT_EQ(document->Vertices.GetItem(2)->X, 10);
    EXPECT_EQ(document->Vertices.Count(), key_points + command.key_points_it_adds);
    EXPECT_EQ(run.boxes.size(), boxes);
    if (command.name == std::string("SOLVE")) {
      EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    }

    // Once it has ended, the same roads work.
    typed("KP,50,50")();
    EXPECT_EQ(document->Vertices.Count(), key_points + command.key_points_it_adds + 1);
    MenuItem("Файл/Сохранить задачу")->trigger();
    EXPECT_NE(FileBytesNoCase(disk), saved);
    EXPECT_FALSE(form->Project().IsModified());
    MenuItem("Файл/Считать задачу")->trigger();
    EXPECT_EQ(open_dialogs, dialogs + 1);
    EXPECT_EQ(console.model().CommandText().find(busy), std::string::npos);
    SavedDisk();  // as it was, for the next command
  }
}

// Closing while a solve runs stops it and closes once it has unwound: the
// question about unsaved changes weighs, and a save writes, the model as the
// user made it, not as the solve had scaled it.
TEST_F(CommandUnderWayTest, ClosingDuringASolveClosesOnceItHasEnded) {
  const std::string disk = SavedDisk();
  MenuItem("Задача/Генерация разбиения")->trigger();
  ASSERT_EQ(Run("KP,30,30"), 0);  // a change, offered for saving on the way out
  bool closed = false;
  QObject::connect(form, &TMainForm::Closed, [&] { closed = true; });
  WhileRunning([this] { MenuItem("Задача/Вычислить")->trigger(); }, [this] { return ModelInMetres(); },
               [&] {
                 form->close();
                 EXPECT_FALSE(closed);
               });
  const size_t boxes_after_the_solve = run.boxes.size();
  EXPECT_FALSE(document->Solved);  // stopped
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));

  // Asked once, after the solve; the default answer Yes saved.
  ASSERT_EQ(run.boxes.size(), boxes_after_the_solve + 1);
  EXPECT_NE(run.boxes.back().text.find(kSaveQuestionEnd), std::string::npos) << run.boxes.back().text;
  ASSERT_EQ(Run("LOADFILE," + disk), 0);
  ASSERT_EQ(document->Vertices.Count(), 6);
  EXPECT_EQ(document->Vertices.GetItem(2)->X, 10);
  EXPECT_EQ(document->Vertices.GetItem(5)->X, 30);
}

// The refusal is seen where the user looks: the hint of the tool button the
// mouse still rests on fills the status line, so the refusal takes its place.
TEST_F(CommandUnderWayTest, TheRefusalIsSeenWhileTheMouseRestsOnTheClickedButton) {
  const std::string waits = CommandFile("waits.inp", "WAIT,1\n");
  ASSERT_EQ(Run("LOADFILE," + SavedDisk()), 0);
  const std::string busy = "Выполняется команда RUN: дождитесь её окончания";
  WhileRunning([&] { FromFile(waits); }, [] { return true; },
               [&] {
                 for (const char* name : {"BuildMesh", "ShowResult", "ToolButton4", "VertexListBtn"}) {
                   SCOPED_TRACE(name);
                   QToolButton* button = form->Button(name);
                   ASSERT_NE(button, nullptr);
                   QEvent enter(QEvent::Enter);  // what the mouse arriving on it sends
                   QApplication::sendEvent(button, &enter);
                   ASSERT_EQ(form->statusBar()->currentMessage(), button->statusTip());
                   button->click();
                   EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), busy);
                 }
               });
}

}  // namespace
}  // namespace morvis
