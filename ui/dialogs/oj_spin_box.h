#pragma once
// The program's control for one real number: an edit box with spin buttons on
// its right and an optional caption on its left. Numbers use "." (a typed ","
// becomes "."), text that is not a number turns red and is not taken, set
// values are clamped to Min..Max when Max is not 0. The number logic lives in
// SpinValue, the buttons' in SpinnerState.
#include <QFrame>
#include <string>

#include "ui/dialogs/spin_value.h"

class QLabel;
class QLineEdit;

namespace morvis {

class ojSpinner;

class ojSpinBox : public QFrame {
  Q_OBJECT

 public:
  explicit ojSpinBox(QWidget* parent = nullptr);

  int HigherPart() const { return number_.HigherPart(); }
  void SetHigherPart(int digits);
  int DecimalPart() const { return number_.DecimalPart(); }
  void SetDecimalPart(int digits);
  double Step() const { return number_.Step(); }
  void SetStep(double step);
  double Max() const { return number_.Max(); }
  void SetMax(double x);
  double Min() const { return number_.Min(); }
  void SetMin(double x);
  double Value() const { return number_.Value(); }
  void SetValue(double x);
  /// Stored with the box; nothing here depends on it.
  bool AutoChangeUnit() const { return auto_change_unit_; }
  void SetAutoChangeUnit(bool on) { auto_change_unit_ = on; }
  QString Caption() const;
  /// The label on the left; the edit box moves right of it.
  void SetCaption(const QString& caption);
  /// Enables the edit box and the spin buttons together; the box itself stays enabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  /// The value rounded to the nearest integer; std::range_error outside 32 bits.
  int GetIntValue() const { return number_.GetIntValue(); }
  std::string GetText() const { return number_.Text(); }
  /// Puts the text into the edit box and reads it.
  void SetText(const std::string& text);
  /// Reads the edit box's text (focus lost, Enter).
  void ParseText();
  /// The spin buttons' step: Value + delta, clamped, shown, not read back.
  void SpinStep(double delta);

  QLineEdit* edit() const { return edit_; }
  ojSpinner* spinner() const { return spinner_; }
  QLabel* label() const { return label_; }
  /// Whether the edit box's text reads as a number (shown red when not).
  bool TextValid() const { return number_.TextValid(); }

 signals:
  /// After every change of the number's text, typed or set; also before each
  /// typed character reaches the edit box.
  void OnChange();
  /// A click on the edit box or the spin buttons.
  void OnClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The edit box shows the number's text, red when it is not a number.
  void ShowNumber();
  void PlaceParts();

  SpinValue number_;
  ojSpinner* spinner_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* label_ = nullptr;
  bool auto_change_unit_ = false;
  bool enabled_ = true;
  bool showing_ = false;  // the edit box is being set from the number
};

}  // namespace morvis
