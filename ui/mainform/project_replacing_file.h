#pragma once
// Whether a command line or a command file would start or open another
// project when run: NEWFILE or LOADFILE (as a command, not in a comment), or
// RUN of a command file that holds one (here or in a file it runs in turn).
// Read as RUN reads a file, without running anything; a file that cannot be
// read replaces nothing (RUN will say why it cannot run it). A REDO never
// repeats them: starting or opening a project empties what can be redone.
#include <string>

namespace morvis {

/// What a line or file would do to the open project: nothing, open another
/// (LOADFILE only), or start a new one (a NEWFILE anywhere, which asks as the
/// menu's New does).
enum class ProjectReplacement { kNone, kOpens, kStartsNew };

ProjectReplacement CommandFileReplacesProject(const std::string& file_name);
ProjectReplacement CommandLineReplacesProject(const std::string& line);

}  // namespace morvis
