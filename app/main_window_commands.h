#pragma once
// The main window's commands, without the main window:
//   SWIN,WINDOWNAME;UNDO   a list window (KP NODE EDGE MESHEDGE ELEM) or a
//                          working stage (PREPROC AREAS MESH POST)
//   FITALL;UNDO            fits the four view windows (refresh flag 16)
//   REFRESH;UNDO           redraws the view windows, fitted
//   UNITS,NAME=M           length unit of the model: M, CM or MM
//
// They are registered with every other command at start-up, before any
// window exists, so command files run the same with and without windows.
// What they do on screen goes to the target the main window installs; with
// none installed (no windows) SWIN, FITALL and REFRESH only check their
// parameters. UNITS always sets the current document's unit, which the
// scaling around a solve reads (kernel/document/project/model_units.h), and the
// program's unit (CurrentMeasure), which new projects take.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// The list windows SWIN opens.
enum class ListWindowKind { kKeyPoints, kMeshNodes, kEdges, kMeshEdges, kElements };

/// What the main window does for its commands.
class MainWindowCommandTarget {
 public:
  virtual ~MainWindowCommandTarget() = default;
  /// Opens the list window modally; false when this build has no such window.
  virtual bool ShowListWindow(ListWindowKind kind) = 0;
  /// Stage 0 geometry, 1 areas, 2 mesh, 3 results: that view restored, the
  /// others minimised, the stage's tool page shown.
  virtual void ShowStage(int stage) = 0;
  /// Fits the geometry, mesh, result and areas views, in that order.
  virtual void FitAllViews() = 0;
  /// Repaints the main window and every view window, fitted or not.
  virtual void RedrawViewPorts(bool fit) = 0;
  /// Shows unit item `index` (0 mm, 1 cm, 2 m) in the unit controls.
  virtual void ShowUnits(int index) = 0;
};

/// Installs the target (not owned); nullptr when the main window goes.
void SetMainWindowCommandTarget(MainWindowCommandTarget* target);
MainWindowCommandTarget* MainWindowCommands();

/// Declares and binds SWIN, FITALL, REFRESH and UNITS.
void RegisterMainWindowCommands();

/// The unit item of a UNITS name ("MM" 0, "CM" 1, "M" 2); -1 for any other.
int UnitItemOfName(const std::string& name);

int Cmd_SWIN(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_FITALL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_REFRESH(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_UNITS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);

}  // namespace morvis
