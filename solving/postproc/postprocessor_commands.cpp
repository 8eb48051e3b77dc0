#include "solving/postproc/postprocessor_commands.h"

#include <optional>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/global/result_names.h"
#include "kernel/services/user_services.h"
#include "platform/number_text.h"
#include "solving/postproc/postprocessor_masks.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/result_view_list.h"

namespace morvis {
namespace {

// A root "<XML DEFAULT="DATA" TYPE=... COUNT=...>" with one child per entry.
// The entries as children; with `values`, each entry's number as its VALUE
// (15 significant digits), which EVAL and the conditions read as a number
// where the entry's text ("1) 0.16057951476923E+06") is none.
std::string PostListXml(const char* type, const char* child, const std::vector<std::string>& entries,
                        const std::vector<long double>* values = nullptr) {
  mXML xml;
  xml.SetText("<XML></XML>");
  mXMLNode& root = xml.Root();
  root.SetAttribute("DEFAULT", "DATA");
  root.SetAttribute("TYPE", type);
  root.SetAttribute("COUNT", std::to_string(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    mXMLNode* node = root.AddChild(child);
    node->SetAttribute("DEFAULT", entries[i]);
    if (values != nullptr && i < values->size()) node->SetAttribute("VALUE", FloatToStr((*values)[i], 15));
  }
  return xml.GetText();
}

}  // namespace

void RegisterPostprocessorCommands() {
  DeclareCommand("POSTVALNAME,NAME=U;UNDO;Rem Выбор распределения по имени");
  RegisterCommandProc("POSTVALNAME", &Cmd_POSTVALNAME);
  DeclareCommand("POSTEG,VALUE=1;UNDO");
  RegisterCommandProc("POSTEG", &Cmd_POSTEG, {.flags = kRefreshPostprocessing});
  DeclareCommand("POSTMASK,NODAL=123,ELEMENTAL=123;UNDO");
  RegisterCommandProc("POSTMASK", &Cmd_POSTMASK);
  DeclareCommand("POSTPROC");
  RegisterCommandProc("POSTPROC", &Cmd_POSTPROC,
                      {.flags = kRefreshPostprocessing, .no_document = "Нет открытого документа"});
  DeclareCommand("EGLIST;UNDO;REM Возвращает список собственых значений / временных интервалов");
  RegisterCommandProc("EGLIST", &Cmd_EGLIST);
  DeclareCommand("VALLIST;UNDO;REM Возвращает список величин");
  RegisterCommandProc("VALLIST", &Cmd_VALLIST);
}

int Cmd_POSTVALNAME(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int,
                    std::string& result) {
  const int slot = FindResultName(parameters.Value("NAME"));
  if (slot < 0) {
    message = BadParameterValue(parameters, "NAME", "a result name").what();
    return kCommandFailed;
  }
  // The view shows the value even when the solution lacks it; the view's own
  // list is what offers only the allowed ones.
  PostprocessorParams().ResultSlot = static_cast<std::uint8_t>(slot);
  ResultViewList& view = ResultView();
  if (view.FillTargetValueList) view.FillTargetValueList();
  if (view.Redraw) view.Redraw(0);
  flags = kRefreshPostprocessing;
  SetXMLAttr(result, "DEFAULT", std::to_string(slot));
  return kCommandDone;
}

int Cmd_POSTEG(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::optional<long long> value = ParseInteger(parameters.Value("VALUE"));
  if (!value) return kCommandFailed;
  ResultViewList& view = ResultView();
  // An entry the list lacks would choose "no entry" and load nothing while
  // reporting success; say so instead.
  if (*value < 0 || *value >= static_cast<long long>(view.EigenList.size())) {
    const std::string takes = view.EigenList.empty() ? "an entry of the step list, which is empty"
                                                     : "0.." + std::to_string(view.EigenList.size() - 1);
    message = BadParameterValue(parameters, "VALUE", takes).what();
    return kCommandFailed;
  }
  view.ItemIndex = static_cast<int>(*value);
  view.StepFailure.clear();
  if (view.EigenListClick) view.EigenListClick();
  // A step that could not be loaded is no chosen step: VALUE and ELEV must
  // not go on with the one loaded before.
  if (!view.StepFailure.empty()) {
    message = view.StepFailure;
    return kCommandFailed;
  }
  return kCommandDone;
}

// Every character of NODAL and ELEMENTAL reads (those that are no option are
// skipped), so what fails is a mask file: the message names it.
int Cmd_POSTMASK(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  std::string failed_file;
  try {
    const PostprocessorMaskChoice choice =
        MaskChoiceFromDigits(parameters.Value("NODAL"), parameters.Value("ELEMENTAL"));
    if (WritePostprocessorMasks(choice, failed_file)) return kCommandDone;
  } catch (const std::exception&) {
  }
  message = kBadParameterMessage;
  if (!failed_file.empty()) message += " (Ошибка доступа к файлу " + failed_file + ")";
  return kCommandFailed;
}

int Cmd_EGLIST(tCommandParametersList&, int&, std::string&, std::string&, int, std::string& result) {
  const ResultViewList& view = ResultView();
  result = PostListXml("EGLIST", "EG", view.EigenList, &view.EigenValues);
  return kCommandDone;
}

int Cmd_VALLIST(tCommandParametersList&, int&, std::string&, std::string&, int, std::string& result) {
  const ResultSlotSet& allowed = PostprocessorParams().AvailableResults;
  std::vector<std::string> names;
  for (int slot = 0; slot < kResultCount; ++slot)
    if (allowed.test(static_cast<size_t>(slot))) names.emplace_back(kResultNames[static_cast<size_t>(slot)]);
  result = PostListXml("VALLIST", "VALUE", names);
  return kCommandDone;
}

}  // namespace morvis
