#include "solving/input/interval_file.h"

#include "kernel/document/values/interval_list.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/solver_input_error.h"
#include "kernel/tasks/solver_plugin.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

using namespace input_numbers;

// The solvers read the count, the steps and the output step from six
// columns: a larger number (from a project file; the commands refuse it)
// would run into its neighbour and be read as another.
std::string SixColumns(long long value, const std::string& what) {
  if (value > kMaxIntervalSteps)
    throw SolverInputRefusal(what + " " + std::to_string(value) + " больше " + std::to_string(kMaxIntervalSteps));
  return W6(value);
}

// An interval is named as OMEGA, TIME (NUM=) and TRAC count them, from 0.
std::string IntervalName(int i) { return "интервал NUM=" + std::to_string(i); }

void IntervalLines(InputText& out, const TIntervalList* intervals) {
  const int count = intervals ? intervals->Count() : 0;
  for (int i = 0; i < count; ++i) {
    const IntervalData& interval = intervals->GetItem(i);
    const std::string which = IntervalName(i) + ": ";
    if (interval.Steps <= 0) throw SolverInputRefusal(which + "число шагов " + std::to_string(interval.Steps));
    if (interval.OutputStep <= 0)
      throw SolverInputRefusal(which + "шаг вывода " + std::to_string(interval.OutputStep));
    out.Line(SixColumns(interval.Steps, which + "число шагов") + SixColumns(interval.OutputStep, which + "шаг вывода"));
    out.Line(R(interval.From) + " " + R(interval.To));
  }
}

// A run with no interval ends "solved" with no step to show or probe, and so
// does a time run none of whose intervals reaches its output step (the count
// starts again in every interval; a frequency interval always writes its
// first frequency).
void RequireAStepWritten(const TIntervalList* intervals, std::uint8_t task_kind) {
  const int count = intervals ? intervals->Count() : 0;
  if (count == 0) {
    throw SolverInputRefusal(task_kind == kTaskKindTime ? "не задано ни одного интервала времени (TIME)"
                                                        : "не задано ни одного интервала частот (OMEGA)");
  }
  if (task_kind != kTaskKindTime) return;
  for (int i = 0; i < count; ++i)
    if (intervals->GetItem(i).OutputStep <= intervals->GetItem(i).Steps) return;
  const IntervalData& first = intervals->GetItem(0);
  throw SolverInputRefusal(
      "ни один шаг не будет выведен: шаг вывода больше числа шагов в каждом интервале "
      "(" +
      IntervalName(0) + ": шаг вывода " + std::to_string(first.OutputStep) + ", число шагов " +
      std::to_string(first.Steps) + ")");
}

}  // namespace

std::string Data18Text(const Object_2D& document, std::uint8_t task_kind, const SolverParametersRecord& parameters) {
  InputText out;
  if (task_kind == kTaskKindFrequency) {
    out.Line(SixColumns(document.OmegaIntervalCount(), "число интервалов"));
    IntervalLines(out, document.OmegaIntervals.get());
    RequireAStepWritten(document.OmegaIntervals.get(), task_kind);
  } else if (task_kind == kTaskKindTime) {
    out.Line(SixColumns(document.TimeIntervalCount(), "число интервалов") + " " + R(parameters.Gamma) + " " + R(parameters.BetaNew));
    IntervalLines(out, document.TimeIntervals.get());
    RequireAStepWritten(document.TimeIntervals.get(), task_kind);
  }
  return out.text();
}

void WriteData18(const Object_2D& document, std::uint8_t task_kind) {
  WriteInputFile("DATA18.TXT", "Error writing DATA18.TXT",
                 [&] { return Data18Text(document, task_kind, SolverParameters()); });
}

}  // namespace morvis
