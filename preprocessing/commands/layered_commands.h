#pragma once
// EXT (extrude a surface) and ADDPLANE (a plane surface from the selected
// edges): commands of the pre-processor's table over the 3-D boundary model.
#include <string>

namespace morvis {

class tCommandParametersList;

int Cmd_EXT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
int Cmd_ADDPLANE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);

}  // namespace morvis
