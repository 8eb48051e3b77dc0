#include "solving/results/result_view_list.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "solving/results/deform_file.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/read_run.h"
#include "solving/results/step_files.h"
#include "solving/results/us_result_file.h"

namespace morvis {
namespace {

bool HeadlessLoadStep(int step, StepKind kind, long double& value) {
  Object_2D* document = ResultDocument();
  return document != nullptr && LoadStepFile(step, kind, *document, value);
}

void HeadlessEigenListClick() {
  if (!LoadChosenResultStep()) return;
  ResultViewList& view = ResultView();
  if (view.Redraw) view.Redraw(1);
}

// Slots 2 and up of the offered set, from the per-step value files.
void LoadUSResults(const TPostprocessor_params& params, int step, Object_2D& document) {
  for (int slot = 2; slot < kResultCount; ++slot)
    if (params.AvailableResults[static_cast<std::size_t>(slot)]) LoadUSResult(slot, step, document);
}

void SetHeadlessHooks(ResultViewList& view) {
  view.FillTargetValueList = [] {};
  view.LoadEgStep = [](int step, long double& value) { return HeadlessLoadStep(step, StepKind::Frequency, value); };
  view.LoadTmStep = [](int step, long double& value) { return HeadlessLoadStep(step, StepKind::Time, value); };
  view.Redraw = [](int) { Services().RefreshViews(kRefreshPostprocessing); };
  view.EigenListClick = HeadlessEigenListClick;
  view.SolutionRead = [] {};
  view.SolutionReadDraws = false;
}

// "формы 2", "частоты 2", "шага 2": what the list's entries are, for messages.
std::string EntryName(std::uint8_t task_kind, int step) {
  const char* noun = task_kind == kTaskKindModal ? "формы" : task_kind == kTaskKindFrequency ? "частоты" : "шага";
  return std::string(noun) + " " + std::to_string(step);
}

// Loads entry `step` of the list into the document under the folder's lock;
// empty, or why nothing was loaded.
std::string LoadEntry(ResultViewList& view, TPostprocessor_params& params, Object_2D& document, int step) {
  const ReadRunAccess access(document, "POSTEG");
  if (!access.granted()) return access.failure();
  // Only the step's own values are offered until POSTPROC runs again for it.
  const auto offer_step_values = [&](std::uint8_t kind) {
    SetAllowedResultsForTaskKind(params, kind);
    KeepShownResultOffered(params);
  };
  long double value = 0;
  switch (params.TaskType) {
    case kTaskKindModal:
      offer_step_values(kTaskKindModal);
      if (view.FillTargetValueList) view.FillTargetValueList();
      ReadModeShapeFile(SolversFolderPath() / ("deform." + std::to_string(step)), document);
      return {};
    case kTaskKindFrequency:
      offer_step_values(kTaskKindFrequency);
      if (view.FillTargetValueList) view.FillTargetValueList();
      if (view.LoadEgStep && view.LoadEgStep(step, value)) return {};
      return "нет файла " + StepFilePath(step, StepKind::Frequency);
    case kTaskKindTime:
      offer_step_values(kTaskKindTime);
      if (IsTaskValue2D(document.TaskType)) LoadUSResults(params, step, document);
      if (view.LoadTmStep && view.LoadTmStep(step, value)) return {};
      return "нет файла " + StepFilePath(step, StepKind::Time);
    default:
      return FormatText("задача вида %d не даёт шагов", {static_cast<int>(params.TaskType)});
  }
}

}  // namespace

bool LoadChosenResultStep() {
  ResultViewList& view = ResultView();
  TPostprocessor_params& params = PostprocessorParams();
  if (view.EigenList.empty() || view.ItemIndex == params.CurrentStep) return false;
  view.StepFailure.clear();
  params.CurrentStep = view.ItemIndex;
  const int step = view.ItemIndex + 1;
  Object_2D* document = ResultDocument();
  std::string failure = document == nullptr ? std::string("нет открытого документа") : std::string();
  if (document != nullptr) {
    try {
      failure = LoadEntry(view, params, *document, step);
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (failure.empty()) {
    document->Solved = true;  // the mesh the run was read into holds one of its steps
    return true;
  }
  // The vertices may still hold the entry loaded before: no entry is the
  // chosen one now, and neither the view nor VALUE takes them for this one.
  view.StepFailure = FormatText("Результаты %s не загружены: %s", {EntryName(params.TaskType, step), failure});
  params.CurrentStep = view.ItemIndex = -1;
  if (document != nullptr) document->Solved = false;
  return true;
}

ResultViewList& ResultView() {
  static ResultViewList view = [] {
    ResultViewList made;
    SetHeadlessHooks(made);
    return made;
  }();
  return view;
}

void InstallHeadlessResultViewHooks() { SetHeadlessHooks(ResultView()); }

Object_2D* ResultDocument() { return CurrentDocument != nullptr ? CurrentDocument : GlobalDocument(); }

}  // namespace morvis
