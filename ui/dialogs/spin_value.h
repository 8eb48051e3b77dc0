#pragma once
// The number behind the spin box (ojSpinBox), without the window: limits,
// step, the display format, the text shown and whether it reads as a number.
//
// Setting a value clamps it (when Max is not 0 and Min differs from Max),
// shows it in the display format and reads the shown text back, so the stored
// number is the number shown. Typed text is read with its first "," taken as
// the decimal point and is never clamped; text that is not a number is marked
// invalid (shown red) and leaves the value alone. A spin step keeps the exact
// sum. Numbers never follow the process locale.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morvis {

class SpinValue {
 public:
  double Value() const { return value_; }
  /// Clamps, shows and reads the shown text back (see above).
  void SetValue(double x);

  double Min() const { return min_; }
  double Max() const { return max_; }
  /// Max takes `x`; Min follows it down when above it; the value is set again.
  void SetMax(double x);
  /// Min takes `x`; Max follows it up when below it; the value is set again.
  void SetMin(double x);

  double Step() const { return step_; }
  void SetStep(double step) { step_ = step; }

  int DecimalPart() const { return decimal_part_; }
  int HigherPart() const { return higher_part_; }
  /// Digits after the point (0: an integer); at least 0; re-shows the value.
  void SetDecimalPart(int digits);
  /// Added to DecimalPart for the significant digits; at least 1; re-shows the value.
  void SetHigherPart(int digits);

  /// The text the edit box shows, and whether it reads as a number.
  const std::string& Text() const { return text_; }
  bool TextValid() const { return text_valid_; }

  /// A text typed or set into the edit box: taken and read (ParseText).
  void SetText(const std::string& text);
  /// Reads the current text: a number becomes the value, unclamped; anything
  /// else marks the text invalid and keeps the value. Nothing while busy.
  void ParseText();
  /// The spinner's step: the value becomes value + delta, clamped and shown,
  /// without reading the text back. Nothing while busy.
  void SpinStep(double delta);

  /// The value rounded to the nearest integer (halves to even); throws
  /// std::range_error outside the 32-bit range.
  int GetIntValue() const;

  /// Fired after every change of the text, typed or set.
  std::function<void()> on_change;

  /// The display text of `x`: "0" for 0; with `decimal_part` 0 the nearest
  /// integer; otherwise exponent form with higher + decimal significant digits
  /// (at most 18) and at least min(decimal, 4) exponent digits, e.g. 1.5 with
  /// 1 and 8 gives "1.50000000E+0000".
  static std::string FormatValue(double x, int higher_part, int decimal_part);
  /// A typed text as a number: the first "," is the point; optional sign,
  /// digits, point, fraction and exponent; blanks around allowed. Empty for
  /// anything else, and for a number too large for a double.
  static std::optional<double> ParseValue(std::string_view text);

 private:
  /// Puts a text into the edit box: reads it back unless busy, then fires on_change.
  void ShowText(const std::string& text);
  double Clamped(double x) const;

  int higher_part_ = 1;
  int decimal_part_ = 8;
  double step_ = 0.01;
  double max_ = 0;
  double min_ = 0;
  double value_ = 0;
  std::string text_ = "0";
  bool text_valid_ = true;
  bool busy_ = false;  // keeps parsing and stepping from re-entering
};

}  // namespace morvis
