#include "solving/input/interval_file.h"

#include "kernel/document/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/solver_input_error.h"
#include "kernel/tasks/solver_plugin.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

using namespace input_numbers;

void IntervalLines(InputText& out, const TIntervalList* intervals) {
  const int count = intervals ? intervals->Count() : 0;
  for (int i = 0; i < count; ++i) {
    const IntervalData& interval = intervals->GetItem(i);
    const std::string which = "интервал " + std::to_string(i + 1) + ": ";
    if (interval.Steps <= 0) throw SolverInputRefusal(which + "число шагов " + std::to_string(interval.Steps));
    if (interval.OutputStep <= 0)
      throw SolverInputRefusal(which + "шаг вывода " + std::to_string(interval.OutputStep));
    out.Line(W6(interval.Steps) + W6(interval.OutputStep));
    out.Line(R(interval.From) + " " + R(interval.To));
  }
}

}  // namespace

std::string Data18Text(const Object_2D& document, std::uint8_t task_kind, const SolverParametersRecord& parameters) {
  InputText out;
  if (task_kind == kTaskKindFrequency) {
    out.Line(W6(document.OmegaIntervalCount()));
    IntervalLines(out, document.OmegaIntervals.get());
  } else if (task_kind == kTaskKindTime) {
    out.Line(W6(document.TimeIntervalCount()) + " " + R(parameters.Gamma) + " " + R(parameters.BetaNew));
    IntervalLines(out, document.TimeIntervals.get());
  }
  return out.text();
}

void WriteData18(const Object_2D& document, std::uint8_t task_kind) {
  WriteInputFile("DATA18.TXT", "Error writing DATA18.TXT",
                 [&] { return Data18Text(document, task_kind, SolverParameters()); });
}

}  // namespace morvis
