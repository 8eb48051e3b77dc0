/*
 * Carries out window and unit requests made as command lines, passing what concerns the screen to
 * one process-wide target pointer. Registration binds each name to its handler; the handler checks
 * its parameters, calls the target if there is one, and answers with a status and, on failure, a
 * message. The pointer is tested before each use, so it may be null or change between commands.
 * UNITS stores its value in the document and the preferences before it turns to the target.
 */
#include "app/main_window_commands.h"

#include <exception>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

MainWindowCommandTarget* target = nullptr;

constexpr const char* kBadWindowName = "Неверный параметр %s";
constexpr const char* kNoListWindow = "Окно %s недоступно";
constexpr const char* kBadUnitsName = "Units name differs from M , CM or MM";

struct ListWindowName {
  const char* name;
  ListWindowKind kind;
};
constexpr ListWindowName kListWindows[] = {
    {"KP", ListWindowKind::kKeyPoints}, {"NODE", ListWindowKind::kMeshNodes},
    {"EDGE", ListWindowKind::kEdges},   {"MESHEDGE", ListWindowKind::kMeshEdges},
    {"ELEM", ListWindowKind::kElements},
};
// The position is the stage number handed to ShowStage, so MESH must stay at index 2; the loop
// bound in Cmd_SWIN has to match the length.
constexpr const char* kStages[] = {"PREPROC", "AREAS", "MESH", "POST"};

}  // namespace

void SetMainWindowCommandTarget(MainWindowCommandTarget* installed) { target = installed; }

MainWindowCommandTarget* MainWindowCommands() { return target; }

void RegisterMainWindowCommands() {
  DeclareCommand("SWIN,WINDOWNAME;UNDO");
  RegisterCommandProc("SWIN", Cmd_SWIN, {.keeps_result = true});
  DeclareCommand("FITALL;UNDO");
  // The flag is bound to the command here, not set by the handler, so it is reported without a
  // target too.
  RegisterCommandProc("FITALL", Cmd_FITALL, {.flags = kRefreshMainForm});
  DeclareCommand("REFRESH;UNDO");
  RegisterCommandProc("REFRESH", Cmd_REFRESH, {.keeps_result = true});
  DeclareCommand("UNITS,NAME=M");
  RegisterCommandProc("UNITS", Cmd_UNITS);
}

// The lookup counts from 1 and gives 0 for an unknown name: "M" becomes 3 - 1 = 2, "KM" becomes 0
// - 1 = -1.
int UnitItemOfName(const std::string& name) { return LengthUnitOfExactName(name) - 1; }

int Cmd_SWIN(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string name = parameters.Value("WINDOWNAME");
  for (const ListWindowName& list : kListWindows) {
    if (name != list.name) continue;
    if (target != nullptr && !target->ShowListWindow(list.kind)) {
      message = FormatText(kNoListWindow, {name});
      return kCommandFailed;
    }
    return kCommandDone;
  }
  for (int stage = 0; stage < 4; ++stage) {
    if (name != kStages[stage]) continue;
    if (target != nullptr) target->ShowStage(stage);
    return kCommandDone;
  }
  message = FormatText(kBadWindowName, {name});
  return kCommandFailed;
}

int Cmd_FITALL(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  if (target != nullptr) target->FitAllViews();
  return kCommandDone;
}

int Cmd_REFRESH(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  if (target != nullptr) target->RedrawViewPorts(true);
  return kCommandDone;
}

int Cmd_UNITS(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const int item = UnitItemOfName(parameters.Value("NAME"));
  // Refused before anything is written, so a bad name leaves both stored units as they were.
  if (item < 0) {
    message = kBadUnitsName;
    return kCommandFailed;
  }
  // The unit belongs to the project (the scaling around a solve reads it);
  // the program keeps it as the unit of the next new project; the controls
  // only show it.
  if (CurrentDocument != nullptr) CurrentDocument->SetLengthUnit(item + 1);
  // Stored units count from 1, control items from 0: CM is item 1 and is stored as 2.
  EditorModes().CurrentMeasure = item + 1;
  if (target != nullptr) {
    try {
      target->ShowUnits(item);
    } catch (const std::exception&) {
      // The unit labels are a display only; the unit is set.
    }
  }
  return kCommandDone;
}

}  // namespace morvis
