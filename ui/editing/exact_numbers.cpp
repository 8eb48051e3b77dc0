#include "ui/editing/exact_numbers.h"

#include "platform/number_text.h"
#include "ui/dialogs/oj_spin_box.h"

namespace morvis {

void ExactNumbers::Set(ojSpinBox* box, long double value) {
  box->SetValue(static_cast<double>(value));
  given_[box] = {value, box->GetText()};
}

long double ExactNumbers::Get(const ojSpinBox* box) const {
  const std::string text = box->GetText();
  const auto given = given_.find(box);
  if (given != given_.end() && given->second.text == text) return given->second.value;
  long double typed = 0;
  // The box read the same text as a double: it was typed, so read it in full.
  if (ParseTyped(text, typed) && static_cast<double>(typed) == box->Value()) return typed;
  return box->Value();
}

bool ExactNumbers::ParseTyped(const std::string& text, long double& value) {
  std::string t = text;
  if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  const std::optional<long double> number = ParseReal(t);
  if (!number) return false;
  value = *number;
  return true;
}

}  // namespace morvis
