#pragma once
// Running a command file as a whole: read (UTF-8 or Windows-1251, CR LF or
// LF), build the tree (nothing runs when a line is wrong), run it.
#include <string>

#include "kernel/command/files/composite_command.h"

namespace morvis {

class Object_2D;
class tMidConsole;

/// How deep RUN may nest command files (a file that runs itself stops here).
inline constexpr int kMaxCommandFileDepth = 16;

/// Returns the combined status (0, 1, 2) of the file's commands. Failures
/// before running: "Cannot open file %s", a line longer than a call line may
/// be (named by number), "Error JvParsing file %s in line %d"
/// (1-based; one past the last line for an unterminated block). With `report`
/// set, redraws and shows the outcome in the console ("File %s executed
/// succesfully", "... with hints", "... with errors"). `observer`, when
/// given, hears of each line of this file as it runs (RUN passes none, so a
/// file it runs is heard of through the RUN line). `out_of_memory`, when
/// given, is set when a line ran out of memory and so ended the run.
int RunCommandFile(tMidConsole& console, Object_2D* document, const std::string& file_name, std::string& message,
                   std::string& result, int report, const LineObserver* observer = nullptr,
                   bool* out_of_memory = nullptr);

/// Shows a command file's outcome in the console: "File %s executed
/// succesfully", "... with hints" (and `message` below it, when there is
/// one), "... with errors: `message`".
void ReportCommandFile(tMidConsole& console, const std::string& file_name, int status, const std::string& message);

}  // namespace morvis
