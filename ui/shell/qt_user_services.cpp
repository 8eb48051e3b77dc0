/*
 * Carries the program's messages, errors, command echoes and progress to the user through Qt.
 * Console traffic goes to the window given to SetConsole; while there is none, lines are written
 * with WriteOemLine, and an error also gets a message box. MessageBox picks the owner window,
 * builds the box, runs it through run_box_ and turns the button code into a MessageAnswer. The
 * busy indicator is made on first use and then kept, so the main window may be set before or after
 * it.
 */
#include "ui/shell/qt_user_services.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "kernel/services/console_line.h"
#include "platform/format_text.h"
#include "platform/text_case.h"
#include "ui/resources/console_texts.h"
#include "ui/shell/buzy_indicator.h"
#include "ui/shell/modal_windows.h"
#include "ui/shell/mv_console.h"

namespace morvis {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached by a value outside the enumeration; the box still gets a button to close it with.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

// The caller owns the box, even with a parent: destroyed first, it takes itself off the parent's
// list of children. button() gives null for a button the box lacks, so a YesNo box passes over
// "Отмена"; Ok keeps Qt's own text.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, const std::string& caption,
                                            MessageButtons buttons, MessageKind kind, QWidget* parent) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  auto box = std::make_unique<QMessageBox>(IconOf(kind), QString::fromStdString(caption), shown,
                                           ButtonsOf(buttons), parent);
  box->setTextFormat(Qt::PlainText);  // kernel texts are never markup
  // The questions speak of their answers in Russian ("Да — дождаться…"):
  // the buttons must say the same words.
  for (const auto& [standard, word] : {std::pair{QMessageBox::Yes, "Да"}, std::pair{QMessageBox::No, "Нет"},
                                       std::pair{QMessageBox::Cancel, "Отмена"}})
    if (QAbstractButton* button = box->button(standard)) button->setText(QString::fromUtf8(word));
  return box;
}

MessageAnswer AnswerOfButton(int standard_button, MessageButtons buttons) {
  switch (standard_button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: break;
  }
  // A code that is none of the four buttons counts as the answer that agrees to least: 0 becomes
  // No for YesNo and Cancel for YesNoCancel. A box with Ok alone has no other answer to give.
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
  }
  return MessageAnswer::Cancel;
}

// exec blocks until the box is answered but runs its own event loop, so other handlers of the
// program may run meanwhile.
QtUserServices::QtUserServices() : run_box_([](QMessageBox& box) { return box.exec(); }) {}

QtUserServices::~QtUserServices() = default;

MessageAnswer QtUserServices::MessageBox(const std::string& text, const std::string& caption,
                                         MessageButtons buttons, MessageKind kind) {
  // Over the window the user is in (the modal dialog open, the console a
  // line was typed in, else the main window); and always in front, also of
  // the windows that stay on top (the solver configuration, the tool windows).
  QWidget* parent = QuestionOwner(main_window_);
  // With no main window set, QuestionOwner can return null; the active window then serves, even
  // one without a frame.
  if (parent == nullptr) parent = QApplication::activeWindow();
  std::unique_ptr<QMessageBox> box = MakeMessageBox(text, caption, buttons, kind, parent);
  // Set before the box is shown, since changing the flags of a visible widget hides it.
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  return AnswerOfButton(run_box_(*box), buttons);
}

void QtUserServices::Beep() { QApplication::beep(); }

namespace {

// The command name of a line: what comes before the first comma, without a
// "$name=" prefix that stores its result.
std::string CommandNameOf(const std::string& line) {
  // For example, " $x=run,file" becomes "$X=RUN,FILE", loses its prefix and gives "RUN"; "cls ;
  // note" gives "CLS".
  std::string text = AsciiUpper(Trim(line));
  if (!text.empty() && text.front() == '$') {
    const size_t equals = text.find('=');
    // A line that starts with "$" but has no "=" yields an empty name.
    text = equals == std::string::npos ? std::string() : Trim(std::string_view(text).substr(equals + 1));
  }
  return Trim(std::string_view(text).substr(0, text.find_first_of(",;")));
}

}  // namespace

void QtUserServices::EchoCommand(const std::string& text) {
  // Told before the line is shown, with or without a console, and given the bare command name
  // instead of the whole line.
  if (echoed_) echoed_(CommandNameOf(text));
  if (console_)
    console_->EchoCommand(text);
  else
    WriteOemLine(texts::kCommandPrefix + text);
}

void QtUserServices::AddResult(const std::string& text) {
  if (console_)
    console_->AddResult(text);
  else
    WriteOemLine(texts::kResultPrefix + text);
}

void QtUserServices::AddOutput(const std::string& title, const std::string& text) {
  if (console_)
    console_->AddOutput(title, text);
  else
    WriteOemLine(title + ": " + text);
}

void QtUserServices::AddError(const std::string& source, const std::string& kind, const std::string& text) {
  if (console_) {
    console_->AddError(source, kind, text);
    // The console shows its own error box, so going on would ask the user to close a second one.
    return;
  }
  WriteOemLine(FormatText(texts::kErrorLine, {source, kind, text}));
  MessageBox(FormatText(texts::kErrorText, {kind, text}), FormatText(texts::kErrorCaption, {source}),
             MessageButtons::Ok, MessageKind::Error);
}

void QtUserServices::ClearConsole() {
  if (console_) console_->ClearAll();
}

void QtUserServices::ClearCommandMemo() {
  if (console_) console_->model().ClearCommandMemo();
}

void QtUserServices::RefreshViews(int flags) {
  if (refresh_) refresh_(flags);
}

void QtUserServices::ShowProgress(int percent) {
  TBuzyIndicator& busy = BusyIndicator();
  // Set on each call, so that percent is read against 0 to 100 whatever range the shared indicator
  // had before.
  busy.SetGaugeRange(0, 100);
  busy.ShowProgress(percent);
}

void QtUserServices::CloseProgress() {
  // Hidden, not destroyed: the next ShowProgress uses the same indicator. Nothing happens if none
  // was made.
  if (busy_) busy_->hide();
}

// Handlers run inside this call, a click on a button included, so the caller must expect the
// program's state to have changed when it returns.
void QtUserServices::ProcessEvents() { QCoreApplication::processEvents(); }

void QtUserServices::SetConsole(TMVConsole* console) { console_ = console; }

void QtUserServices::SetMainWindow(QWidget* main_window, QWidget* tool_bar_area) {
  main_window_ = main_window;
  tool_bar_area_ = tool_bar_area;
  // An indicator already made is told of the new windows here; one made later gets them in
  // BusyIndicator.
  if (busy_) busy_->SetMainWindow(main_window, tool_bar_area);
}

void QtUserServices::PlaceBusyIndicator() {
  if (busy_ && busy_->isVisible()) busy_->Place();
}

TBuzyIndicator& QtUserServices::BusyIndicator() {
  if (!busy_) {
    busy_ = std::make_unique<TBuzyIndicator>();
    busy_->SetMainWindow(main_window_, tool_bar_area_);
  }
  return *busy_;
}

}  // namespace morvis
