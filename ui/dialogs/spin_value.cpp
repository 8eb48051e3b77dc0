#include "ui/dialogs/spin_value.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/number_text.h"

namespace morvis {
namespace {

// Significant digits beyond what a double holds would only show noise.
constexpr int kMostSignificantDigits = 18;

// The nearest integer (halves to even) in plain decimal; a double's largest
// integers have 309 digits.
std::string IntegerText(double x) {
  const double rounded = std::nearbyint(x);
  if (rounded == 0) return "0";
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string SpinValue::FormatValue(double x, int higher_part, int decimal_part) {
  if (x == 0) return "0";
  if (!std::isfinite(x)) return FormatFixed(x, 0);  // "NAN", "INF": never reads as a number
  if (decimal_part <= 0) return IntegerText(x);
  const int significant = std::clamp(higher_part + decimal_part, 1, kMostSignificantDigits);
  return FormatScientific(x, significant - 1, std::min(decimal_part, 4));
}

std::optional<double> SpinValue::ParseValue(std::string_view text) {
  std::string t(text);
  if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  const std::optional<long double> number = ParseReal(t);
  if (!number) return std::nullopt;
  const double value = static_cast<double>(*number);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double SpinValue::Clamped(double x) const {
  if (max_ != 0 && min_ != max_) return std::min(std::max(x, min_), max_);
  return x;
}

void SpinValue::SetValue(double x) {
  if (std::isfinite(x)) {
    value_ = Clamped(x);
    text_valid_ = true;
  } else {
    text_valid_ = false;  // shown as it is and in red; the number stays
  }
  ShowText(FormatValue(std::isfinite(x) ? value_ : x, higher_part_, decimal_part_));
}

void SpinValue::SetMax(double x) {
  max_ = x;
  if (max_ < min_) min_ = x;
  SetValue(value_);
}

void SpinValue::SetMin(double x) {
  min_ = x;
  if (!(min_ <= max_)) max_ = x;
  SetValue(value_);
}

void SpinValue::SetDecimalPart(int digits) {
  decimal_part_ = std::max(0, digits);
  SetValue(value_);
}

void SpinValue::SetHigherPart(int digits) {
  higher_part_ = std::max(1, digits);
  SetValue(value_);
}

void SpinValue::SetText(const std::string& text) { ShowText(text); }

void SpinValue::ShowText(const std::string& text) {
  const bool changed = text != text_;
  text_ = text;
  // Read back even when the text stays, so the number kept is the number shown.
  if (!busy_) ParseText();
  if (changed && on_change) on_change();
}

void SpinValue::ParseText() {
  if (busy_) return;
  busy_ = true;
  if (const std::optional<double> number = ParseValue(text_)) {
    value_ = *number;
    text_valid_ = true;
  } else {
    text_valid_ = false;
  }
  busy_ = false;
}

void SpinValue::SpinStep(double delta) {
  if (busy_) return;
  busy_ = true;
  SetValue(value_ + delta);
  busy_ = false;
}

int SpinValue::GetIntValue() const {
  const double rounded = std::nearbyint(value_);
  if (!(rounded >= INT_MIN && rounded <= INT_MAX))
    throw std::range_error("spin box value " + FloatToStr(value_) + " is outside the integer range");
  return static_cast<int>(rounded);
}

}  // namespace morvis
