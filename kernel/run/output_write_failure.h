#pragma once
// A console program of the package that could not write a result file says
// so by its exit code and by one line of its output (platform/
// console_exit_codes.h); morvis tells the user in its own words: that the
// results were not written, why (no room: the disk full or the file-size
// limit), and the file with the system's reason as the program gave them.
#include <string>

#include "kernel/run/console_runner.h"

namespace morvis {

/// For a run of `program` that ended because a result file could not be
/// written (the exit code and the line both say so): "Ошибка записи
/// результатов программы (<program>)", for want of room ": нет места на
/// диске или достигнут предел размера файла", then the program's line in
/// parentheses ("(DEFORM.TXT: File too large)"). Empty for any other outcome.
std::string OutputWriteFailureText(const std::string& program, const ConsoleRunOutcome& outcome);

}  // namespace morvis
