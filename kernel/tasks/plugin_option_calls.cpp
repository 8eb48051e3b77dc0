/*
 * Turns the option calls of a plug-in into command replies: a status code, a message and, for
 * GetPluginOptions, a result text. OptionAssignment builds the text that SetPluginOption passes
 * on. Each call holds a ScopedSolversFolder for its whole length, since the plug-in runs with
 * "solvers" as the current folder.
 */
#include "kernel/tasks/plugin_option_calls.h"

#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kOptionsNotSupported = "Библиотека не поддердивает программируемые параметры";

// The refusal of an options call, with the plug-in's reason when it gave one
// (its options could not be read), in the form SetOpts refusals take.
std::string OptionsFailure(const std::string& reason) {
  return reason.empty() ? kOptionsNotSupported : std::string(kOptionsNotSupported) + ":\r\n" + reason;
}

}  // namespace

std::string OptionAssignment(tCommandParametersList& parameters) {
  const std::string value = parameters.Value("VALUE");
  // NAME "STEP" with VALUE "5" gives "STEP=5"; with "#" or nothing it gives "STEP", without the
  // "=".
  const bool given = !value.empty() && value != "#";  // "#": the parameter was not given
  return parameters.Value("NAME") + (given ? "=" + value : "");
}

int SetPluginOption(Morvis_Solver_DLL& plugin, const std::string& option, std::string& message,
                    const std::string& refusal) {
  ScopedSolversFolder in_solvers;
  std::string reply;
  if (!plugin.SetOpts(option, reply)) {
    // The reply follows even when it is empty, so the message may end right after the colon and
    // line break.
    message = (refusal.empty() ? std::string(kOptionsNotSupported) : refusal) + ":\r\n" + reply;
    return kCommandFailed;
  }
  message = reply;
  // A reply on success is only a hint to show; silence means plainly done.
  return reply.empty() ? kCommandDone : kCommandHint;
}

int GetPluginOptions(Morvis_Solver_DLL& plugin, std::string& message, std::string& result) {
  ScopedSolversFolder in_solvers;
  std::string options, failure;
  // An empty failure text covers a plug-in without this export, and then the plain "not supported"
  // wording is used. On failure `result` is left untouched.
  if (!plugin.GetOpts(options, &failure)) {
    message = OptionsFailure(failure);
    return kCommandFailed;
  }
  message = "Значения возвращены успешно";
  result = options;
  return kCommandHint;
}

int ListPluginOptions(Morvis_Solver_DLL& plugin, std::string& message) {
  ScopedSolversFolder in_solvers;
  std::string listing, failure;
  if (!plugin.GetOptionString(listing, &failure)) {
    message = OptionsFailure(failure);
    return kCommandFailed;
  }
  // No separator is added, because by the plug-in interface the listing starts with its own line
  // break.
  message = "Возможные значения параметров:" + listing;
  return kCommandHint;
}

std::string PluginCallFailure(std::string_view source, const std::exception& e) {
  return std::string(source) + " error !" + FormatText("Class %s\r\n%s", {ExceptionClassName(e), e.what()});
}

}  // namespace morvis
