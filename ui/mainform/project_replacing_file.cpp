#include "ui/mainform/project_replacing_file.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/command/execution/command_line_parser.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/files/user_file.h"
#include "kernel/command/registry/command_parameters.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

ProjectReplacement FileReplaces(const std::string& file_name, int depth);

// The file a RUN line runs, bound and resolved as the executor binds it;
// nothing when the executor would refuse the line.
std::optional<std::string> RunFileName(const std::string& line) {
  tCommandParametersList parameters;
  std::string name, message, variable;
  int undo_flag = 0;
  try {
    if (!ParseCommandLine(line, name, parameters, message, variable, undo_flag) || name != "RUN" ||
        !ResolveVariableReferences(parameters))
      return std::nullopt;
    return parameters.Value("FILENAME");
  } catch (const std::exception&) {
    return std::nullopt;  // an undeclared parameter name: refused too
  }
}

// A piece whose value ("$X", or "NAME=$X") is a variable's.
bool RefersToAVariable(std::string_view piece) {
  if (const size_t equals = piece.find('='); equals != std::string_view::npos) piece.remove_prefix(equals + 1);
  return Trim(piece).starts_with('$');
}

ProjectReplacement LineReplaces(const std::string& line, int depth, bool in_file) {
  std::string name;
  std::vector<std::string> pieces;
  if (!SplitCommandLine(line, name, pieces)) return ProjectReplacement::kNone;  // refused, not run
  if (name == "NEWFILE") return ProjectReplacement::kStartsNew;
  if (name == "LOADFILE") return ProjectReplacement::kOpens;
  if (name != "RUN") return ProjectReplacement::kNone;
  if (in_file && std::any_of(pieces.begin(), pieces.end(), RefersToAVariable)) return ProjectReplacement::kMayReplace;
  const std::optional<std::string> file = RunFileName(line);
  return file ? FileReplaces(*file, depth + 1) : ProjectReplacement::kNone;
}

// The strongest of the file's lines: a NEWFILE anywhere asks as New does.
ProjectReplacement FileReplaces(const std::string& file_name, int depth) {
  if (depth > kMaxCommandFileDepth) return ProjectReplacement::kNone;
  const std::optional<std::string> bytes = ReadUserFile(file_name);
  if (!bytes) return ProjectReplacement::kNone;
  ProjectReplacement strongest = ProjectReplacement::kNone;
  for (const std::string& line : SplitTextLines(*bytes)) {
    strongest = std::max(strongest, LineReplaces(line, depth, true));
    if (strongest == ProjectReplacement::kStartsNew) break;
  }
  return strongest;
}

}  // namespace

ProjectReplacement CommandFileReplacesProject(const std::string& file_name) { return FileReplaces(file_name, 1); }

ProjectReplacement CommandLineReplacesProject(const std::string& line) { return LineReplaces(line, 0, false); }

}  // namespace morvis
