#include "solving/results/result_lists.h"

#include <exception>

#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/task_file.h"
#include "platform/number_text.h"
#include "solving/results/modal_results.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/read_run.h"
#include "solving/results/result_view_list.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {

void ShowResultList(ResultViewList& view, const char* caption) {
  view.Clear();
  view.EigenCaption = caption;
  view.Visible = true;
}

// "%.8e" of the program's formatting: eight decimals, three exponent digits.
std::string StepValueText(long double value) { return FormatScientific(value, 8, 3); }

// A run that left no step file solved nothing: said, rather than an empty
// list after a solve that seems to have gone well. The input writers refuse a
// task whose intervals would write no step, so here the solver itself wrote
// none.
std::string NoStepsText(StepKind kind) {
  return std::string(kind == StepKind::Frequency ? "the run wrote no frequency step (" : "the run wrote no time step (") +
         StepFilePath(1, kind) + " is missing)";
}

// Loads every step 1..n through the view (the last one stays loaded) and
// lists it. A garbled step file ends the listing with its message.
int FillStepList(ResultViewList& view, StepKind kind, std::string& message) {
  ShowResultList(view, "Номер интервала");
  const char* label = kind == StepKind::Frequency ? ". Частота = " : ". Время = ";
  try {
    const int count = CountStepFiles(kind);
    if (count == 0) {
      message = std::string("MORVIS solver:  ") + NoStepsText(kind);
      return 2;
    }
    for (int step = 1; step <= count; ++step) {
      long double value = 0;
      const auto& load = kind == StepKind::Frequency ? view.LoadEgStep : view.LoadTmStep;
      // The entry whose values the vertices hold is the chosen one.
      if (load && load(step, value)) view.ItemIndex = PostprocessorParams().CurrentStep = step - 1;
      view.EigenList.push_back(std::to_string(step) + label + StepValueText(value));
    }
  } catch (const std::exception& error) {
    message = std::string("MORVIS postprocessor:  ") + error.what();
    return 2;
  }
  return 0;
}

int FillEigenFrequencyList(ResultViewList& view, TPostprocessor_params& params, std::string& message) {
  ShowResultList(view, "Собственные частоты");
  if (SplitModesFile(message) == 2) return 2;
  params.Frequencies.clear();
  try {
    const std::vector<EigenFrequencyLine> lines = ReadEigenFrequencies();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      view.EigenList.push_back(std::to_string(i + 1) + ") " + lines[i].text);
      params.Frequencies.push_back(lines[i].value);
    }
  } catch (const std::exception& error) {
    message = std::string("MORVIS solver:  Ошибка доступа к файлу \n") + error.what();
    return 2;
  }
  view.ItemIndex = -1;
  return 0;
}

}  // namespace

int ReadResultLists(const std::string& task, std::string& message) {
  ResultViewList& view = ResultView();
  TPostprocessor_params& params = PostprocessorParams();
  view.Clear();
  // What the folder holds now is the run the document's results come from:
  // every later step, mode or field read checks that it still does.
  if (const Object_2D* document = ResultDocument()) {
    const std::string failure = AdoptFolderRun(*document);
    if (!failure.empty()) {
      message = "MORVIS solver:  " + failure;
      return 2;
    }
  }
  SetAllowedResultsForTaskKind(params, params.TaskType);
  if ((params.TaskType == kTaskKindFrequency || params.TaskType == kTaskKindTime) && view.FillTargetValueList)
    view.FillTargetValueList();
  params.ResultSlot = 0;
  params.CurrentStep = -1;
  if (view.FillTargetValueList) view.FillTargetValueList();

  if (IsTaskMultiValue(task) && FillEigenFrequencyList(view, params, message) == 2) return 2;
  if (IsTaskEGMultiValue(task) && FillStepList(view, StepKind::Frequency, message) == 2) return 2;
  if (IsTaskTMMultiValue(task) && FillStepList(view, StepKind::Time, message) == 2) return 2;
  if (view.Redraw) view.Redraw(1);
  if (view.SolutionRead) view.SolutionRead();
  return 0;
}

}  // namespace morvis
