#pragma once
// The option calls that SETSOLVOPT/GETSOLVOPT/LISTSOLVOPT make on the task's
// solver plug-in and SETMESHOPT/GETMESHOPT/LISTMESHOPT on its mesher
// plug-in: the same three exports, the same replies. Each runs with "solvers"
// as the current folder.
#include <exception>
#include <string>
#include <string_view>

namespace morvis {

class Morvis_Solver_DLL;
class tCommandParametersList;

/// The option text of a SET...OPT command: NAME=VALUE, or NAME alone when
/// VALUE is empty or "#" (not given).
std::string OptionAssignment(tCommandParametersList& parameters);

/// SetOpts: the plug-in's reply as the message (status 1 when it says
/// something, else 0), or status 2 with the reply after `refusal` and ":"
/// and a line end; an empty `refusal` is "not supported".
int SetPluginOption(Morvis_Solver_DLL& plugin, const std::string& option, std::string& message,
                    const std::string& refusal = {});
/// GetOpts: the "name=value" lines as the result, status 1.
int GetPluginOptions(Morvis_Solver_DLL& plugin, std::string& message, std::string& result);
/// GetOptionString: the listing in the message, status 1.
int ListPluginOptions(Morvis_Solver_DLL& plugin, std::string& message);

/// "<source> error !Class <class>\r\n<text>" for an exception of a call.
std::string PluginCallFailure(std::string_view source, const std::exception& e);

}  // namespace morvis
