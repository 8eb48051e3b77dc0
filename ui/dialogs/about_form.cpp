/*
 * Shows a frameless modal window with a picture and the build version over its bottom edge; with
 * no title bar to close it by, any key or mouse press that reaches it does so.
 */
#include "ui/dialogs/about_form.h"

#include <QLabel>
#include <QPixmap>

#include "platform/format_text.h"
#include "ui/resources/pictures.h"
#include "ui/resources/small_window_texts.h"
#include "ui/resources/version_reader.h"

namespace morvis {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(450, 300);
  auto* picture = new QLabel(this);
  picture->setGeometry(0, 0, 450, 300);
  picture->setPixmap(QPixmap::fromImage(AboutPicture()));
  // Created after the picture, so it is stacked above it; its strip runs from y = 279 to the
  // bottom edge.
  version_info_ = new QLabel(VersionText(), this);
  version_info_->setGeometry(0, 300 - 21, 450, 21);
  version_info_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  version_info_->setAttribute(Qt::WA_TranslucentBackground);
  QPalette palette = version_info_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  version_info_->setPalette(palette);
}

void TAboutForm::Execute(QWidget* owner) {
  auto* box = new TAboutForm(owner);  // deletes itself when closed
  // Returns once the box is closed and already deleted, so `box` must not be used afterwards.
  box->exec();
}

QString TAboutForm::VersionText() {
  return QString::fromStdString(FormatText(texts::kAboutBuild, {VersionReader::FileVersion()}));
}

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without an owner the default position stays. An owner frame of 800x600 at (100, 100) has its
  // centre at (499, 399), which puts the box at (274, 249).
  if (const QWidget* owner = parentWidget())
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TAboutForm::keyPressEvent(QKeyEvent*) { close(); }

// Presses on the picture and the label reach the window: neither takes the mouse.
void TAboutForm::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace morvis
