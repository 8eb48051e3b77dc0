#pragma once
// Why a file could not be written, in the words the program's messages use:
// what the system's error means for the user (no room on the disk, the
// file-size limit, a folder that is not there, no permission), then the
// system's own words in parentheses. Used by every command that writes a file
// the user named.
#include <filesystem>
#include <string>

#include "platform/file_replace.h"

namespace morvis {

/// The reason for a write of `file` that failed with the system error
/// `error` (0 when none: `system_words` alone), e.g. "достигнут предел
/// размера файла (File too large)" or "нет папки /home/u/out (No such file or
/// directory)".
std::string WriteFailureReason(const std::filesystem::path& file, int error, const std::string& system_words);

/// The same for a failed ReplaceFileContents of `file`; two files whose names
/// differ only in case are said as such.
std::string WriteFailureReason(const std::filesystem::path& file, const FileReplaceOutcome& outcome);

}  // namespace morvis
