/*
 * Gives two separate top-level windows their captions, decoded from UTF-8 text constants; a parent
 * does not embed them.
 */
#include "ui/dialogs/idle_windows.h"

#include "ui/resources/small_window_texts.h"

namespace morvis {

TPickValueForm::TPickValueForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QString::fromUtf8(texts::kPickValueCaption));
}

TWorkPlane_Form::TWorkPlane_Form(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QString::fromUtf8(texts::kWorkPlaneCaption));
}

}  // namespace morvis
