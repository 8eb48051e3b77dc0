#pragma once
// The version information of the program's own file. Windows kept it in a
// resource of the executable; here the build stamps it in.
#include <string>

namespace morvis {

class VersionReader {
 public:
  /// "FileVersion": four dot-separated numbers ("8.1.20.0").
  static std::string FileVersion();
};

}  // namespace morvis
