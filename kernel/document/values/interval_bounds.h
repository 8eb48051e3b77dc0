#pragma once
// The bounds on the time and frequency intervals of a document, one check
// for every path that fills them: the interval commands and the project
// reader. Each gives the refusal's text, empty when the value may stand.
#include <string>
#include <string_view>

namespace morvis {

enum class IntervalKind { Frequency, Time };

/// The most time-function values a document may hold: every time interval
/// gives each coefficient record of the edges' time functions one.
inline constexpr long long kMaxCoefficientValues = 10'000'000;

/// Why a list of `kind` may not hold `count` intervals while the document has
/// `coefficient_records` coefficient records (at most kMaxIntervalCount
/// intervals; for time intervals at most kMaxCoefficientValues values).
std::string IntervalCountRefusal(IntervalKind kind, long long count, long long coefficient_records);

/// Why an interval's number of steps or output step, the value of parameter
/// `name` (SUB or SHOW), may not be `value` (at most kMaxIntervalSteps).
std::string IntervalStepRefusal(std::string_view name, long long value);

}  // namespace morvis
