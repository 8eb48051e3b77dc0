// The program's questions and dialogs, in the running program, offscreen:
// each belongs to the window it was asked from (the console a line was typed
// in, the main window whose menu was used), stays above a console kept on
// top, has the focus while it is open, and gives the focus back to that
// window when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "ui/mainform/main_form.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/tests/window_project_test.h"
#include "ui/windows/tests/modal_answers.h"

namespace morvis {
namespace {

class QuestionsInFrontTest : public testing::WindowProjectTest {
 protected:
  void SetUp() override {
    run.InstallMesher(MORVIS_PROGRAM_DIR);  // the mesher switches the switch editor opens on
    StartProgram();
    if (HasFatalFailure()) return;
    // Boxes shown for real, answered below.
    run.program.Services().SetMessageBoxRunner([](QMessageBox& box) { return box.exec(); });
    console = run.program.Console();
    console->show();
  }
  /// The window system's focus is in `window`, and the program knows it.
  static bool Focused(const QWidget* window) {
    return window->windowHandle() != nullptr && QGuiApplication::focusWindow() == window->windowHandle() &&
           QApplication::activeWindow() == window;
  }
  /// The user works in `window` now.
  static void WorkIn(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return Focused(window); }, 2000));
  }
  /// Whether the console is a window that stays on top.
  bool ConsoleOnTop() const { return (console->windowFlags() & Qt::WindowStaysOnTopHint) != 0; }

  TMVConsole* console = nullptr;
};

TEST_F(QuestionsInFrontTest, AQuestionIsInFrontOfTheWindowItWasAskedFromAndGivesItTheFocusBack) {
  const std::string other = CommandFile("other.sdo", "");
  struct Case {
    const char* road;
    bool from_console;
    std::function<void()> ask;
  };
  const auto type = [this](const std::string& line) {
    console->model().SetEditLine(line);
    console->model().RunEditLine();
  };
  const Case cases[] = {
      {"NEWFILE typed over a drawing", true, [&] { type("NEWFILE"); }},
      {"LOADFILE typed over unsaved changes", true, [&] { type("LOADFILE," + other); }},
      {"the menu's new project over a drawing", false, [this] { MenuItem("Файл/Новая задача/Плоская")->trigger(); }},
      {"the mesher switches from the menu", false,
       [this] { MenuItem("Настройки/Параметры триангулятора")->trigger(); }},
  };
  for (const bool on_top : {true, false}) {
    console->CBStayOnTop->setChecked(on_top);
    ASSERT_EQ(ConsoleOnTop(), on_top);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.road) + (on_top ? ", console on top" : ""));
      ASSERT_EQ(Run("RECT,0,0,10,5"), 0);  // a drawing, not saved
      QWidget* asked_from = c.from_console ? static_cast<QWidget*>(console) : form;
      WorkIn(asked_from);
      testing::ModalAnswers answers;
      bool seen = false;
      answers.Then<QDialog>([&](QDialog& modal) {
        seen = true;
        QWindow* handle = modal.windowHandle();
        ASSERT_NE(handle, nullptr);
        // A dialog of the window it was asked from, or of the console kept
        // above every window.
        const QWidget* dialog_of = on_top ? static_cast<QWidget*>(console) : asked_from;
        EXPECT_EQ(handle->transientParent(), dialog_of->windowHandle())
            << modal.windowTitle().toStdString() << " of "
            << (handle->transientParent() ? handle->transientParent()->title().toStdString() : "none");
        if (on_top) {
          EXPECT_TRUE(handle->flags() & Qt::WindowStaysOnTopHint) << modal.windowTitle().toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return Focused(&modal); }, 2000)) << modal.windowTitle().toStdString();
        modal.reject();  // Cancel: nothing is dropped
      });
      c.ask();
      ASSERT_TRUE(seen);
      EXPECT_TRUE(answers.Done());
      EXPECT_TRUE(QTest::qWaitFor([&] { return Focused(asked_from); }, 2000)) << "the focus came back";
      EXPECT_GT(document->Vertices.Count(), 1) << "cancelled: the drawing stays";
    }
  }
}

// A typed line that fails: its error box is the console's, in front of it,
// and takes the keys; once it is answered the keys go to the console again,
// and the next line's result is on the command page as soon as the line ends.
TEST_F(QuestionsInFrontTest, TheErrorBoxOfATypedLineIsSeenAndTheNextLineShowsItsResultAtOnce) {
  const auto type = [](const char* keys) {
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  };
  for (const bool on_top : {true, false}) {
    SCOPED_TRACE(on_top ? "console on top" : "console not on top");
    WorkIn(console);
    // Ticked or cleared with the mouse: the keys still go to the edit line.
    if (console->CBStayOnTop->isChecked() != on_top) QTest::mouseClick(console->CBStayOnTop, Qt::LeftButton);
    ASSERT_EQ(ConsoleOnTop(), on_top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused(console); }, 2000));
    ASSERT_EQ(QApplication::focusWidget(), console->CommandEdit) << "what is typed goes to the edit line";
    testing::ModalAnswers answers;
    answers.Then<QMessageBox>([&](QMessageBox& box) {
      EXPECT_EQ(box.windowHandle()->transientParent(), console->windowHandle());
      if (on_top) {
        EXPECT_TRUE(box.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
      }
      const bool keys_to_box = QTest::qWaitFor([&] { return box.isAncestorOf(QApplication::focusWidget()); }, 2000);
      EXPECT_TRUE(keys_to_box);
      QTest::keyClick(keys_to_box ? QApplication::focusWidget() : &box, Qt::Key_Return);  // OK, as the user answers it
    });
    type("$Q=VALUE,100,5,R=0");  // nothing solved: an error and its box
    EXPECT_TRUE(answers.Done());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused(console); }, 2000));
    type("PRNVAR,Q");
    const QStringList page = QString::fromStdString(console->model().CommandText()).split('\n');
    ASSERT_GE(page.size(), 2);
    EXPECT_TRUE(page[0].startsWith("Result>")) << page[0].toStdString();
    EXPECT_EQ(page[1], "Command> PRNVAR,Q");
  }
}

}  // namespace
}  // namespace morvis
