/*
 * Each of the four entry points first loads the plug-in for the task type, then calls whatever
 * plug-in is current, so the load must come first. Meshers and solvers share that one current slot
 * and the same calling helper; they differ in what follows: a solver call is followed by a
 * parameter reload, a mesher call is not.
 */
#include "ui/mainform/plugin_actions.h"

#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "solving/config/solver_parameters.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

enum class PluginCall { kOptions, kConfiguration };

// True when a plug-in was there to call.
bool CallCurrentPlugin(PluginCall call) {
  Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  if (plugin == nullptr) return false;
  // Declared after the null check and alive until the function returns or the plug-in throws, so
  // it spans the whole plug-in call.
  ScopedSolversFolder in_solvers;
  if (call == PluginCall::kOptions)
    plugin->SetOptions();
  else
    plugin->SetConfiguration();
  return true;
}

void TriangulatorCall(const std::string& task_type, PluginCall call) {
  LoadTriangulatorForTask(task_type);
  // A null current plug-in is the only sign of a failed load tested here.
  if (CallCurrentPlugin(call)) return;
  Services().MessageBox(FormatText(texts::kNoTriangulator, {task_type}), texts::kTriangulatorCaption,
                        MessageButtons::Ok, MessageKind::Error);
  Services().CloseProgress();
}

}  // namespace

void TriangulatorOptions(const std::string& task_type) { TriangulatorCall(task_type, PluginCall::kOptions); }

void TriangulatorConfiguration(const std::string& task_type) {
  TriangulatorCall(task_type, PluginCall::kConfiguration);
}

void SolverOptions(const std::string& task_type) {
  LoadSolverForTask(task_type);
  if (CallCurrentPlugin(PluginCall::kOptions)) LoadSolverParameters();
}

void SolverConfiguration(const std::string& task_type) {
  LoadSolverForTask(task_type);
  if (CallCurrentPlugin(PluginCall::kConfiguration)) {
    // Runs only after the plug-in's call has returned; an exception from it skips the reload.
    LoadSolverParameters();
    return;
  }
  Services().MessageBox(FormatText(texts::kNoSolver, {task_type}), texts::kSolverCaption, MessageButtons::Ok,
                        MessageKind::Error);
}

}  // namespace morvis
