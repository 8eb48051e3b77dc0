#include "solving/results/result_view_list.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/global_document.h"
#include "kernel/document/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "solving/results/deform_file.h"
#include "solving/results/postprocessor_params.h"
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
}

}  // namespace

bool LoadChosenResultStep() {
  ResultViewList& view = ResultView();
  TPostprocessor_params& params = PostprocessorParams();
  if (view.EigenList.empty() || view.ItemIndex == params.CurrentStep) return false;
  const int previous = params.CurrentStep;
  params.CurrentStep = view.ItemIndex;
  const int step = view.ItemIndex + 1;
  Object_2D* document = ResultDocument();
  bool loaded = false;
  // Only the step's own values are offered until POSTPROC runs again for it.
  const auto offer_step_values = [&](std::uint8_t kind) {
    SetAllowedResultsForTaskKind(params, kind);
    KeepShownResultOffered(params);
  };
  try {
    long double value = 0;
    switch (params.TaskType) {
      case 3:
        offer_step_values(3);
        if (view.FillTargetValueList) view.FillTargetValueList();
        if (document != nullptr) {
          ReadModeShapeFile(SolversFolderPath() / ("deform." + std::to_string(step)), *document);
          loaded = true;
        }
        break;
      case 4:
        offer_step_values(4);
        if (view.FillTargetValueList) view.FillTargetValueList();
        loaded = view.LoadEgStep && view.LoadEgStep(step, value);
        break;
      case 5:
        offer_step_values(5);
        if (document != nullptr && IsTaskValue2D(document->TaskType)) LoadUSResults(params, step, *document);
        loaded = view.LoadTmStep && view.LoadTmStep(step, value);
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    Services().MessageBox(error.what(), "MORVIS postprocessor", MessageButtons::Ok, MessageKind::Error);
  }
  // The vertices still hold the step loaded before: the list says so, and the
  // same entry chosen again tries once more.
  if (!loaded) params.CurrentStep = view.ItemIndex = previous;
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
