/*
 * Copies the result list, the result-related view options and the read-run record when a snapshot
 * is taken, and writes them back into the shared objects when it is restored. The callback
 * registered here builds a separate copy for each snapshot. PutBack tests the document's Solved
 * flag, so the document must already be restored when it runs.
 */
#include "solving/results/result_snapshot.h"

#include <memory>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/snapshot_supplement.h"
#include "kernel/global/view_options.h"
#include "solving/results/read_run.h"
#include "solving/results/result_view_list.h"

namespace morvis {
namespace {

class KeptResults : public SnapshotCompanion {
 public:
  explicit KeptResults(const Object_2D& document) : solved_(document.Solved), run_(CurrentReadRun()) {
    const ResultViewList& list = ResultView();
    caption_ = list.EigenCaption;
    visible_ = list.Visible;
    entries_ = list.EigenList;
    entry_values_ = list.EigenValues;
    chosen_ = list.ItemIndex;
    step_failure_ = list.StepFailure;
    const ViewOptionsRecord& options = ViewOptions();
    result_slot_ = options.ResultSlot;
    available_ = options.AvailableResults;
    current_step_ = options.CurrentStep;
    frequencies_ = options.Frequencies;
    deform_zoom_ = options.DeformZoom;
  }

  void PutBack(Object_2D& document) const override {
    ResultViewList& list = ResultView();
    ViewOptionsRecord& options = ViewOptions();
    // Only a solution that was there at the snapshot and is now lost takes this branch. A snapshot
    // of an unsolved model has solved_ false and goes to the other one, which restores the list
    // and options as they stood.
    if (solved_ && !document.Solved) {
      // The solution did not come back with the mesh: none is shown.
      list.Clear();
      list.Hide();
      options.AvailableResults.reset();
      options.CurrentStep = -1;
      options.Frequencies.clear();
      // Without this, the run record would outlive the solution; now ReadRunFailure reports that
      // none is read.
      ForgetReadRun();
    } else {
      list.EigenCaption = caption_;
      list.Visible = visible_;
      list.EigenList = entries_;
      list.EigenValues = entry_values_;
      list.ItemIndex = chosen_;
      list.StepFailure = step_failure_;
      options.ResultSlot = result_slot_;
      options.AvailableResults = available_;
      options.CurrentStep = current_step_;
      options.Frequencies = frequencies_;
      options.DeformZoom = deform_zoom_;
      // Restores the record only, not the files: ReadRunFailure still compares document, mesh and
      // token before more is read.
      PutBackReadRun(run_);
    }
    // Runs after both branches, once list and options have their final values; the hook may be
    // unset.
    if (list.FillTargetValueList) list.FillTargetValueList();
  }

 private:
  bool solved_;
  ReadRunState run_;
  // The step list: caption, shown, entries and their numbers, the entry chosen, why the last
  // choice loaded nothing.
  std::string caption_;
  bool visible_ = false;
  std::vector<std::string> entries_;
  std::vector<long double> entry_values_;
  int chosen_ = -1;
  std::string step_failure_;
  std::uint8_t result_slot_ = 0;
  ResultSlotSet available_;
  std::int32_t current_step_ = -1;
  std::vector<double> frequencies_;
  std::int32_t deform_zoom_ = 0;
};

}  // namespace

void KeepResultsWithSnapshots() {
  SetSnapshotCompanion("results", [](const Object_2D& document) -> std::shared_ptr<const SnapshotCompanion> {
    return std::make_shared<const KeptResults>(document);
  });
}

}  // namespace morvis
