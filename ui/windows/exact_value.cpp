/*
 * Writes a value into a control, keeps the resulting text together with the exact value, and on
 * reading returns that value unless the text has changed since.
 */
#include "ui/windows/exact_value.h"

#include <QLineEdit>
#include <algorithm>

#include "platform/number_text.h"
#include "ui/dialogs/oj_spin_box.h"

namespace morvis {

void ExactSpin::Show(long double value) {
  box_->SetValue(static_cast<double>(value / scale_));
  // The text is read back from the box, since its own rounding decides what Taken has to compare
  // with.
  shown_text_ = box_->GetText();
  exact_ = value;
}

long double ExactSpin::Taken() const {
  if (box_->GetText() == shown_text_) return exact_;
  return static_cast<long double>(box_->Value()) * scale_;
}

void ExactEdit::Show(long double value) {
  shown_text_ = FloatToStr(value);
  edit_->setText(QString::fromStdString(shown_text_));
  exact_ = value;
}

std::optional<long double> ExactEdit::Taken() const {
  std::string text = edit_->text().toStdString();
  if (text == shown_text_) return exact_;
  std::replace(text.begin(), text.end(), ',', '.');
  return ParseReal(text);
}

}  // namespace morvis
