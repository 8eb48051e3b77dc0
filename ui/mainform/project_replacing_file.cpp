#include "ui/mainform/project_replacing_file.h"

#include <optional>
#include <vector>

#include "kernel/command/files/command_file.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/files/user_file.h"

namespace morvis {
namespace {

bool FileReplaces(const std::string& file_name, int depth);

bool LineReplaces(const std::string& line, int depth) {
  std::string name;
  std::vector<std::string> pieces;
  if (!SplitCommandLine(line, name, pieces)) return false;  // refused, not run
  if (name == "NEWFILE" || name == "LOADFILE") return true;
  return name == "RUN" && !pieces.empty() && FileReplaces(pieces.front(), depth + 1);
}

bool FileReplaces(const std::string& file_name, int depth) {
  if (depth > kMaxCommandFileDepth) return false;
  const std::optional<std::string> bytes = ReadUserFile(file_name);
  if (!bytes) return false;
  for (const std::string& line : SplitTextLines(*bytes))
    if (LineReplaces(line, depth)) return true;
  return false;
}

}  // namespace

bool CommandFileReplacesProject(const std::string& file_name) { return FileReplaces(file_name, 1); }

bool CommandLineReplacesProject(const std::string& line) { return LineReplaces(line, 0); }

}  // namespace morvis
