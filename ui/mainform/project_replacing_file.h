#pragma once
// Whether a command file would start or open another project when run: a
// line of it is NEWFILE or LOADFILE (as a command, not in a comment), here
// or in a command file it runs with RUN. Read as RUN reads it, without
// running anything; a file that cannot be read replaces nothing (RUN will
// say why it cannot run it).
#include <string>

namespace morvis {

bool CommandFileReplacesProject(const std::string& file_name);

}  // namespace morvis
