#pragma once
// Full-precision numbers behind the spin boxes of the editing dialogs. A spin
// box shows a number in its display format (7 or 17 significant digits) and
// reads back what it shows; a dialog that filled a box from the document and
// took its value back would round the document's value without the user
// having touched it. ExactNumbers remembers what each box was given: while
// the box still shows that text, the value comes back unchanged; a typed text
// is read at full precision ("," as the point); after a spin step the box's
// own sum is taken.
#include <map>
#include <string>

namespace morvis {

class ojSpinBox;

class ExactNumbers {
 public:
  /// Shows `value` in `box` and remembers it.
  void Set(ojSpinBox* box, long double value);
  /// The value of `box` as described above.
  long double Get(const ojSpinBox* box) const;

  /// A typed text as a number: optional blanks, the first "," taken as the
  /// point; nothing for anything else.
  static bool ParseTyped(const std::string& text, long double& value);

 private:
  struct Given {
    long double value = 0;
    std::string text;
  };
  std::map<const ojSpinBox*, Given> given_;
};

}  // namespace morvis
