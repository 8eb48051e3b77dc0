/*
 * Makes the 3DS import available as the command IMPORT. The handler looks up the file, runs the
 * import on the current document and reports success as a geometry refresh. A missing file, a
 * refused model and an exception all leave their reason in the last warning, from which the
 * failure message is taken at one place.
 */
#include "preprocessing/import/import_commands.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "kernel/services/user_services.h"
#include "platform/case_path.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/import/import_3ds.h"

namespace morvis {

void RegisterImportCommands() {
  DeclareCommand("IMPORT,FILENAME;REM Импортирует указанный файл");
  RegisterCommandProc("IMPORT", &Cmd_IMPORT, {.no_document = kNoOpenDocument});
}

int Cmd_IMPORT(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const std::string name = TextParameter(parameters, "FILENAME");
  bool imported = false;
  try {
    // The command line is upper-cased: the file is found without regard to case.
    const std::optional<std::filesystem::path> file = FindPathNoCase(name);
    if (!file)
      SetLastWarning("Файл не найден: " + name, -1);
    else
      imported = Import3DS(*file, *document);
  } catch (const std::exception& e) {
    // Exceptions end here and become an ordinary command failure.
    SetLastWarning(std::string("Ошибка импорта: ") + e.what(), -1);
  }
  if (imported) {
    flags = kRefreshGeometry;
    return kCommandDone;
  }
  // The text must be copied before the warning is cleared, or the message would be empty.
  message = LastWarningText();
  ClearLastWarning();
  return kCommandFailed;
}

}  // namespace morvis
