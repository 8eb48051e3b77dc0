#include "ui/results/time_history.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "kernel/document/project/model_units.h"
#include "kernel/global/result_names.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {

// The value of quantity 0..8 from a node line's numbers (the node first).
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

// The per-result stem of a quantity's step files ("" for the main files).
std::string_view QuantityStem(int quantity) {
  return quantity > 8 && quantity < kStepFileStemCount ? kStepFileStems[static_cast<size_t>(quantity)] : "";
}

// At most this many steps are named in the one message of a history.
constexpr std::size_t kNamedFailures = 5;

std::string FailureMessage(const std::vector<std::string>& failures, std::size_t steps) {
  std::string text = failures.size() == 1 ? std::string("Шаг не прочитан:\n")
                                          : "Не прочитаны шаги: " + std::to_string(failures.size()) + " из " +
                                                std::to_string(steps) + "\n";
  for (std::size_t k = 0; k < failures.size() && k < kNamedFailures; ++k) text += failures[k] + "\n";
  if (failures.size() > kNamedFailures) text += "… и ещё " + std::to_string(failures.size() - kNamedFailures) + "\n";
  text.pop_back();
  return text;
}

}  // namespace

std::optional<StepKind> HistoryStepKind(int task_kind) {
  if (task_kind == kTaskKindFrequency) return StepKind::Frequency;
  if (task_kind == kTaskKindTime) return StepKind::Time;
  return std::nullopt;
}

bool HistoryHasSteps(int quantity, int task_kind) {
  const std::optional<StepKind> kind = HistoryStepKind(task_kind);
  if (!kind || quantity < 0 || quantity >= kHistoryQuantityCount) return false;
  try {
    return !ListStepFiles(*kind, QuantityStem(quantity)).empty();
  } catch (const ResultFileError&) {
    return true;  // there are steps; reading them will say what is wrong
  }
}

std::vector<int> HistoryQuantitiesOffered(int task_kind) {
  std::vector<int> offered;
  TPostprocessor_params steps;
  if (!HistoryStepKind(task_kind) || !SetAllowedResultsForTaskKind(steps, static_cast<std::uint8_t>(task_kind)))
    return offered;
  for (int quantity = 0; quantity < kHistoryQuantityCount; ++quantity)
    if (quantity <= 8 ? steps.AvailableResults[static_cast<size_t>(quantity)] : HistoryHasSteps(quantity, task_kind))
      offered.push_back(quantity);
  return offered;
}

std::vector<HistoryPoint> ReadNodeHistory(int node, int quantity, int task_kind, long double length_factor,
                                          const HistoryMessage& message) {
  std::vector<HistoryPoint> points;
  const std::optional<StepKind> kind = HistoryStepKind(task_kind);
  if (node < 1 || quantity < 0 || quantity >= kHistoryQuantityCount || !kind) return points;
  // The step files as the result view finds them: case-free, step 1 up to
  // the first gap, each read by the result view's line reader.
  std::vector<std::filesystem::path> files;
  try {
    files = ListStepFiles(*kind, QuantityStem(quantity));
  } catch (const ResultFileError& error) {
    message(error.what());
    return points;
  }
  const bool harmonic = *kind == StepKind::Frequency;
  const std::size_t per_line = quantity <= 8 ? (harmonic ? 9 : 5) : 2;
  const auto unit = static_cast<double>(ResultUnitFactor(quantity, length_factor));
  std::vector<std::string> failures;
  for (const std::filesystem::path& file : files) {
    try {
      const StepNodeLine line = ReadStepNodeLine(file, *kind, static_cast<std::size_t>(node), per_line);
      const double y =
          quantity <= 8 ? MainFileValue(quantity, harmonic, line.numbers) : static_cast<double>(line.numbers[1]);
      points.push_back({static_cast<double>(line.value), y * unit});
    } catch (const StepNodeMissing& error) {
      failures.emplace_back(error.what());  // the run has no such node: no later step has it either
      break;
    } catch (const ResultFileError& error) {
      failures.emplace_back(error.what());
    }
  }
  if (!failures.empty()) message(FailureMessage(failures, files.size()));
  return points;
}

const std::array<const char*, kHistoryQuantityCount> kHistoryQuantities = {
    "U",     "V",    "Phi",     "Psi",     "ImU",   "ImV", "ImPhi",   "ImPsi",   "UVSum", "P",     "Dx",  "Dy",  "E1",
    "E2",    "Ee",   "Ehelast", "Ehelech", "Ehmix", "Ei",  "Emelast", "Emelech", "Emix",  "Emmix", "Ex",  "Ey",  "khom",
    "khomv", "kmix", "kmixv",   "Sxx",     "Sxy",   "Syy", "T1",      "T2",      "Te",    "Ti",    "Txx", "Txy", "Tyy"};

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
