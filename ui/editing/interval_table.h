#pragma once
// The grid of an interval editor without the window: what its cells show,
// how they are read back, and the command lines that turn the document's
// interval list into the one read.
//
// A cell still showing the text it was given gives back the exact value it
// was given, so OK without edits sends nothing. Cells are read all at once
// before any line goes out: one bad cell, and nothing is applied. An empty
// start or end reads as 0, an empty step count or output step as 1; "," is
// the decimal point as well as ".". A step count or output step typed must
// be a whole number of at least 1.
#include <optional>
#include <string>
#include <vector>

namespace morvis {

struct IntervalValues {
  long double from = 0;
  long double to = 0;
  int steps = 1;
  int output = 1;
  friend bool operator==(const IntervalValues&, const IntervalValues&) = default;
};

/// Columns 1..4 of a row: start, end, number of steps, output step.
struct IntervalCells {
  std::string text[4];
};

/// A number as a cell shows it: shortest general form, 15 significant digits.
std::string IntervalCellText(long double value);
std::string IntervalCellText(int value);
IntervalCells CellsOf(const IntervalValues& values);

/// The cell that did not read (1-based column and row).
struct BadCell {
  int column = 0;
  int row = 0;
};

class IntervalTable {
 public:
  /// The rows as loaded, with their exact values.
  void Load(const std::vector<IntervalValues>& rows);
  /// A cell given a computed value (redivision): its exact value is kept too.
  void Remember(int row, int column, long double value, const std::string& text);
  /// Reads the cells; the first bad cell when one does not read.
  std::optional<BadCell> Read(const std::vector<IntervalCells>& cells, std::vector<IntervalValues>& out) const;
  /// A start or end cell (column 1 or 2) of `row` as a number; an empty cell
  /// is 0. Nothing when the text is not a number.
  std::optional<long double> RealCell(int row, int column, const std::string& text) const;

 private:
  struct Known {
    std::string text;
    long double value = 0;
  };
  const std::optional<Known>* KnownCell(int row, int column) const;
  std::optional<int> CountCell(int row, int column, const std::string& text) const;

  // [row][column - 1]: the texts given and their values.
  std::vector<std::vector<std::optional<Known>>> known_;
};

/// The lines that make `before` into `after`: "<count>,n" when the list
/// gets shorter, "<name>,a,b,steps,output,NUM=i" for each interval that
/// changes, "<name>,a,b,steps,output" for each one added. `name` is TIME
/// or OMEGA, `count` TIMECOUNT or OMEGACOUNT.
std::vector<std::string> IntervalLines(const std::string& name, const std::string& count,
                                       const std::vector<IntervalValues>& before,
                                       const std::vector<IntervalValues>& after);

}  // namespace morvis
