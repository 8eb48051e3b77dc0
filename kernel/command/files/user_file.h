#pragma once
// Files that commands name (command files, XMLLOAD): found without regard to
// case, since command lines reach handlers upper-cased; only regular files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// The bytes of the file; nothing when it is missing, ambiguous, a folder or
/// unreadable. Never throws for a bad name.
std::optional<std::string> ReadUserFile(std::string_view name);

/// Lines of a text file's bytes: UTF-8 (a BOM is dropped) or Windows-1251,
/// lines ended by CR LF, LF or CR.
std::vector<std::string> SplitTextLines(std::string_view bytes);

}  // namespace morvis
