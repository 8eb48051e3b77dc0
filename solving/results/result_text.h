#pragma once
// Reading the solvers' text files: whole lines (CR LF or LF) and free-form
// numbers on a line, blanks between them, exponents written with E or with
// the Fortran letter D. Locale-free.
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

/// Every line of the file found without regard to case, line ends removed.
/// ResultFileError "Error reading file: <path>" when it is missing or
/// unreadable, and naming the last line when the file ends inside it (text
/// after the last line end: a file cut short).
std::vector<std::string> ResultFileLines(const std::filesystem::path& path);

/// The first `count` numbers of the line into `values`; false when the line
/// holds fewer, or one of them is not a number. Whatever follows is ignored.
bool SplitResultNumbers(const std::string& line, std::size_t count, std::vector<long double>& values);

/// "Error reading file: <path>, line <n>: <what>" as a ResultFileError.
[[noreturn]] void ThrowResultLineError(const std::filesystem::path& path, std::size_t line_number,
                                       const std::string& what);

}  // namespace morvis
