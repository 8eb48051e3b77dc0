#pragma once
// Whether a command line or a command file would start or open another
// project when run: NEWFILE or LOADFILE (as a command, not in a comment), or
// RUN of a command file that holds one (here or in a file it runs in turn).
// Read as RUN reads a file, without running anything; a file that cannot be
// read replaces nothing (RUN will say why it cannot run it). A REDO never
// repeats them: starting or opening a project empties what can be redone.
//
// RUN's file is the FILENAME the executor would bind, by position or by
// name, with "$" references resolved as they stand. Inside a command file a
// reference may name a variable that an earlier line of the file sets, so
// which file it runs is known only when it runs.
#include <string>

namespace morvis {

/// What a line or file would do to the open project, weakest first: nothing,
/// open another (LOADFILE), perhaps replace it (a RUN inside a file whose
/// file is named by a variable), or start a new one (a NEWFILE anywhere,
/// which asks as the menu's New does).
enum class ProjectReplacement { kNone, kOpens, kMayReplace, kStartsNew };

ProjectReplacement CommandFileReplacesProject(const std::string& file_name);
/// A line run now (typed): its "$" references are the variables' values now.
ProjectReplacement CommandLineReplacesProject(const std::string& line);

}  // namespace morvis
