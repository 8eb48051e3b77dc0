#pragma once
// Values shown rounded but kept exact: a control remembers the text it showed
// for a value, and gives the value itself back as long as that text is
// unchanged; a text the user changed is read (times the control's unit).
#include <optional>
#include <string>

class QLineEdit;

namespace morvis {

class ojSpinBox;

/// A value shown in an ojSpinBox in the unit `scale` (stored = shown × scale).
class ExactSpin {
 public:
  ExactSpin() = default;
  ExactSpin(ojSpinBox* box, double scale) : box_(box), scale_(scale) {}

  ojSpinBox* Box() const { return box_; }
  /// Shows `value` / scale and remembers it.
  void Show(long double value);
  /// The remembered value while the box shows what it was given, else the
  /// box's number × scale.
  long double Taken() const;

 private:
  ojSpinBox* box_ = nullptr;
  double scale_ = 1;
  std::string shown_text_;
  long double exact_ = 0;
};

/// A real in a free text edit, shown in the program's general number form.
class ExactEdit {
 public:
  ExactEdit() = default;
  explicit ExactEdit(QLineEdit* edit) : edit_(edit) {}

  void Show(long double value);
  /// The remembered value while the text is unchanged, else the text read as
  /// a number ("," taken as the point); nothing when it is not a number.
  std::optional<long double> Taken() const;

 private:
  QLineEdit* edit_ = nullptr;
  std::string shown_text_;
  long double exact_ = 0;
};

}  // namespace morvis
