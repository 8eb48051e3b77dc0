/*
 * Sorts a start-up argument by whether it names an existing regular file and by its extension, and
 * runs a command file on a console that lives only for that call.
 */
#include "app/startup_argument.h"

#include <filesystem>

#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/command_file.h"
#include "platform/case_path.h"
#include "platform/text_case.h"

namespace morvis {

StartupArgumentKind ClassifyStartupArgument(const std::string& argument) {
  if (argument.empty()) return StartupArgumentKind::kIgnored;
  try {
    const auto found = FindPathNoCase(std::filesystem::path(argument));
    // Checked before the extension, so a folder named run.inp is ignored just as a missing file
    // is.
    if (!found || !std::filesystem::is_regular_file(*found)) return StartupArgumentKind::kIgnored;
  } catch (const std::exception&) {
    return StartupArgumentKind::kIgnored;  // two case-variants: which one is meant cannot be told
  }
  // Lower-casing makes CASE.INP compare equal to ".inp".
  const std::string extension = AsciiLower(std::filesystem::path(argument).extension().string());
  if (extension == ".sdo") return StartupArgumentKind::kProject;
  if (extension == ".inp" || extension == ".txt") return StartupArgumentKind::kCommandFile;
  return StartupArgumentKind::kIgnored;
}

int RunStartupCommandFile(Object_2D* document, const std::string& file) {
  tMidConsole console;
  std::string message, result;
  return RunCommandFile(console, document, file, message, result, 1);
}

}  // namespace morvis
