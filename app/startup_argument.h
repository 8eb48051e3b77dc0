#pragma once
// The program's one command-line argument: an existing project (.sdo) is
// opened, an existing command file (.inp or .txt) is run; extensions are
// compared without regard to case, anything else is ignored. morvis and
// morvis-run share this path.
#include <string>

namespace morvis {

class Object_2D;

enum class StartupArgumentKind { kIgnored, kProject, kCommandFile };

StartupArgumentKind ClassifyStartupArgument(const std::string& argument);

/// Runs the command file as the start-up does: each line through the plain
/// executor, then the outcome reported in the console. Returns the combined
/// status 0, 1 or 2.
int RunStartupCommandFile(Object_2D* document, const std::string& file);

}  // namespace morvis
