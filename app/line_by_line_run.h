#pragma once
// How morvis-run runs a command file: each line's echo before it runs, its
// hint (what PRNVAR prints) or its failure right after it, named by its line
// number and text, then the file's outcome with every failure named again.
// Nothing a line printed is lost to a later failure, and the output follows
// the order the lines ran. A loop's line that fails turn after turn is
// shown the first few times, then counted: one line tells how many more
// times it failed, the same way or otherwise, and the outcome names each
// failure once with its number, the counted ones too, up to the bound of
// what it keeps (kernel/command/files/repeated_failures.h, combined_message.h).
#include <string>

namespace morvis {

class Object_2D;

/// Returns the combined status 0, 1 or 2; a stop asked for while the file
/// ran makes it 2 and is said, also when it came during the last command.
int RunCommandFileLineByLine(Object_2D* document, const std::string& file);

}  // namespace morvis
