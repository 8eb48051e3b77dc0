#include "ui/automation/morvis_auto.h"

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/variable_definition.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/global_document.h"
#include "platform/text_case.h"
#include "ui/automation/automation_account.h"

namespace morvis {
namespace {

constexpr const char* kAuthoriseFirst = "Not authorised: call Auth with the automation account first";

// HELP lists every command and takes no value. Asked for one command
// ("HELP,KP") from outside, where no console shows the way to SYNTAX, it
// gives what SYNTAX gives for that command, as the console shows it: the
// line is run as SYNTAX with the same value (and the same "$R=" prefix and
// comment). Any other line is returned as it is.
std::string OneCommandHelpAsSyntax(const std::string& line) {
  const std::string_view text = std::string_view(line).substr(0, line.find(';'));
  size_t name_start = 0;
  if (const std::string trimmed = Trim(text); !trimmed.empty() && trimmed[0] == '$') {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    name_start = equals + 1;
  }
  const size_t comma = text.find(',', name_start);
  if (comma == std::string_view::npos || AsciiUpper(Trim(text.substr(name_start, comma - name_start))) != "HELP")
    return line;
  const std::string value = Trim(text.substr(comma + 1));
  if (value.empty() || value.find(',') != std::string::npos) return line;
  return line.substr(0, name_start) + "SYNTAX," + line.substr(comma + 1);
}

// What DEF refuses is refused here with DEF's message, and nothing is stored.
void Require(const std::string& refusal) {
  if (!refusal.empty()) throw AutomationError(kAutomationFailed, refusal);
}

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
  if (CommandsInProgress() != 0) throw AutomationError(kAutomationBusy, kAutomationBusyText);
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
  const int status =
      ExecuteCommandLine(GlobalDocument(), OneCommandHelpAsSyntax(command), result_data, hint, flags, 0, 1);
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
  Require(VariableTextRefusal(name, value));
  VariableList().SetValue(name, value);
}

std::string TMORVIS_Auto::GetPLANEVAR(const std::string& name) const {
  RequireAuthorised();
  return GetXMLAttr(VariableList().GetValue(name), "DEFAULT");
}

void TMORVIS_Auto::SetPLANEVAR(const std::string& name, const std::string& value) {
  RequireAuthorised();
  RequireIdle();
  Require(VariableDefinitionRefusal(name, value));
  SetVariableDefault(name, value);  // as DEF: other attributes and children kept
}

void TMORVIS_Auto::ShowAboutBox() {
  if (about_box_) about_box_();
}

}  // namespace morvis
