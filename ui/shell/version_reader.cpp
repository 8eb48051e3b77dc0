#include "ui/shell/version_reader.h"

namespace morvis {

std::string VersionReader::FileVersion() { return MORVIS_FILE_VERSION; }

}  // namespace morvis
