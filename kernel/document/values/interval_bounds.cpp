/*
 * Tests a proposed interval count or step number against fixed upper limits and builds the refusal
 * text, leaving it to the caller to act on a non-empty result.
 */
#include "kernel/document/values/interval_bounds.h"

#include "kernel/document/values/interval_list.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kTooLargeStep = "Слишком большое значение %s=%d (не больше %d)";
constexpr const char* kTooManyIntervals = "Слишком много интервалов %s: %d (не больше %d)";
constexpr const char* kTooManyFunctionValues =
    "Слишком много значений функций времени: %d интервалов на %d записей коэффициентов (не больше %d значений)";

}  // namespace

std::string IntervalCountRefusal(IntervalKind kind, long long count, long long coefficient_records) {
  if (count > kMaxIntervalCount)
    return FormatText(kTooManyIntervals,
                      {kind == IntervalKind::Frequency ? "частот" : "времени", count, kMaxIntervalCount});
  // Reached only with a count within kMaxIntervalCount. For example, 100000 time intervals with
  // 100 records give exactly 10000000 values and pass, while 101 records give 10100000 and are
  // refused. Frequency intervals skip this product.
  if (kind == IntervalKind::Time && count * coefficient_records > kMaxCoefficientValues)
    return FormatText(kTooManyFunctionValues, {count, coefficient_records, kMaxCoefficientValues});
  return {};
}

std::string IntervalStepRefusal(std::string_view name, long long value) {
  if (value <= kMaxIntervalSteps) return {};
  return FormatText(kTooLargeStep, {std::string(name), value, kMaxIntervalSteps});
}

}  // namespace morvis
