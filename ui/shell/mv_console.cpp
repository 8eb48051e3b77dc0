/*
 * Builds the console's widgets and keeps them in step with model_, which holds the page texts, the
 * edit line and the number of the page shown. What the user does goes into the model through
 * signal connections and eventFilter; the model answers through on_change, and ModelChanged copies
 * the changed part back into the widgets. For the edit line, syncing_ keeps that copy from being
 * taken for typing. Lines started from this window pass through RunOwnLines, whose running_own_
 * flag tells AddError to bring the window back to the front afterwards.
 */
#include "ui/shell/mv_console.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/write_failure.h"
#include "ui/resources/console_texts.h"

namespace morvis {
namespace {

// Read-only holds back the user's keys, not setPlainText, through which SetMemoText fills the
// page; text can still be selected, which SaveCurrentPage relies on.
QPlainTextEdit* MakeMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Text, QColor(0, 255, 0));  // lime
  memo->setPalette(palette);
  QFont font;
  font.setFamilies({"MS Sans Serif", "DejaVu Sans", "Sans Serif"});
  font.setPixelSize(13);
  memo->setFont(font);
  return memo;
}

QToolButton* MakeFlatButton(const char* text, const char* hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
}

// A kPages change refreshes all three pages, and setPlainText drops the caret, the selection and
// the scroll position, so a page whose text is the same is left untouched.
void SetMemoText(QPlainTextEdit* memo, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (memo->toPlainText() != shown) memo->setPlainText(shown);
}

// textCursor() gives a copy, so moving it does nothing until setTextCursor hands it back; that
// call also scrolls the caret into view.
void MoveCaretToEnd(QPlainTextEdit* memo) {
  QTextCursor cursor = memo->textCursor();
  cursor.movePosition(QTextCursor::End);
  memo->setTextCursor(cursor);
}

// The caller sets the accept and file modes, runs the dialog and deletes it. WA_DeleteOnClose
// stays off because the chosen name is read from the dialog after it has closed.
QFileDialog* MakeCommandFileDialog(QWidget* parent, const char* title) {
  auto* dialog = new QFileDialog(parent);
  dialog->setWindowTitle(QString::fromUtf8(title));
  dialog->setNameFilter(QString::fromUtf8(texts::kCommandFileFilter));
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setDefaultSuffix(texts::kCommandFileExtension);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  return dialog;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent.
TMVConsole::TMVConsole(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("MVConsole");
  setWindowTitle(QString::fromUtf8(texts::kConsoleCaption));
  setProperty("helpKeyword", texts::kConsoleHelpKeyword);
  resize(676, 491);

  PageControl1 = new QTabWidget(this);
  PageControl1->setTabPosition(QTabWidget::South);
  CommandMemo = MakeMemo(PageControl1);
  CommandMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CommandMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CommandMemo->viewport()->setCursor(Qt::ArrowCursor);
  LogMemo = MakeMemo(PageControl1);
  OutputMemo = MakeMemo(PageControl1);
  // The tabs must be added in the order of ConsolePage (0 commands, 1 history, 2 output): the tab
  // index is passed to the model as the page number, and back, without translation.
  PageControl1->addTab(CommandMemo, QString::fromUtf8(texts::kCommandSheet));
  PageControl1->addTab(LogMemo, QString::fromUtf8(texts::kLogSheet));
  PageControl1->addTab(OutputMemo, QString::fromUtf8(texts::kOutputSheet));

  auto* control_panel = new QWidget(this);
  control_panel->setFixedHeight(56);
  CommandEdit = new QLineEdit(control_panel);
  CommandEdit->setFixedWidth(417);
  RunButton = MakeFlatButton(texts::kRunButton, texts::kRunButtonHint, control_panel);
  LoadButton = MakeFlatButton(texts::kLoadButton, texts::kLoadButtonHint, control_panel);
  SaveButton = MakeFlatButton(texts::kSaveButton, texts::kSaveButtonHint, control_panel);
  StopButton = MakeFlatButton(texts::kStopButton, texts::kStopButtonHint, control_panel);
  ShowDataCheckBox1 = new QCheckBox(QString::fromUtf8(texts::kShowData), control_panel);
  ShowDataCheckBox1->setToolTip(QString::fromUtf8(texts::kShowDataHint));
  CBStayOnTop = new QCheckBox(QString::fromUtf8(texts::kStayOnTop), control_panel);
  CBStayOnTop->setToolTip(QString::fromUtf8(texts::kStayOnTopHint));
  // Ticked with the mouse, the boxes leave the keys to the edit line.
  ShowDataCheckBox1->setFocusPolicy(Qt::TabFocus);
  CBStayOnTop->setFocusPolicy(Qt::TabFocus);

  auto* edit_row = new QHBoxLayout;
  edit_row->addWidget(CommandEdit);
  edit_row->addWidget(RunButton);
  edit_row->addWidget(LoadButton);
  edit_row->addWidget(SaveButton);
  edit_row->addWidget(StopButton);
  edit_row->addStretch();
  auto* check_row = new QHBoxLayout;
  check_row->addWidget(ShowDataCheckBox1);
  check_row->addWidget(CBStayOnTop);
  check_row->addStretch();
  auto* panel_layout = new QVBoxLayout(control_panel);
  panel_layout->setContentsMargins(4, 2, 4, 2);
  panel_layout->setSpacing(2);
  panel_layout->addLayout(edit_row);
  panel_layout->addLayout(check_row);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(control_panel);

  // Set before the first call that changes the model, so that the ClearAll at the end of the
  // constructor reaches the widgets.
  model_.on_change = [this](ConsoleChange change) { ModelChanged(change); };
  connect(CommandEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!syncing_) model_.SetEditLine(text.toStdString());
  });
  // This does not go round in circles with ModelChanged: setCurrentIndex with the index already
  // shown emits no currentChanged.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { model_.SetCurrentPage(page); });
  connect(ShowDataCheckBox1, &QCheckBox::toggled, this, [this](bool on) { model_.SetShowData(on); });
  connect(RunButton, &QToolButton::clicked, this, &TMVConsole::RunButtonClick);
  connect(LoadButton, &QToolButton::clicked, this, &TMVConsole::LoadButtonClick);
  connect(SaveButton, &QToolButton::clicked, this, &TMVConsole::SaveButtonClick);
  // Commands run on this thread; they let the windows handle events between
  // commands and while they wait, which is when this click arrives.
  connect(StopButton, &QToolButton::clicked, this, [this] { model_.RequestStop(); });
  connect(CBStayOnTop, &QCheckBox::toggled, this, &TMVConsole::CBStayOnTopClick);
  // Key presses come to the edit line and the memo themselves, but mouse events of a scrolling
  // widget come to its viewport, hence the different object watched for the history page.
  CommandEdit->installEventFilter(this);
  CommandMemo->installEventFilter(this);
  LogMemo->viewport()->installEventFilter(this);
  // Opened, the console takes what is typed in its edit line (not in the
  // page tabs, the first control in the window's order).
  CommandEdit->setFocus();

  // Comes last, when the widgets and on_change are in place, so the window starts from the model's
  // empty state.
  model_.ClearAll();
}

template <class Run>
void TMVConsole::RunOwnLines(Run run) {
  // The old value is kept rather than false assumed, since a line can be started while another
  // waits and lets events in: the inner run then restores true, and the outer one false.
  const bool outer = running_own_;
  running_own_ = true;
  try {
    run();
  } catch (...) {
    // An exception must not leave the flag set, or later errors of lines run elsewhere would pull
    // this window to the front.
    running_own_ = outer;
    throw;
  }
  running_own_ = outer;
}

// The model call comes first because it shows the error box; raising the window before it would be
// undone by the box taking the focus. A hidden console stays hidden.
void TMVConsole::AddError(const std::string& where, const std::string& kind, const std::string& message) {
  model_.AddError(where, kind, message);
  // The box took the focus (its parent is the main window): the user goes on
  // typing where the failed line came from.
  if (running_own_ && isVisible()) {
    raise();
    activateWindow();
  }
}

void TMVConsole::RunButtonClick() {
  RunOwnLines([this] { model_.RunEditLine(); });
}

void TMVConsole::LoadButtonClick() {
  QFileDialog* dialog = MakeCommandFileDialog(this, texts::kLoadDialogTitle);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  // The name is copied out before the dialog is deleted, and the dialog is gone before the command
  // file starts, which may run for long.
  const QString file = chosen ? dialog->selectedFiles().front() : QString();
  delete dialog;
  if (chosen) RunOwnLines([this, &file] { model_.RunCommandFile(file.toStdString()); });
}

void TMVConsole::SaveButtonClick() {
  QFileDialog* dialog = MakeCommandFileDialog(this, texts::kSaveDialogTitle);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile accepts a name that does not exist yet, unlike the ExistingFile mode used for loading.
  dialog->setFileMode(QFileDialog::AnyFile);
  const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  const QString file = chosen ? dialog->selectedFiles().front() : QString();
  delete dialog;
  if (chosen) SaveCurrentPage(file);
}

void TMVConsole::SaveCurrentPage(const QString& file) {
  const int page = model_.CurrentPage();
  // Comes before MemoOfPage on purpose: PageText throws for an unknown page, so the pointer used
  // on the next line is not null.
  const std::string& whole = model_.PageText(page);
  QString selected = MemoOfPage(page)->textCursor().selectedText();
  // Qt separates the lines of a selection with U+2029, not a line feed: lines A and B arrive as A,
  // U+2029, B and would otherwise be saved as one line.
  selected.replace(QChar::ParagraphSeparator, QChar('\n'));
  const std::string name = file.toStdString();
  if (const FileReplaceOutcome written = SaveConsoleText(name, selected.toStdString(), whole); !written) {
    Services().MessageBox(FormatText(texts::kWriteFailed, {name, WriteFailureReason(name, written)}),
                          QGuiApplication::applicationDisplayName().toStdString(), MessageButtons::Ok,
                          MessageKind::Error);
  }
}

void TMVConsole::CBStayOnTopClick(bool checked) {
  const Qt::WindowFlags flags =
      checked ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
  // A window that exists is told as it is: changed the usual way it would be
  // hidden and made anew, and lose the focus the user has in it.
  if (QWindow* window = windowHandle()) {
    // Records the flags in the widget without touching the native window; the next call changes
    // that window itself. Both are needed, or the widget's windowFlags(), from which the next
    // click starts, would disagree with what is on screen.
    overrideWindowFlags(flags);
    window->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

void TMVConsole::LogMemoDblClick(const QPoint& position) {
  model_.PickLogLine(LogMemo->cursorForPosition(position).blockNumber());
}

// Returning true keeps the event from the widget. The double click is passed on after its line is
// picked, so the memo still handles it in its own way.
bool TMVConsole::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CommandEdit && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: RunButtonClick(); return true;
      case Qt::Key_Escape: model_.EscapeEditLine(); return true;
      case Qt::Key_Up: model_.RecallLastLogLine(); return true;
      default: break;
    }
  } else if (watched == CommandMemo && event->type() == QEvent::KeyPress) {
    // Typing into the command page goes on in the edit line.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Arrow keys have no text and Ctrl+C gives a control character; such keys stay with the memo,
    // so scrolling and copying work there.
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
      CommandEdit->setFocus();
      // The text is added at the end of the line, wherever the cursor stood. The model's change
      // has refilled the edit field by the time the next line measures its text.
      model_.SetEditLine(model_.EditLine() + typed.toStdString());
      CommandEdit->setCursorPosition(CommandEdit->text().size());
      return true;
    }
  } else if (watched == LogMemo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    LogMemoDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  return QWidget::eventFilter(watched, event);
}

void TMVConsole::ModelChanged(ConsoleChange change) {
  switch (change) {
    case ConsoleChange::kPages:
      SetMemoText(CommandMemo, model_.CommandText());
      SetMemoText(LogMemo, model_.LogText());
      SetMemoText(OutputMemo, model_.OutputText());
      break;
    case ConsoleChange::kEditLine:
      // While the user types, the field already holds the model's text, and setText would throw
      // the cursor to the end: X typed inside AB gives AXB on both sides, so nothing is set and
      // the cursor stays after X.
      if (CommandEdit->text().toStdString() != model_.EditLine()) {
        // setText emits textChanged at once, within the call, so the flag needs to cover just this
        // one statement.
        syncing_ = true;
        CommandEdit->setText(QString::fromStdString(model_.EditLine()));
        syncing_ = false;
      }
      break;
    case ConsoleChange::kCurrentPage: PageControl1->setCurrentIndex(model_.CurrentPage()); break;
    case ConsoleChange::kCaretsToEnd:
      MoveCaretToEnd(CommandMemo);
      MoveCaretToEnd(OutputMemo);
      break;
  }
}

QPlainTextEdit* TMVConsole::MemoOfPage(int page) const {
  switch (page) {
    case kCommandPage: return CommandMemo;
    case kLogPage: return LogMemo;
    case kOutputPage: return OutputMemo;
  }
  return nullptr;  // PageText has refused such a page already
}

}  // namespace morvis
