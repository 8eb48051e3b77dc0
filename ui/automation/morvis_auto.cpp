#include "ui/automation/morvis_auto.h"

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/global_document.h"
#include "ui/automation/automation_account.h"

namespace morvis {
namespace {

constexpr const char* kAuthoriseFirst = "Not authorised: call Auth with the automation account first";
constexpr const char* kBusy = "MORVIS is running another command; send this one when it has finished";

}  // namespace

bool TMORVIS_Auto::Auth(const std::string& name, const std::string& password) {
  if (!CheckAutomationAccount(name, password)) return false;
  authorised_ = true;
  return true;
}

void TMORVIS_Auto::RequireAuthorised() const {
  if (!authorised_) throw AutomationError(kAutomationNotAuthorised, kAuthoriseFirst);
}

void TMORVIS_Auto::RequireIdle() {
  if (CommandsInProgress() != 0) throw AutomationError(kAutomationBusy, kBusy);
}

MV_RESULT TMORVIS_Auto::RunCommand(const std::string& command, std::string& result_data, std::string& hint) {
  result_data.clear();
  hint.clear();
  if (!authorised_) {
    hint = kAuthoriseFirst;
    return cr_FAIL;
  }
  RequireIdle();
  int flags = 0;
  const int status = ExecuteCommandLine(GlobalDocument(), command, result_data, hint, flags, 0, 1);
  if (status == kCommandDone) return cr_OK;
  if (status == kCommandHint) return cr_OKHint;
  return cr_FAIL;
}

std::string TMORVIS_Auto::GetVARIABLE(const std::string& name) const {
  RequireAuthorised();
  return VariableList().GetValue(name);
}

void TMORVIS_Auto::SetVARIABLE(const std::string& name, const std::string& value) {
  RequireAuthorised();
  RequireIdle();
  VariableList().SetValue(name, value);
}

std::string TMORVIS_Auto::GetPLANEVAR(const std::string& name) const {
  RequireAuthorised();
  return GetXMLAttr(VariableList().GetValue(name), "DEFAULT");
}

void TMORVIS_Auto::SetPLANEVAR(const std::string& name, const std::string& value) {
  RequireAuthorised();
  RequireIdle();
  std::string text = VariableList().GetValue(name);
  SetXMLAttr(text, "DEFAULT", value);  // a malformed text raises before anything is stored
  VariableList().SetValue(name, text);
}

void TMORVIS_Auto::ShowAboutBox() {
  if (about_box_) about_box_();
}

}  // namespace morvis
