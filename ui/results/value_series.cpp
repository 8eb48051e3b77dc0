/*
 * Turns the XML text of a variable into checked entries, and those entries into the lines of a
 * chart. ParseValueSeries stops at the first fault and returns no partial series, so Lines may
 * dereference ParseReal without a test; entries filled in another way must keep that rule. F stays
 * as text, and the scale is applied only in Lines.
 */
#include "ui/results/value_series.h"

#include <cmath>

#include "kernel/command/xml/mxml.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr const char* kBadData = "Неверные данные";

}  // namespace

std::vector<ValueSeriesLine> ValueSeries::Lines(int exponent) const {
  const double scale = std::pow(10.0, exponent);
  std::vector<ValueSeriesLine> lines;
  bool new_line_due = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].f == "BREAK") {
      new_line_due = true;
      continue;
    }
    if (new_line_due) {
      lines.push_back({"Серия " + std::to_string(lines.size() + 1), {}});
      new_line_due = false;
    }
    // The x value is the entry's index, with "BREAK" entries counted too. With exponent 1, F
    // values 5, BREAK, 7 give the point (0, 50) in the first line and (2, 70) in the second.
    lines.back().points.emplace_back(static_cast<int>(i), static_cast<double>(*ParseReal(entries[i].f)) * scale);
  }
  return lines;
}

std::optional<ValueSeries> ParseValueSeries(const std::string& xml, std::string& error) {
  mXML document;
  try {
    document.SetText(xml);
  } catch (const std::exception& e) {
    error = std::string(kBadData) + ": " + e.what();
    return std::nullopt;
  }
  const mXMLNode& root = document.Root();
  if (root.GetAttribute("DEFAULT") != "DATA" || root.GetAttribute("TYPE") != "ELEVATION") {
    error = kBadData;
    return std::nullopt;
  }
  const std::optional<long long> steps = ParseInteger(root.GetAttribute("STEPS"));
  // STEPS is the last index, not the count: 2 needs three children, and -1 gives an empty series.
  // Children beyond STEPS are ignored.
  if (!steps || *steps < -1 || *steps + 1 > static_cast<long long>(root.ChildCount())) {
    error = std::string(kBadData) + ": STEPS=\"" + root.GetAttribute("STEPS") + "\" for " +
            std::to_string(root.ChildCount()) + " entries";
    return std::nullopt;
  }
  ValueSeries series;
  for (long long i = 0; i <= *steps; ++i) {
    const mXMLNode& entry = *root.GetChild(static_cast<std::size_t>(i));
    ValueSeriesEntry e{entry.GetAttribute("X"), entry.GetAttribute("Y"), entry.GetAttribute("F")};
    if (e.f != "BREAK" && !ParseReal(e.f)) {
      error = std::string(kBadData) + ": entry " + std::to_string(i) + " F=\"" + e.f + "\"";
      return std::nullopt;
    }
    series.entries.push_back(std::move(e));
  }
  error.clear();
  return series;
}

}  // namespace morvis
