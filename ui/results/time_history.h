#pragma once
// The histories the time-history window plots, without a window: for one
// mesh node and one quantity, the points (step's time or frequency, value)
// over the step files of a frequency or time run, and the tab-separated text
// the window copies. The step files are those the harmonic and transient
// solvers leave in "solvers": line 1 starts with the step's frequency or
// time, line n + 1 belongs to node n.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solving/results/step_files.h"

namespace morvis {

/// The quantity list of the window; entry k is result slot k.
inline constexpr int kHistoryQuantityCount = 39;
extern const std::array<const char*, kHistoryQuantityCount> kHistoryQuantities;

/// The step files a task kind's chart reads: ".eg" of a frequency run (4),
/// ".tm" of a time run (5); none for another kind.
std::optional<StepKind> HistoryStepKind(int task_kind);

/// Whether the folder holds step files of the quantity (its per-result
/// files for 9..38) for the task kind's run.
bool HistoryHasSteps(int quantity, int task_kind);

/// The quantities the chart offers for a task kind: of 0..8 those the step
/// files hold (a time run has no imaginary parts), of 9..38 those with
/// per-result step files in the folder; in list order.
std::vector<int> HistoryQuantitiesOffered(int task_kind);

struct HistoryPoint {
  double x = 0;
  double y = 0;
};

/// A failure the window shows in a box captioned "MORVIS postprocessor".
using HistoryMessage = std::function<void(const std::string& text)>;

/// Reads the node's line of steps 1, 2, ... up to the first missing file,
/// listed and read as the result view lists and reads them (case-free
/// names, either integer layout). A step that cannot be read is left out;
/// a file ending before the node's line (a node the run does not have) ends
/// the history. All that was not read is said in one message, each step by
/// its file's name with the reason. Lengths (u, v, their imaginary parts and
/// uvsum) are multiplied by `length_factor` into the project's unit, as the
/// result view shows them.
std::vector<HistoryPoint> ReadNodeHistory(int node, int quantity, int task_kind, long double length_factor,
                                          const HistoryMessage& message);

/// An axis label: one digit before the point, two to six after it, "e" and
/// the exponent without leading zeros, signed only when negative ("1.50e3",
/// "-2.125e-4", "0.00e0").
std::string AxisLabel(double value);

/// A number of the text export: fifteen significant digits in exponent form
/// ("1.00000000000000E+3").
std::string HistoryNumber(double value);

struct HistorySeries {
  std::string title;
  std::vector<HistoryPoint> points;
};

/// The text export: a heading line with the title and date, "File: " and the
/// project's name and an empty line, the name of x ("TIME", "FREQUENCY") and
/// the series titles (the window gives node, quantity and unit), then one
/// row per point of the first series with that point's x and every series'
/// y at the same index (empty where a series is shorter); a tab between two
/// cells, lines ended by the platform's line end (LF). Empty without series.
std::string HistoryText(const std::string& title, const std::string& date, const std::string& project,
                        const std::string& x_name, const std::vector<HistorySeries>& series);

/// What x is for a task kind: frequency for 4, time otherwise; the name the
/// text export gives it and the chart's axis title with its unit.
std::string HistoryXName(int task_kind);
std::string HistoryXTitle(int task_kind);

}  // namespace morvis
