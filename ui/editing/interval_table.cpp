/*
 * Gives grid cells their texts and reads them back as numbers, then expresses the difference
 * between two interval lists as command lines. Load and Remember keep, for a cell, the text handed
 * out beside the unrounded value behind it. Read looks a cell's text up in that record first and
 * parses it only when it differs, so rounding for display does not reach an untouched value.
 * IntervalLines depends on this, because it decides by exact equality whether an interval has
 * changed. Load must therefore see the same rows, in the same order, as the grid shows.
 */
#include "ui/editing/interval_table.h"

#include "platform/number_text.h"
#include "platform/text_case.h"
#include "preprocessing/commands/command_support.h"
#include "ui/editing/exact_numbers.h"

namespace morvis {
namespace {

// The range is checked while the value is still a long long, so 2147483648 is refused instead of
// wrapping in the cast to int.
std::optional<int> TypedCount(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return 1;
  const std::optional<long long> value = ParseInteger(t);
  if (!value || *value < 1 || *value > 2147483647LL) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

std::string IntervalCellText(long double value) { return FloatToStr(value, 15); }
std::string IntervalCellText(int value) { return std::to_string(value); }

IntervalCells CellsOf(const IntervalValues& v) {
  return {{IntervalCellText(v.from), IntervalCellText(v.to), IntervalCellText(v.steps), IntervalCellText(v.output)}};
}

// Replaces the whole record, so values kept by earlier Remember calls are dropped too.
void IntervalTable::Load(const std::vector<IntervalValues>& rows) {
  known_.assign(rows.size(), std::vector<std::optional<Known>>(4));
  for (size_t r = 0; r < rows.size(); ++r) {
    known_[r][0] = Known{IntervalCellText(rows[r].from), rows[r].from};
    known_[r][1] = Known{IntervalCellText(rows[r].to), rows[r].to};
    known_[r][2] = Known{IntervalCellText(rows[r].steps), static_cast<long double>(rows[r].steps)};
    known_[r][3] = Known{IntervalCellText(rows[r].output), static_cast<long double>(rows[r].output)};
  }
}

// Takes a 0-based row but a 1-based column. A non-null result can still point to an empty
// optional, for a cell that was never given a text, so callers test both.
const std::optional<IntervalTable::Known>* IntervalTable::KnownCell(int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= known_.size() || column < 1 || column > 4) return nullptr;
  return &known_[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
}

std::optional<int> IntervalTable::CountCell(int row, int column, const std::string& text) const {
  // A count loaded from the document reads back as it was, even one the
  // editor would not take typed.
  if (const std::optional<Known>* known = KnownCell(row, column); known != nullptr && *known && (*known)->text == text)
    return static_cast<int>((*known)->value);
  return TypedCount(text);
}

void IntervalTable::Remember(int row, int column, long double value, const std::string& text) {
  if (row < 0 || column < 1 || column > 2) return;
  // Rows skipped by the growth get empty slots, and their cells are then parsed as typed.
  if (static_cast<size_t>(row) >= known_.size()) known_.resize(static_cast<size_t>(row) + 1, std::vector<std::optional<Known>>(4));
  known_[static_cast<size_t>(row)][static_cast<size_t>(column - 1)] = Known{text, value};
}

std::optional<long double> IntervalTable::RealCell(int row, int column, const std::string& text) const {
  // The comparison is on the untrimmed text. A loaded 1/3 shown as 0.333333333333333 comes back as
  // 1/3, but with a space added the 15 digits are parsed instead.
  if (const std::optional<Known>* known = KnownCell(row, column); known != nullptr && *known && (*known)->text == text)
    return (*known)->value;
  if (Trim(text).empty()) return 0.0L;
  long double value = 0;
  if (!ExactNumbers::ParseTyped(Trim(text), value)) return std::nullopt;
  return value;
}

std::optional<BadCell> IntervalTable::Read(const std::vector<IntervalCells>& cells,
                                           std::vector<IntervalValues>& out) const {
  std::vector<IntervalValues> rows;
  for (size_t r = 0; r < cells.size(); ++r) {
    const int row = static_cast<int>(r);
    IntervalValues v;
    const std::optional<long double> from = RealCell(row, 1, cells[r].text[0]);
    if (!from) return BadCell{1, row + 1};
    const std::optional<long double> to = RealCell(row, 2, cells[r].text[1]);
    if (!to) return BadCell{2, row + 1};
    const std::optional<int> steps = CountCell(row, 3, cells[r].text[2]);
    if (!steps) return BadCell{3, row + 1};
    const std::optional<int> output = CountCell(row, 4, cells[r].text[3]);
    if (!output) return BadCell{4, row + 1};
    rows.push_back({*from, *to, *steps, *output});
  }
  // Filled only after the last cell has read, so a failed call leaves the caller's list as it was.
  out = std::move(rows);
  return std::nullopt;
}

std::vector<std::string> IntervalLines(const std::string& name, const std::string& count,
                                       const std::vector<IntervalValues>& before,
                                       const std::vector<IntervalValues>& after) {
  std::vector<std::string> lines;
  // Going from 3 intervals to 2 starts with the count line; the lines after it address only
  // indices that remain, here 0 and 1.
  if (after.size() < before.size()) lines.push_back(count + "," + std::to_string(after.size()));
  for (size_t i = 0; i < after.size(); ++i) {
    const IntervalValues& v = after[i];
    std::string line = name + "," + ExactNumberText(v.from) + "," + ExactNumberText(v.to) + "," +
                       std::to_string(v.steps) + "," + std::to_string(v.output);
    if (i < before.size()) {
      if (before[i] == v) continue;
      // NUM is the 0-based index of an existing interval; a line without it adds one.
      line += ",NUM=" + std::to_string(i);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace morvis
