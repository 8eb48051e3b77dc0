/*
 * Hands out the version constant of program_version.h as a string.
 */
#include "ui/shell/version_reader.h"

#include "ui/shell/program_version.h"

namespace morvis {

std::string VersionReader::FileVersion() { return MORVIS_FILE_VERSION; }

}  // namespace morvis
