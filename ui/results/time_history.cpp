#include "ui/results/time_history.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "kernel/document/project/model_units.h"
#include "kernel/global/result_names.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "solving/results/result_text.h"
#include "ui/results/result_texts.h"

namespace morvis {
namespace {

using texts::kEndedEarly;
using texts::kFileAccessError;

enum class StepRead { kPoint, kSkip, kStop };

// The value of quantity 0..8 from a node line's values (after the node number).
double MainFileValue(int quantity, bool harmonic, const std::vector<long double>& a) {
  if (harmonic) {  // Re u, Im u, Re v, Im v, Re phi, Im phi, Re psi, Im psi
    static constexpr int kColumn[8] = {1, 3, 5, 7, 2, 4, 6, 8};
    if (quantity == 8) return static_cast<double>(std::sqrt(a[1] * a[1] + a[3] * a[3]));
    return static_cast<double>(a[static_cast<size_t>(kColumn[quantity])]);
  }
  // u, v, phi, psi; no imaginary parts
  if (quantity == 8) return static_cast<double>(std::sqrt(a[1] * a[1] + a[2] * a[2]));
  return quantity < 4 ? static_cast<double>(a[static_cast<size_t>(quantity + 1)]) : 0.0;
}

StepRead ReadStep(const std::string& file, int node, int quantity, int task_kind, long double length_factor,
                  const HistoryMessage& message, HistoryPoint& point) {
  std::optional<std::filesystem::path> found;
  try {
    found = FindPathNoCase(file);
  } catch (const std::exception&) {
    found = std::filesystem::path(file);  // two case variants: the name as asked
  }
  std::ifstream in(*found, std::ios::binary);
  if (!in) {
    message(FormatText(kFileAccessError, {file}));
    return StepRead::kStop;
  }
  const bool harmonic = task_kind == kTaskKindFrequency;
  const std::size_t wanted = quantity <= 8 ? (harmonic ? 9 : 5) : 2;
  std::string line;
  std::vector<long double> numbers;
  if (!std::getline(in, line)) {
    message(FormatText(kEndedEarly, {file}));
    return StepRead::kStop;
  }
  if (!SplitResultNumbers(line, 1, numbers)) {
    message(FormatText(kEndedEarly, {file}));
    return StepRead::kSkip;
  }
  point.x = static_cast<double>(numbers[0]);
  for (int k = 1; k <= node; ++k)
    if (!std::getline(in, line)) {
      message(FormatText(kEndedEarly, {file}));
      return StepRead::kStop;  // the run has no such node
    }
  if (!SplitResultNumbers(line, wanted, numbers)) {
    message(FormatText(kEndedEarly, {file}));
    return StepRead::kSkip;
  }
  point.y = quantity <= 8 ? MainFileValue(quantity, harmonic, numbers) : static_cast<double>(numbers[1]);
  point.y *= static_cast<double>(ResultUnitFactor(quantity, length_factor));
  return StepRead::kPoint;
}

}  // namespace

const std::array<const char*, kHistoryQuantityCount> kHistoryQuantities = {
    "U",      "V",      "Phi",    "Psi",     "ImU",     "ImV",  "ImPhi", "ImPsi", "UVSum", "P",
    "Dx",     "Dy",     "E1",     "E2",      "Ee",      "Ehelast", "Ehelech", "Ehmix", "Ei", "Emelast",
    "Emelech", "Emix",  "Emmix",  "Ex",      "Ey",      "khom", "khomv", "kmix",  "kmixv", "Sxx",
    "Sxy",    "Syy",    "T1",     "T2",      "Te",      "Ti",   "Txx",   "Txy",   "Tyy"};

std::string HistoryStepFile(int step, int quantity, int task_kind) {
  std::string name = IntToStr8(step);
  if (task_kind == kTaskKindFrequency || task_kind == kTaskKindTime)
    name = StepFileName(step, quantity <= 8 ? -1 : quantity, task_kind == kTaskKindFrequency);
  return (SolversFolderPath() / name).string();
}

std::vector<HistoryPoint> ReadNodeHistory(int node, int quantity, int task_kind, long double length_factor,
                                          const HistoryMessage& message) {
  std::vector<HistoryPoint> points;
  if (node < 1 || quantity < 0 || quantity >= kHistoryQuantityCount) return points;
  for (int step = 1; step <= 99999; ++step) {
    const std::string file = HistoryStepFile(step, quantity, task_kind);
    bool exists = false;
    try {
      exists = FindPathNoCase(file).has_value();
    } catch (const std::exception&) {
      exists = true;
    }
    if (!exists) break;
    HistoryPoint point;
    const StepRead read = ReadStep(file, node, quantity, task_kind, length_factor, message, point);
    if (read == StepRead::kStop) break;
    if (read == StepRead::kPoint) points.push_back(point);
  }
  return points;
}

std::string AxisLabel(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  std::string text = FormatScientific(value, 6, 1);  // "d.ddddddE+x"
  const std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  // Two to six decimals: trailing zeros beyond the second go.
  const std::size_t point = mantissa.find('.');
  while (mantissa.size() > point + 3 && mantissa.back() == '0') mantissa.pop_back();
  if (exponent[0] == '+') exponent.erase(0, 1);
  return mantissa + "e" + exponent;
}

std::string HistoryNumber(double value) { return FormatScientific(value, 14, 1); }

std::string HistoryText(const std::string& title, const std::string& date, const std::string& project,
                        const std::string& x_name, const std::vector<HistorySeries>& series) {
  if (series.empty()) return {};
  constexpr const char* kLineEnd = "\n";
  std::string text = title + " results. Date:" + date + kLineEnd;
  text += "File: " + project + kLineEnd + kLineEnd;
  // Tabs between the cells, none after the last: a spreadsheet would take a
  // trailing one for one more (empty) column.
  text += x_name;
  for (const HistorySeries& s : series) text += "\t" + s.title;
  text += kLineEnd;
  for (std::size_t j = 0; j < series.front().points.size(); ++j) {
    text += HistoryNumber(series.front().points[j].x);
    for (const HistorySeries& s : series) text += "\t" + (j < s.points.size() ? HistoryNumber(s.points[j].y) : "");
    text += kLineEnd;
  }
  return text;
}

std::string HistoryXName(int task_kind) { return task_kind == kTaskKindFrequency ? "FREQUENCY" : "TIME"; }

std::string HistoryXTitle(int task_kind) { return task_kind == kTaskKindFrequency ? "Частота, Гц" : "Время, с"; }

}  // namespace morvis
