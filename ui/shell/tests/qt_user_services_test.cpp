/*
 * Checks how calls of the kernel turn into Qt windows and back into answers: boxes, console pages,
 * redraw and echo hooks, and the busy indicator. The first two tests call the free functions that
 * build a box and translate its button; the rest go through a QtUserServices of their own. Tests
 * that open a box first install a runner, which inspects the finished box and returns a button, so
 * nothing waits for a user.
 */
#include "ui/shell/qt_user_services.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <vector>

#include "ui/shell/buzy_indicator.h"
#include "ui/shell/mv_console.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// Asks for the application in the constructor, before a test body can make a widget, which Qt does
// not allow without one.
class QtServicesTest : public ::testing::Test {
 protected:
  QtServicesTest() { testing::GuiApplication(); }
};

TEST_F(QtServicesTest, BoxesCarryCaptionTextButtonsAndIcon) {
  struct Case {
    MessageButtons buttons;
    MessageKind kind;
    QMessageBox::StandardButtons standard;
    QMessageBox::Icon icon;
    std::vector<const char*> words;  // the buttons, in the order of the standard ones
  } const cases[] = {
      {MessageButtons::Ok, MessageKind::Information, QMessageBox::Ok, QMessageBox::Information, {"OK"}},
      {MessageButtons::OkCancel, MessageKind::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
       {"OK", "Отмена"}},
      {MessageButtons::YesNo, MessageKind::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
       {"Да", "Нет"}},
      {MessageButtons::YesNoCancel, MessageKind::Error, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Critical, {"Да", "Нет", "Отмена"}},
  };
  for (const Case& c : cases) {
    // The text carries a Windows line break to show that the box gets a single line feed in its
    // place.
    const auto box = MakeMessageBox("Ошибка доступа к файлу \r\nMaterials.mb", "MORVIS material", c.buttons,
                                    c.kind, nullptr);
    EXPECT_EQ(box->windowTitle(), "MORVIS material");
    EXPECT_EQ(box->text(), QString::fromUtf8("Ошибка доступа к файлу \nMaterials.mb"));
    EXPECT_EQ(box->standardButtons(), c.standard);
    EXPECT_EQ(box->icon(), c.icon);
    // Plain text keeps Qt from reading a message that contains markup characters as rich text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    std::vector<QString> shown;
    // A button the box does not have comes back null and is skipped, so comparing the whole list
    // also rules out extra buttons. The "&" marks a shortcut key and is removed from the copy of
    // the label.
    for (const QMessageBox::StandardButton standard : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                                       QMessageBox::Cancel})
      if (const QAbstractButton* button = box->button(standard)) shown.push_back(button->text().remove('&'));
    std::vector<QString> words;
    for (const char* word : c.words) words.push_back(QString::fromUtf8(word));
    EXPECT_EQ(shown, words);
  }
}

// The rows with NoButton fix what closing a box means: Cancel where there is one, otherwise No,
// and Ok where that is the sole button.
TEST_F(QtServicesTest, AnswersFollowTheButtonPressed) {
  struct Case {
    int pressed;
    MessageButtons buttons;
    MessageAnswer answer;
  } const cases[] = {
      {QMessageBox::Ok, MessageButtons::OkCancel, MessageAnswer::Ok},
      {QMessageBox::Cancel, MessageButtons::OkCancel, MessageAnswer::Cancel},
      {QMessageBox::Yes, MessageButtons::YesNo, MessageAnswer::Yes},
      {QMessageBox::No, MessageButtons::YesNoCancel, MessageAnswer::No},
      // closed without a button
      {QMessageBox::NoButton, MessageButtons::Ok, MessageAnswer::Ok},
      {QMessageBox::NoButton, MessageButtons::OkCancel, MessageAnswer::Cancel},
      {QMessageBox::NoButton, MessageButtons::YesNo, MessageAnswer::No},
      {QMessageBox::NoButton, MessageButtons::YesNoCancel, MessageAnswer::Cancel},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerOfButton(c.pressed, c.buttons), c.answer) << c.pressed;
}

TEST_F(QtServicesTest, MessageBoxRunsTheBoxAndReturnsTheAnswer) {
  QtUserServices services;
  QString seen;
  services.SetMessageBoxRunner([&](QMessageBox& box) {
    // Caption first, then text, the reverse of the order in which MessageBox takes them; a mix-up
    // of the two would show here.
    seen = box.windowTitle() + "|" + box.text();
    return int(QMessageBox::No);
  });
  EXPECT_EQ(services.MessageBox("Добавить в базу?", "База данных материалов", MessageButtons::YesNo,
                                MessageKind::Question),
            MessageAnswer::No);
  EXPECT_EQ(seen, QString::fromUtf8("База данных материалов|Добавить в базу?"));
}

// A question is always in front: over a modal dialog that is open, and above
// windows that stay on top.
TEST_F(QtServicesTest, AQuestionComesInFrontOfAnOpenDialog) {
  QtUserServices services;
  QMainWindow main;
  services.SetMainWindow(&main, nullptr);
  QWidget* parent = nullptr;
  bool on_top = false;
  services.SetMessageBoxRunner([&](QMessageBox& box) {
    parent = box.parentWidget();
    on_top = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return int(QMessageBox::Cancel);
  });
  // With no dialog open the main window is the parent.
  services.MessageBox("Сохранить изменения?", "MORVIS notify", MessageButtons::YesNoCancel, MessageKind::Question);
  EXPECT_EQ(parent, &main);
  EXPECT_TRUE(on_top);

  QDialog dialog(&main);
  // exec() blocks, so the question is asked from a timer that fires inside the dialog's own event
  // loop. Rejecting the dialog afterwards lets exec() return.
  QTimer::singleShot(0, &dialog, [&] {
    services.MessageBox("Сохранить изменения?", "MORVIS notify", MessageButtons::YesNoCancel, MessageKind::Question);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(parent, &dialog);
  EXPECT_TRUE(on_top);
}

TEST_F(QtServicesTest, ConsoleCallsReachTheConsoleWindow) {
  QtUserServices services;
  ScopedServices scope(services);
  int boxes = 0;
  // Counts the box and answers Ok in one expression.
  services.SetMessageBoxRunner([&](QMessageBox&) { return ++boxes, int(QMessageBox::Ok); });

  // Before the console exists nothing is lost: lines go to standard output,
  // an error also to its box, and clearing does nothing.
  services.EchoCommand("EARLY");
  services.AddError("COMMAND", "FAIL", "early");
  services.ClearConsole();
  EXPECT_EQ(boxes, 1);

  TMVConsole console;
  services.SetConsole(&console);
  services.EchoCommand("SEL,1");
  services.AddResult("done");
  services.AddOutput("piezoaxi", "finished");
  // An exact match, so it also shows that EARLY, echoed before the console was set, is not added
  // afterwards.
  EXPECT_EQ(console.CommandMemo->toPlainText(), "Result> done\nCommand> SEL,1\n");
  EXPECT_EQ(console.OutputMemo->toPlainText(), "piezoaxi: finished\n");
  services.AddError("COMMAND", "FAIL", "bad");
  // With a console set, an error still opens its box besides going to the pages.
  EXPECT_EQ(boxes, 2);
  services.ClearCommandMemo();
  EXPECT_EQ(console.CommandMemo->toPlainText(), "");
  // Clearing the command page leaves the history as it was.
  EXPECT_EQ(console.LogMemo->toPlainText(), "SEL,1\n");
}

TEST_F(QtServicesTest, RefreshGoesToTheHook) {
  QtUserServices services;
  services.RefreshViews(5);  // no hook yet: nothing happens
  std::vector<int> flags;
  services.SetRefreshHook([&](int f) { flags.push_back(f); });
  services.RefreshViews(kRefreshGeometry | kRefreshMesh);
  // The two flags combine to 5. A single entry also shows that the call made before the hook was
  // set is not delivered later.
  EXPECT_EQ(flags, std::vector<int>{5});
}

TEST_F(QtServicesTest, TheEchoHookHearsTheCommandName) {
  QtUserServices services;
  std::vector<std::string> names;
  services.SetEchoHook([&](const std::string& name) { names.push_back(name); });
  // In " $M = Solve,true" the blanks and the "$M =" go, the name ends at the comma and becomes
  // SOLVE. "$R=" has nothing after the prefix, yet the hook is still called, with an empty name.
  for (const char* line : {"mesh,false", " $M = Solve,true", "HELP", "$R=", "kp,1,2;comment"})
    services.EchoCommand(line);
  EXPECT_EQ(names, (std::vector<std::string>{"MESH", "SOLVE", "HELP", "", "KP"}));
}

TEST_F(QtServicesTest, ProgressShowsTheIndicatorBesideTheMainWindow) {
  QMainWindow main;
  QToolBar* tools = main.addToolBar("tools");
  main.setGeometry(0, 0, 1000, 700);
  main.show();
  QtUserServices services;
  services.SetMainWindow(&main, tools);

  services.ShowProgress(40);
  TBuzyIndicator& busy = services.BusyIndicator();
  EXPECT_TRUE(busy.isVisible());
  EXPECT_EQ(busy.GaugePosition(), 40);
  EXPECT_EQ(busy.width(), 69);
  // The right edge less the indicator's width and a gap of 6: a frame from 0 to 1000 puts it at
  // 925.
  EXPECT_EQ(busy.x(), main.frameGeometry().left() + main.frameGeometry().width() - 69 - 6);
  EXPECT_EQ(busy.y(), main.frameGeometry().top() + 4 * QFontInfo(main.font()).pixelSize() + tools->height());
  EXPECT_TRUE(busy.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The indicator must not take the keyboard focus away from the main window.
  EXPECT_FALSE(busy.isActiveWindow());

  busy.SetGaugeRange(0, 500);  // a long drawing sets its own range
  services.ShowProgress(150);  // the services' percent is out of 100 again
  EXPECT_EQ(busy.Gauge()->maximum(), 100);
  // 150 is held at the restored maximum; with the range of 500 still in force it would have stayed
  // 150.
  EXPECT_EQ(busy.GaugePosition(), 100);

  services.CloseProgress();
  // Closing hides the indicator without destroying it, so the reference taken above still holds.
  EXPECT_FALSE(busy.isVisible());
}

}  // namespace
}  // namespace morvis
