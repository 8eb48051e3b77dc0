// The console window over a real set of Qt services: typed keys reach the
// edit line and the runner, the pages show the model, boxes get the texts.
#include "ui/shell/mv_console.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <vector>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/console_commands.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/tests/command_test_fixture.h"
#include "platform/stop_request.h"
#include "platform/testing/temp_dir.h"
#include "ui/shell/qt_user_services.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Values copied out while the runner has the box, so later checks do not depend on how long the
// box lives.
struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Joins a real console window, real Qt services and the kernel's console object, so a typed line
// travels the whole way and its report comes back to the pages. The application comes with a base
// class because bases are built before members, and Qt needs it before the window member is made.
class ConsoleWindowTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  ConsoleWindowTest() : scope_(services) {
    services.SetConsole(&window);
    // Stands in for exec(), which would wait for a user: it notes the box and answers Ok at once.
    services.SetMessageBoxRunner([this](QMessageBox& box) {
      boxes.push_back({box.windowTitle(), box.text(), box.standardButtons()});
      return int(QMessageBox::Ok);
    });
    // What the shell binds: the kernel's console entry with journalling on.
    window.SetExecutor([this](const std::string& line, int& status, std::string& result) {
      kernel_console.ExecCommand(nullptr, line, status, 1, result);
    });
  }

  QString Page(QPlainTextEdit* memo) const { return memo->toPlainText(); }

  // The order of these members matters. The services come first and so outlive both the scope that
  // refers to them and the window, which they hold through a QPointer that clears itself when the
  // window goes.
  QtUserServices services;
  ScopedServices scope_;
  TMVConsole window;
  tMidConsole kernel_console;
  std::vector<ShownBox> boxes;
};

// The tab order fixed here is the one later tests count on when they select the history as page 1
// and the module output as page 2.
TEST_F(ConsoleWindowTest, HasItsCaptionPagesAndControls) {
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Консоль системы МОРВИС"));
  EXPECT_EQ(window.size(), QSize(676, 491));
  ASSERT_EQ(window.PageControl1->count(), 3);
  EXPECT_EQ(window.PageControl1->tabText(0), QString::fromUtf8("Команды"));
  EXPECT_EQ(window.PageControl1->tabText(1), QString::fromUtf8("История команд"));
  EXPECT_EQ(window.PageControl1->tabText(2), QString::fromUtf8("Вывод модулей"));
  EXPECT_EQ(window.PageControl1->tabPosition(), QTabWidget::South);
  EXPECT_TRUE(window.CommandMemo->isReadOnly());
  EXPECT_EQ(window.CommandEdit->width(), 417);
  EXPECT_FALSE(window.ShowDataCheckBox1->isChecked());
  EXPECT_EQ(window.CommandMemo->palette().color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(window.CommandMemo->palette().color(QPalette::Text), QColor(0, 255, 0));
}

// Follows one failing line all the way: Return passes it to the kernel, and the error comes back
// through the services to the pages and a box.
TEST_F(ConsoleWindowTest, AnUnknownCommandSoundsAndShowsTheErrorEverywhere) {
  window.show();
  QTest::keyClicks(window.CommandEdit, "NOSUCHCOMMAND");
  QTest::keyClick(window.CommandEdit, Qt::Key_Return);

  EXPECT_EQ(window.CommandEdit->text(), "");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "MORVIS Error occured in COMMAND");
  EXPECT_TRUE(boxes[0].text.startsWith("Error class: ")) << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok);
  // New entries go on top, so the error, reported after the echo, is the first line of the command
  // page.
  const QString first_line = Page(window.CommandMemo).section('\n', 0, 0);
  EXPECT_TRUE(first_line.startsWith("Error> COMMAND: (")) << first_line.toStdString();
  EXPECT_TRUE(Page(window.CommandMemo).contains("Command> NOSUCHCOMMAND\n"));
  // The output page takes errors at its end, so the same line is looked for there as the last one.
  EXPECT_TRUE(Page(window.OutputMemo).endsWith(first_line + "\n"));
  EXPECT_EQ(Page(window.LogMemo), "NOSUCHCOMMAND\n");
  // The caret of the command page sits at its end after the report.
  EXPECT_EQ(window.CommandMemo->textCursor().position(), Page(window.CommandMemo).size());
}

TEST_F(ConsoleWindowTest, TheStopButtonEndsACommandThatWouldNeverEnd) {
  // The registries outlive a test. They are emptied so that just the console commands are known
  // here, and emptied again at the end for the tests that follow.
  FormalCommands().Clear();
  CommandHandlers().Clear();
  RegisterConsoleCommands();
  window.show();
  // The click arrives while WAIT lets the windows handle their events.
  QTimer::singleShot(100, window.StopButton, [this] { window.StopButton->click(); });
  QTest::keyClicks(window.CommandEdit, "WAIT,1E30");
  QTest::keyClick(window.CommandEdit, Qt::Key_Return);
  EXPECT_TRUE(Page(window.CommandMemo).contains(QString::fromUtf8(kStoppedMessage)))
      << Page(window.CommandMemo).toStdString();
  // The next command runs as usual: the request was for the one under way.
  QTest::keyClicks(window.CommandEdit, "WAIT,0");
  QTest::keyClick(window.CommandEdit, Qt::Key_Return);
  // Just the top line is looked at: the stop message of the first command is still further down
  // the page.
  EXPECT_FALSE(Page(window.CommandMemo).section('\n', 0, 0).contains(QString::fromUtf8(kStoppedMessage)));
  EXPECT_FALSE(StopRequested());
  FormalCommands().Clear();
  CommandHandlers().Clear();
}

// The kernel's command groups a command file needs, for one test.
class KernelCommands {
 public:
  // Resets before registering as well, so commands left by an earlier test cannot mix with these.
  KernelCommands() {
    ResetCommandLanguage();
    RegisterCommandLanguage();
  }
  ~KernelCommands() { ResetCommandLanguage(); }
  // Not copyable: the destructor of a copy would reset the command language while the first object
  // still needs it.
  KernelCommands(const KernelCommands&) = delete;
  KernelCommands& operator=(const KernelCommands&) = delete;
};

// A command file whose loop fails 2000 times alike: the pages show the
// line three times and the error box names the failure once, with its number.
TEST_F(ConsoleWindowTest, AFailingLoopOfACommandFileFillsNoPage) {
  const KernelCommands commands;
  testing::TempDir folder;
  const std::string file = folder.Write("loop.inp", "FOR,I,1,2000\r\nEVAL,1/0\r\nROF\r\n").string();
  window.show();
  window.CommandEdit->setText(QString::fromStdString("RUN," + file));
  QTest::keyClick(window.CommandEdit, Qt::Key_Return);
  // The RUN line is echoed before it runs, so it heads the history; of the 2000 failing lines
  // three follow.
  EXPECT_EQ(Page(window.LogMemo).toStdString(), "RUN," + file + "\nEVAL,1/0\nEVAL,1/0\nEVAL,1/0\n");
  EXPECT_EQ(Page(window.CommandMemo).count("Command> EVAL,1/0"), 3) << Page(window.CommandMemo).toStdString();
  // One box for the whole run, shown with the final count, and not one for each failure.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.endsWith(QString::fromUtf8("в позиции 2 (повторилось 2000 раз)")))
      << boxes[0].text.toStdString();
  // Unlimited echoes alone would take 2000 times the 18 characters of "Command> EVAL,1/0" and its
  // line break, or 36000.
  EXPECT_LT(Page(window.CommandMemo).size(), 1000);
}

// The values a command file prints, run as the window runs a chosen file
// (RUN): every one shown, in the order printed, a value that comes again
// shown again.
TEST_F(ConsoleWindowTest, EveryValueACommandFilePrintsIsShownInOrder) {
  const KernelCommands commands;
  testing::TempDir folder;
  // The loop prints 1 to 25, then X is set to 1 and printed once more. That repeats the first
  // value, so a display that left out repeated lines would show 25 values and not 26.
  const std::string file =
      folder.Write("values.inp", "FOR,I,1,25\r\nDEF,X,$I\r\nPRNVAR,X\r\nROF\r\nDEF,X,1\r\nPRNVAR,X\r\n").string();
  window.show();
  window.CommandEdit->setText(QString::fromStdString("RUN," + file));
  QTest::keyClick(window.CommandEdit, Qt::Key_Return);
  // The values form one block with a single "Result> " in front, oldest first, although the page
  // as a whole puts new entries on top.
  std::string values = "Result> ";
  for (int i = 1; i <= 25; ++i) values += std::to_string(i) + "\n";
  EXPECT_TRUE(Page(window.CommandMemo).startsWith(QString::fromStdString(values + "1\nCommand> PRNVAR,X\n")))
      << Page(window.CommandMemo).toStdString();
  EXPECT_TRUE(boxes.empty());
}

// "Отображать данные": a command's result text is shown as an XML tree only
// while the box is checked.
TEST_F(ConsoleWindowTest, TheShowDataBoxShowsResultTexts) {
  const KernelCommands commands;
  window.show();
  // Types a line, runs it and returns the top line of the command page: the echo when no result is
  // shown, otherwise the start of the result.
  const auto run = [this](const char* line) {
    QTest::keyClicks(window.CommandEdit, line);
    QTest::keyClick(window.CommandEdit, Qt::Key_Return);
    return Page(window.CommandMemo).section('\n', 0, 0);
  };
  EXPECT_EQ(run("EVAL,6*7"), "Command> EVAL,6*7");
  QTest::mouseClick(window.ShowDataCheckBox1, Qt::LeftButton);
  ASSERT_TRUE(window.ShowDataCheckBox1->isChecked());
  EXPECT_TRUE(run("EVAL,6*7").startsWith("Result> XML")) << Page(window.CommandMemo).toStdString();
  EXPECT_TRUE(Page(window.CommandMemo).contains("42"));
  QTest::mouseClick(window.ShowDataCheckBox1, Qt::LeftButton);
  // A different expression than before, so the top line can come from no earlier run.
  EXPECT_EQ(run("EVAL,2*3"), "Command> EVAL,2*3");
}

TEST_F(ConsoleWindowTest, KeysOfTheEditLine) {
  window.show();
  // Echoing fills the history without running anything.
  window.EchoCommand("FIRST");
  window.EchoCommand("SECOND");
  QTest::keyClick(window.CommandEdit, Qt::Key_Up);
  EXPECT_EQ(window.CommandEdit->text(), "SECOND");
  QTest::keyClick(window.CommandEdit, Qt::Key_Up);
  EXPECT_EQ(window.CommandEdit->text(), "SECOND");
  QTest::keyClick(window.CommandEdit, Qt::Key_Escape);
  EXPECT_EQ(window.CommandEdit->text(), "");
  QTest::keyClicks(window.CommandEdit, "   ");
  // The Enter key of the number pad, which Qt reports apart from the Return key used elsewhere.
  QTest::keyClick(window.CommandEdit, Qt::Key_Enter);
  EXPECT_EQ(Page(window.LogMemo), "FIRST\nSECOND\n");  // blanks are not run
}

// The page is read-only, so its keys are passed on and join what is already there: "SE" and "L,1"
// make "SEL,1".
TEST_F(ConsoleWindowTest, TypingIntoTheCommandPageGoesOnInTheEditLine) {
  window.show();
  window.CommandEdit->setText("SE");
  QTest::keyClicks(window.CommandMemo, "L,1");
  EXPECT_EQ(window.CommandEdit->text(), "SEL,1");
}

TEST_F(ConsoleWindowTest, DoubleClickCopiesAHistoryLine) {
  window.show();
  window.EchoCommand("FIRST");
  window.EchoCommand("SECOND");
  // The history page has to be in front before its text is measured and clicked.
  window.PageControl1->setCurrentIndex(1);
  QPlainTextEdit* log = window.LogMemo;
  // The cursor rectangle is given in viewport coordinates, the ones the click needs. It marks the
  // caret before the first character, so the click is moved 3 pixels to the right into the text.
  const QRect first = log->cursorRect(QTextCursor(log->document()->firstBlock()));
  QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, first.center() + QPoint(3, 0));
  EXPECT_EQ(window.CommandEdit->text(), "FIRST");

  window.CommandEdit->setText("typed");
  // Three pixels above the bottom edge, well under two lines of text, where no history line can be
  // hit.
  QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, QPoint(5, log->viewport()->height() - 3));
  EXPECT_EQ(window.CommandEdit->text(), "typed");  // below the last line
}

TEST_F(ConsoleWindowTest, SavesTheSelectedWordOrTheWholeLog) {
  testing::TempDir folder;
  window.EchoCommand("SEL,1");
  window.EchoCommand("HELP");
  window.PageControl1->setCurrentIndex(1);
  const QString file = QString::fromStdString((folder / "saved.txt").string());

  window.SaveCurrentPage(file);
  // The page's own last line break and the one added on saving give the empty line at the end.
  EXPECT_EQ(folder.Read("saved.txt"), "SEL,1\nHELP\n\n");

  QTextCursor cursor = window.LogMemo->textCursor();
  // "SEL,1" and its line break take positions 0 to 5, so 6 to 10 selects the four letters of HELP.
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  window.LogMemo->setTextCursor(cursor);
  window.SaveCurrentPage(file);
  EXPECT_EQ(folder.Read("saved.txt"), "HELP\n");
  // A save that works opens no box; the one counted below belongs to the failed save.
  EXPECT_TRUE(boxes.empty());

  // A file that cannot be written: the box names it and why, the system's
  // words in the language the application took from the locale.
  const std::filesystem::path missing = folder / "missing" / "x.txt";
  window.SaveCurrentPage(QString::fromStdString(missing.string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.toStdString(), "Ошибка записи файла " + missing.string() + ": нет папки " +
                                             (folder / "missing").string() + " (" + std::strerror(ENOENT) + ")");
}

TEST_F(ConsoleWindowTest, ClearAllShowsTheCommandPage) {
  window.EchoCommand("A");
  window.CommandEdit->setText("typed");
  // Moves away from the command page so that the return to it can be seen. The clearing then goes
  // through the services, as a call of the kernel does.
  window.PageControl1->setCurrentIndex(2);
  services.ClearConsole();
  EXPECT_EQ(Page(window.CommandMemo), "");
  EXPECT_EQ(Page(window.LogMemo), "");
  EXPECT_EQ(window.CommandEdit->text(), "");
  EXPECT_EQ(window.PageControl1->currentIndex(), 0);
}

TEST_F(ConsoleWindowTest, StayOnTopFollowsTheBox) {
  window.show();
  window.CBStayOnTop->setChecked(true);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a window whose flags change, so the console has to show itself again after the
  // switch.
  EXPECT_TRUE(window.isVisible());
  window.CBStayOnTop->setChecked(false);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ConsoleWindowTest, ClosingHidesTheWindow) {
  // The window is a member of the fixture, so closing must not delete it. The pointer would turn
  // null if it did, which tells hidden from destroyed.
  QPointer<TMVConsole> pointer(&window);
  window.show();
  window.close();
  QApplication::processEvents();
  EXPECT_FALSE(pointer.isNull());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace morvis
