/*
 * Copies edits of a memo out to the owner's description as they happen. Close, hide and Release
 * all end in StoreOnce, whose flag lets only the first of them make the final store. A close then
 * runs closed_, while Release drops it unrun.
 */
#include "ui/dialogs/task_description.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/resources/small_window_texts.h"

namespace morvis {

TTaskDescription::TTaskDescription(const Lines& description, std::function<void(const Lines&)> store,
                                   std::function<void()> closed, QWidget* parent)
    : QWidget(parent), store_(std::move(store)), closed_(std::move(closed)) {
  setWindowTitle(QString::fromUtf8(texts::kTaskDescriptionCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(300, 200);
  Comments_ = new QPlainTextEdit(this);
  Comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = Comments_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  Comments_->setPalette(palette);
  ShowLines(description);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Comments_);
  connect(Comments_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_ && store_) store_(Comments());
  });
}

void TTaskDescription::ShowLines(const Lines& description) {
  QStringList lines;
  for (const std::string& line : description) lines << QString::fromStdString(line);
  // setPlainText emits textChanged before it returns, and the flag stops that handler from storing
  // the lines just shown.
  showing_ = true;
  Comments_->setPlainText(lines.join('\n'));
  showing_ = false;
}

TTaskDescription::Lines TTaskDescription::Comments() const {
  Lines lines;
  const QString text = Comments_->toPlainText();
  // Splitting an empty string would give one empty line, so an empty memo is returned as no lines.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

void TTaskDescription::StoreOnce() {
  if (stored_) return;
  stored_ = true;
  if (store_) store_(Comments());
}

void TTaskDescription::Release() {
  StoreOnce();
  // Dropped before the deferred deletion, so a close event arriving in between cannot run it.
  closed_ = nullptr;
  deleteLater();
}

void TTaskDescription::closeEvent(QCloseEvent* event) {
  StoreOnce();
  if (closed_) closed_();
  closed_ = nullptr;
  event->accept();
}

void TTaskDescription::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hiding it closes it the same way; a minimised main window or a minimised
  // sub-window frame only hides it for a while.
  if (event->spontaneous() || stored_ || !isHidden()) return;
  if (const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isMinimized()) return;
  // The close waits for the event loop instead of running inside the hide event; with this window
  // as context, the timer is dropped if the window dies first.
  QTimer::singleShot(0, this, [this] { close(); });
}

}  // namespace morvis
