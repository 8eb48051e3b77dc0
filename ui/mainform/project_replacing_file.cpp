#include "ui/mainform/project_replacing_file.h"

#include <optional>
#include <vector>

#include "kernel/command/files/command_file.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/files/user_file.h"

namespace morvis {
namespace {

bool Replaces(const std::string& file_name, int depth) {
  if (depth > kMaxCommandFileDepth) return false;
  const std::optional<std::string> bytes = ReadUserFile(file_name);
  if (!bytes) return false;
  std::string name;
  std::vector<std::string> pieces;
  for (const std::string& line : SplitTextLines(*bytes)) {
    if (!SplitCommandLine(line, name, pieces)) continue;  // RUN refuses the file for it
    if (name == "NEWFILE" || name == "LOADFILE") return true;
    if (name == "RUN" && !pieces.empty() && Replaces(pieces.front(), depth + 1)) return true;
  }
  return false;
}

}  // namespace

bool CommandFileReplacesProject(const std::string& file_name) { return Replaces(file_name, 1); }

}  // namespace morvis
