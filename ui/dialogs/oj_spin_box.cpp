/*
 * Joins an edit box, spin buttons and a caption around one SpinValue, which holds the number and
 * its text. Typed text goes through textChanged into number_, and ShowNumber writes the resulting
 * text and colour back; showing_ stops that write from being taken for typing. Steps from the
 * spinner reach number_ through SpinStep. The event filter sees the edit box's keys first, so
 * arrows, Enter, Escape and the comma get their own meaning.
 */
#include "ui/dialogs/oj_spin_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ui/dialogs/oj_spinner.h"

namespace morvis {

ojSpinBox::ojSpinBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  spinner_ = new ojSpinner(this);
  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  label_ = new QLabel(this);
  // Without a caption the label takes no width.
  label_->resize(0, label_->height());
  resize(70, 18);

  spinner_->SetStep(number_.Step());
  spinner_->on_step = [this](double delta) { SpinStep(delta); };
  spinner_->on_click = [this] { emit OnClick(); };
  // The right button is a shortcut to the minimum; the spinner itself acts only on the left one.
  spinner_->OnMouseDown = [this](Qt::MouseButton button) {
    if (button == Qt::RightButton) SetValue(Min());
  };
  number_.on_change = [this] {
    ShowNumber();
    emit OnChange();
  };
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showing_) return;
    number_.SetText(text.toStdString());
    ShowNumber();
  });
  edit_->installEventFilter(this);
  ShowNumber();
}

void ojSpinBox::ShowNumber() {
  const QString text = QString::fromStdString(number_.Text());
  // Equal text is left alone because setText moves the cursor to the end, which would disturb
  // typing in the middle of a number.
  if (edit_->text() != text) {
    showing_ = true;
    edit_->setText(text);
    showing_ = false;
  }
  QPalette palette = edit_->palette();
  // The normal colour comes from the box's own palette, since the edit box's Text colour may still
  // be red from an earlier call.
  palette.setColor(QPalette::Text, number_.TextValid() ? this->palette().color(QPalette::WindowText) : Qt::red);
  edit_->setPalette(palette);
}

void ojSpinBox::SetHigherPart(int digits) {
  number_.SetHigherPart(digits);
  ShowNumber();
}

void ojSpinBox::SetDecimalPart(int digits) {
  number_.SetDecimalPart(digits);
  ShowNumber();
}

// The step is kept in two places, the number and the spinner, and both must be set together or the
// buttons would step by an old amount.
void ojSpinBox::SetStep(double step) {
  number_.SetStep(step);
  spinner_->SetStep(step);
}

void ojSpinBox::SetMax(double x) {
  number_.SetMax(x);
  ShowNumber();
}

void ojSpinBox::SetMin(double x) {
  number_.SetMin(x);
  ShowNumber();
}

void ojSpinBox::SetValue(double x) {
  number_.SetValue(x);
  ShowNumber();
}

void ojSpinBox::SetText(const std::string& text) {
  number_.SetText(text);
  ShowNumber();
}

void ojSpinBox::ParseText() {
  number_.ParseText();
  ShowNumber();
}

void ojSpinBox::SpinStep(double delta) {
  number_.SpinStep(delta);
  ShowNumber();
}

QString ojSpinBox::Caption() const { return label_->text(); }

void ojSpinBox::SetCaption(const QString& caption) {
  label_->setText(caption);
  label_->adjustSize();
  // A new caption changes the label's width, so the edit box has to be moved and narrowed or
  // widened to match.
  PlaceParts();
  update();
}

void ojSpinBox::SetEnabled(bool on) {
  enabled_ = on;
  edit_->setEnabled(on);
  spinner_->setEnabled(on);
}

void ojSpinBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceParts();
}

// At 70 by 18 with a spinner 12 wide, the spinner starts at 57. Without a caption the edit box
// starts at 1 and is 56 wide; with a label 20 wide it starts at 23 and is 34 wide. Both end at 57.
void ojSpinBox::PlaceParts() {
  const int w = width();
  const int h = height();
  const int spinner_width = spinner_->width();
  spinner_->setGeometry(w - spinner_width - 1, 1, spinner_width, h - 2);
  // A caption keeps its room on a resize too, and the edit box ends where the
  // spin buttons begin.
  const int label_width = label_->text().isEmpty() ? 0 : label_->width();
  label_->setGeometry(1, 1, label_width, h - 3);
  const int left = label_width > 0 ? label_width + 3 : 1;
  // In a box too narrow for its parts the width stops at 0 instead of going negative.
  edit_->setGeometry(left, 1, std::max(0, w - spinner_width - 1 - left), h - 3);
}

bool ojSpinBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        // The arrows press the spinner near its top or past its bottom, and returning true keeps
        // the key from the edit box.
        case Qt::Key_Up: spinner_->PressAt(1); return true;
        case Qt::Key_Down: spinner_->PressAt(height()); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          ParseText();
          edit_->selectAll();
          return true;
        case Qt::Key_Escape:
          SetValue(Value());  // the typed text gives way to the stored number
          edit_->selectAll();
          emit OnChange();
          return true;
        default: break;
      }
      // Keys that produce no text, such as Left or Shift, are passed on without announcing a
      // change.
      if (key->text().isEmpty()) break;
      emit OnChange();
      if (key->text() == ",") {
        // The insertion raises textChanged like ordinary typing, so the number is read as usual;
        // the comma itself is swallowed.
        edit_->insert(".");
        return true;
      }
      break;
    }
    case QEvent::KeyRelease:
      // A held key can send repeated releases; only the real one ends the press.
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) spinner_->ReleasePress();
      break;
    case QEvent::FocusOut: ParseText(); break;
    case QEvent::MouseButtonRelease: emit OnClick(); break;
    default: break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace morvis
