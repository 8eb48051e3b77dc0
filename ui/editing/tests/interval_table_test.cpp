// The interval grid without its window: cells read at full precision, bad
// cells named before anything is applied, and the lines that make the
// document's list the grid's.
#include "ui/editing/interval_table.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

TEST(IntervalTable, CellsReadAsShownOrAsTyped) {
  IntervalTable table;
  const std::vector<IntervalValues> loaded = {{0.1L + 0.2L, 1.0L / 3, 10, 2}, {1, 2, 0, 1}};
  table.Load(loaded);
  std::vector<IntervalCells> cells = {CellsOf(loaded[0]), CellsOf(loaded[1])};
  EXPECT_EQ(cells[0].text[1], "0.333333333333333");  // 15 digits shown
  std::vector<IntervalValues> read;
  ASSERT_FALSE(table.Read(cells, read));
  EXPECT_EQ(read, loaded);  // unchanged cells: the exact values, a loaded 0 steps too
  EXPECT_TRUE(IntervalLines("TIME", "TIMECOUNT", loaded, read).empty());

  cells[0].text[1] = "0,5";  // "," is a point
  cells[1] = {{"", " 3 ", "", ""}};  // empty cells: 0, 0, 1 step, every step
  ASSERT_FALSE(table.Read(cells, read));
  EXPECT_EQ(read[0].to, 0.5L);
  EXPECT_EQ(read[1], (IntervalValues{0, 3, 1, 1}));
}

TEST(IntervalTable, TheFirstBadCellIsNamed) {
  struct Case {
    IntervalCells row;
    int column;
  };
  const Case cases[] = {
      {{{"a", "1", "1", "1"}}, 1}, {{{"0", "1e", "1", "1"}}, 2}, {{{"0", "1", "2.5", "1"}}, 3},
      {{{"0", "1", "0", "1"}}, 3}, {{{"0", "1", "1", "-1"}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    IntervalTable table;
    std::vector<IntervalValues> read = {{9, 9, 9, 9}};
    const auto bad = table.Read({{{"0", "1", "1", "1"}}, c.row}, read);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->column, c.column);
    EXPECT_EQ(bad->row, 2);
    EXPECT_EQ(read, (std::vector<IntervalValues>{{9, 9, 9, 9}}));  // nothing read out
  }
}

TEST(IntervalTable, LinesCutChangeAndAppend) {
  const std::vector<IntervalValues> before = {{0, 1, 10, 1}, {1, 2, 10, 1}, {2, 3, 10, 1}};
  EXPECT_EQ(IntervalLines("TIME", "TIMECOUNT", before, {{0, 1, 10, 1}, {1, 2.5, 20, 2}}),
            (std::vector<std::string>{"TIMECOUNT,2", "TIME,1,2.5,20,2,NUM=1"}));
  EXPECT_EQ(IntervalLines("OMEGA", "OMEGACOUNT", {}, {{0.5, 1e6, 100, 5}}),
            std::vector<std::string>{"OMEGA,0.5,1E+06,100,5"});
  EXPECT_EQ(IntervalLines("TIME", "TIMECOUNT", before, {}), std::vector<std::string>{"TIMECOUNT,0"});
}

}  // namespace
}  // namespace morvis
