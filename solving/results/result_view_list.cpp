#include "solving/results/result_view_list.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/global_document.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "solving/results/deform_file.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {

bool HeadlessLoadStep(int step, StepKind kind, long double& value) {
  Object_2D* document = ResultDocument();
  return document != nullptr && LoadStepFile(step, kind, *document, value);
}

// The chosen entry of the list: mode n (modal), step n (frequency, time).
void HeadlessEigenListClick() {
  ResultViewList& view = ResultView();
  TPostprocessor_params& params = PostprocessorParams();
  if (view.EigenList.empty() || view.ItemIndex == params.CurrentStep) return;
  params.CurrentStep = view.ItemIndex;
  const int step = view.ItemIndex + 1;
  Object_2D* document = ResultDocument();
  try {
    long double value = 0;
    switch (params.TaskType) {
      case 3:
        SetAllowedResultsForTaskKind(params, 3);
        if (view.FillTargetValueList) view.FillTargetValueList();
        if (document != nullptr)
          ReadModeShapeFile(SolversFolderPath() / ("deform." + std::to_string(step)), *document);
        break;
      case 4:
        SetAllowedResultsForTaskKind(params, 4);
        if (view.FillTargetValueList) view.FillTargetValueList();
        if (view.LoadEgStep) view.LoadEgStep(step, value);
        break;
      case 5:
        SetAllowedResultsForTaskKind(params, 5);
        if (view.LoadTmStep) view.LoadTmStep(step, value);
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    Services().MessageBox(error.what(), "MORVIS postprocessor", MessageButtons::Ok, MessageKind::Error);
  }
  if (view.Redraw) view.Redraw(1);
}

void SetHeadlessHooks(ResultViewList& view) {
  view.FillTargetValueList = [] {};
  view.LoadEgStep = [](int step, long double& value) { return HeadlessLoadStep(step, StepKind::Frequency, value); };
  view.LoadTmStep = [](int step, long double& value) { return HeadlessLoadStep(step, StepKind::Time, value); };
  view.Redraw = [](int) { Services().RefreshViews(kRefreshPostprocessing); };
  view.EigenListClick = HeadlessEigenListClick;
}

}  // namespace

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
