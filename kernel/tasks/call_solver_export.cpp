/*
 * Runs one routine of a library in the "solvers" folder and turns each outcome into a bool, with a
 * message box for each failure. The name is first resolved to a path inside that folder, then the
 * library is loaded, the routine looked up under the given name and under its undecorated form,
 * and called.
 */
#include "kernel/tasks/call_solver_export.h"

#include <filesystem>

#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/dynamic_library.h"
#include "platform/format_text.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// "_NAME@8" -> "NAME": the Windows decoration of a stdcall export, which C
// exports on this platform do not carry. Other names stay as they are.
std::string Undecorated(const std::string& name) {
  const auto at = name.rfind('@');
  // At least one character must stand between "_" and "@", and one after "@": "_@8" and "_F@" come
  // back unchanged.
  if (name.size() < 3 || name[0] != '_' || at == std::string::npos || at < 2 || at + 1 == name.size())
    return name;
  for (size_t i = at + 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return name;
  // For "_POSTPROC@0" the "@" is at 9, so 8 characters from position 1 give "POSTPROC".
  return name.substr(1, at - 1);
}

// The plug-in file in "solvers", or empty for a name that points elsewhere.
fs::path InSolversFolder(const std::string& dll) {
  const fs::path given(dll);
  const fs::path folder = fs::absolute(SolversFolderPath()).lexically_normal();
  if (!given.has_filename()) return {};
  // A bare name is taken from the folder; a relative path with a directory part is refused, even
  // "solvers/x".
  if (!given.has_parent_path()) return folder / given;
  // Normalising first resolves "..", so "<folder>/../x" has another parent and is refused.
  const fs::path normal = given.lexically_normal();
  if (given.is_absolute() && normal.parent_path() == folder) return normal;
  return {};
}

}  // namespace

bool CallSolverDllExport(const std::string& dll, const std::string& export_name) {
  const fs::path file = InSolversFolder(dll);
  DynamicLibrary library;
  if (file.empty() || !library.Load(file)) {
    Services().MessageBox(FormatText("Файл (%s) не найден", {dll}), "MORVIS DLL Manager", MessageButtons::Ok,
                          MessageKind::Error);
    return false;
  }
  auto* routine = library.Routine<void()>(export_name);
  // The exact name goes first, so a library that does export the decorated form is served by it.
  if (!routine) routine = library.Routine<void()>(Undecorated(export_name));
  if (!routine) {
    Services().MessageBox(
        FormatText("Ошибка во время проверки наличия функции (%s) в бтблиотеке %s", {export_name, dll}),
        "MORVIS DLL Manager", MessageButtons::Ok, MessageKind::Error);
    return false;
  }
  try {
    routine();
  } catch (...) {
    Services().MessageBox(FormatText("Ошибка выполнения функции \r\n%s\r\nв модуле (%s)\r\nПинайте автора модуля! :)",
                                     {export_name, dll}),
                          "MORVIS solver", MessageButtons::Ok, MessageKind::Error);
    return false;
  }
  return true;
}

}  // namespace morvis
