/*
 * Returns the MORVIS_FILE_VERSION macro as a string, fixed at compile time; nothing is read at run
 * time.
 */
#include "ui/resources/version_reader.h"

#include "ui/resources/program_version.h"

namespace morvis {

std::string VersionReader::FileVersion() { return MORVIS_FILE_VERSION; }

}  // namespace morvis
