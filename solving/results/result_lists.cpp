#include "solving/results/result_lists.h"

#include <algorithm>
#include <exception>

#include "kernel/document/project/object_2d.h"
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

// Lists every step 1..n by its frequency or time, the first line of its file,
// and loads the last one whole through the view: it stays loaded and is the
// list's chosen entry. The other steps are read whole when they are chosen,
// where a damaged node line is found and named (as POSTEG says). A step whose
// first line is damaged, or a last step that cannot be loaded, ends with its
// message: then no entry is chosen.
int FillStepList(ResultViewList& view, StepKind kind, std::string& message) {
  ShowResultList(view, "Номер интервала");
  const char* label = kind == StepKind::Frequency ? ". Частота = " : ". Время = ";
  try {
    const std::vector<std::filesystem::path> steps = ListStepFiles(kind);
    if (steps.empty()) {
      message = std::string("MORVIS solver:  ") + NoStepsText(kind);
      return 2;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const long double value = ReadStepValue(steps[i], kind);
      view.EigenList.push_back(std::to_string(i + 1) + label + StepValueText(value));
      view.EigenValues.push_back(value);
    }
    const int last = static_cast<int>(steps.size());
    long double value = 0;
    const auto& load = kind == StepKind::Frequency ? view.LoadEgStep : view.LoadTmStep;
    if (load && load(last, value)) view.ItemIndex = PostprocessorParams().CurrentStep = last - 1;
  } catch (const std::exception& error) {
    message = std::string("MORVIS postprocessor:  ") + error.what();
    return 2;
  }
  return 0;
}

int FillEigenFrequencyList(ResultViewList& view, TPostprocessor_params& params, const Object_2D& document,
                           std::string& message) {
  ShowResultList(view, "Собственные частоты");
  int modes = 0;
  const auto node_count = static_cast<std::size_t>(std::max(document.MeshVertices.Count() - 1, 0));
  if (SplitModesFile(node_count, modes, message) == 2) return 2;
  params.Frequencies.clear();
  try {
    const std::vector<EigenFrequencyLine> lines = ReadEigenFrequencies(static_cast<std::size_t>(modes));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      view.EigenList.push_back(std::to_string(i + 1) + ") " + lines[i].text);
      view.EigenValues.push_back(lines[i].value);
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

int ReadResultLists(const std::string& task, std::string& message, const std::string& inputs, bool made_here) {
  ResultViewList& view = ResultView();
  TPostprocessor_params& params = PostprocessorParams();
  view.Clear();
  const Object_2D* document = ResultDocument();
  if (document == nullptr) {
    message = "MORVIS solver:  нет открытого документа";
    return 2;
  }
  // Whatever run was read before, the folder's results are read anew.
  ForgetReadRun();
  if (const std::string foreign = ForeignFolderRun(*document); !foreign.empty()) {
    message = "MORVIS solver:  " + foreign;
    return 2;
  }
  SetAllowedResultsForTaskKind(params, params.TaskType);
  if ((params.TaskType == kTaskKindFrequency || params.TaskType == kTaskKindTime) && view.FillTargetValueList)
    view.FillTargetValueList();
  params.ResultSlot = 0;
  params.CurrentStep = -1;
  if (view.FillTargetValueList) view.FillTargetValueList();

  if (IsTaskMultiValue(task) && FillEigenFrequencyList(view, params, *document, message) == 2) return 2;
  if (IsTaskEGMultiValue(task) && FillStepList(view, StepKind::Frequency, message) == 2) return 2;
  if (IsTaskTMMultiValue(task) && FillStepList(view, StepKind::Time, message) == 2) return 2;
  // What the folder holds is now the run the document's results come from:
  // every later step, mode or field read checks that it still does. Files
  // that could not be read become no run anyone reads.
  if (const std::string failure = AdoptFolderRun(*document, inputs, made_here); !failure.empty()) {
    message = "MORVIS solver:  " + failure;
    return 2;
  }
  // The windows bring the solution forward and draw it there, once: a large
  // mesh takes its time to paint.
  if (!view.SolutionReadDraws && view.Redraw) view.Redraw(1);
  if (view.SolutionRead) view.SolutionRead();
  return 0;
}

}  // namespace morvis
