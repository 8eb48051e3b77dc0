#pragma once
// The post-processing view's list of natural frequencies or steps, without a
// window: its caption (`EigenCaption`), entries (`EigenList`), the selected
// entry and the view operations the result readers call. The windowed program
// installs its own hooks to show and redraw; the headless defaults load the
// chosen mode or step into the document, so command files and tests get the
// same values in the vertices as the windows do.
#include <functional>
#include <string>
#include <vector>

namespace morvis {

class Object_2D;

struct ResultViewList {
  std::string EigenCaption;          ///< "Собственные частоты" / "Номер интервала"
  bool Visible = false;              ///< caption and list shown
  std::vector<std::string> EigenList;
  /// The number each entry shows (a mode's circular frequency in rad/s, a
  /// step's frequency in Hz or time in s), entry by entry; EGLIST gives it
  /// as each entry's VALUE.
  std::vector<long double> EigenValues;
  int ItemIndex = -1;                ///< selected entry, -1 none
  /// Why the last choice of an entry loaded nothing (the file's name and the
  /// reason); empty when it loaded. POSTEG reports it, a click in the
  /// windows' list shows it.
  std::string StepFailure;

  /// Refills the view's result-value list from the allowed set (headless: nothing).
  std::function<void()> FillTargetValueList;
  /// Loads frequency (".eg") or time (".tm") step n into the mesh vertices and
  /// writes deform.txt; `value` gets the first number of the file. A missing
  /// file changes nothing and returns false.
  std::function<bool(int step, long double& value)> LoadEgStep;
  std::function<bool(int step, long double& value)> LoadTmStep;
  /// Redraws the post-processing view (headless: nothing).
  std::function<void(int option)> Redraw;
  /// Loads the entry at ItemIndex when it differs from the chosen step
  /// (POSTEG sets ItemIndex and calls this).
  std::function<void()> EigenListClick;
  /// A solve or SOLVE,true has read a solution and filled the list (headless:
  /// nothing; the windows bring the result forward).
  std::function<void()> SolutionRead;
  /// SolutionRead also draws the view (the windows'): the reader and SOLVE
  /// then leave out redraws of their own, which would paint a large mesh
  /// again for nothing.
  bool SolutionReadDraws = false;

  void Clear() {
    EigenList.clear();
    EigenValues.clear();
    ItemIndex = -1;
    StepFailure.clear();
  }
  void Hide() { Visible = false; }
};

/// The step choice behind EigenListClick, without redrawing: nothing (false)
/// when the list is empty or the entry at ItemIndex is the step already
/// loaded. Otherwise CurrentStep := ItemIndex, the offered results follow the
/// task kind (FillTargetValueList for kinds 3 and 4) and step n = ItemIndex + 1
/// is loaded: kind 3 the mode file "deform.<n>", 4 through LoadEgStep, 5 the
/// per-step value files of a Value_2D task and then LoadTmStep. The files are
/// read under the lock on "solvers" and only while the folder holds the run
/// the document's results came from (read_run.h).
///
/// When the step cannot be loaded (its file is missing, empty or garbled,
/// another run replaced the folder's files, the mesh changed) StepFailure
/// says so, naming the file, and no step is presented as the chosen one:
/// CurrentStep and ItemIndex become -1 and the document is no longer Solved,
/// so that neither the view nor VALUE, ELEV and SOL give the numbers of the
/// step loaded before. A step loaded afterwards makes it Solved again.
bool LoadChosenResultStep();

/// The one list model; starts with the headless hooks.
ResultViewList& ResultView();

/// Puts the headless hooks back (tests, or a window that closes).
void InstallHeadlessResultViewHooks();

/// The document the headless hooks load into: CurrentDocument, else the
/// global document; nullptr when there is none.
Object_2D* ResultDocument();

}  // namespace morvis
