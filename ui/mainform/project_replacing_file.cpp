#include "ui/mainform/project_replacing_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/command/files/command_file.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/files/user_file.h"

namespace morvis {
namespace {

ProjectReplacement FileReplaces(const std::string& file_name, int depth);

ProjectReplacement LineReplaces(const std::string& line, int depth) {
  std::string name;
  std::vector<std::string> pieces;
  if (!SplitCommandLine(line, name, pieces)) return ProjectReplacement::kNone;  // refused, not run
  if (name == "NEWFILE") return ProjectReplacement::kStartsNew;
  if (name == "LOADFILE") return ProjectReplacement::kOpens;
  if (name == "RUN" && !pieces.empty()) return FileReplaces(pieces.front(), depth + 1);
  return ProjectReplacement::kNone;
}

// The strongest of the file's lines: a NEWFILE anywhere asks as New does.
ProjectReplacement FileReplaces(const std::string& file_name, int depth) {
  if (depth > kMaxCommandFileDepth) return ProjectReplacement::kNone;
  const std::optional<std::string> bytes = ReadUserFile(file_name);
  if (!bytes) return ProjectReplacement::kNone;
  ProjectReplacement strongest = ProjectReplacement::kNone;
  for (const std::string& line : SplitTextLines(*bytes)) {
    strongest = std::max(strongest, LineReplaces(line, depth));
    if (strongest == ProjectReplacement::kStartsNew) break;
  }
  return strongest;
}

}  // namespace

ProjectReplacement CommandFileReplacesProject(const std::string& file_name) { return FileReplaces(file_name, 1); }

ProjectReplacement CommandLineReplacesProject(const std::string& line) { return LineReplaces(line, 0); }

}  // namespace morvis
