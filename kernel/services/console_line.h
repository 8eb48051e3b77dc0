#pragma once
// The program's log console, standard output: the command console's lines and
// the warnings are echoed there whether or not a window shows them.
#include <string>

namespace morvis {

/// One line on standard output (the program's log console).
void WriteOemLine(const std::string& text);

}  // namespace morvis
