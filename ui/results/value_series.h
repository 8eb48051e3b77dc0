#pragma once
// A value series that a command file gathers in a user variable, for the
// window of XMLVSL. Layout of the variable's text:
//   <XML DEFAULT="DATA" TYPE="ELEVATION" STEPS="n"> with n + 1 children,
//   each with the attributes X and Y (shown only) and F: a number ("."), or
//   "BREAK", which ends the current line of the chart.
#include <optional>
#include <string>
#include <vector>

namespace morvis {

struct ValueSeriesEntry {
  std::string x, y, f;
};

struct ValueSeriesLine {
  std::string title;                     // "Серия 1", "Серия 2", ...
  std::vector<std::pair<int, double>> points;  // (entry index, F × 10^exponent)
};

struct ValueSeries {
  std::vector<ValueSeriesEntry> entries;
  /// The chart's lines: a new one at the first number and after every
  /// "BREAK" (several "BREAK"s in a row start one line).
  std::vector<ValueSeriesLine> Lines(int exponent) const;
};

/// The series of a variable's text. Nothing, with `error` "Неверные данные"
/// and the reason, when the root is not DEFAULT="DATA" TYPE="ELEVATION", or
/// STEPS is not an integer, names more entries than there are, or an F is
/// neither a number nor "BREAK". Attribute names are matched without regard
/// to case, their values as they are.
std::optional<ValueSeries> ParseValueSeries(const std::string& xml, std::string& error);

}  // namespace morvis
