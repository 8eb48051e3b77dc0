/*
 * Loads a library, looks up a routine and runs it, reporting the first step that fails in a
 * message box and returning false.
 */
#include "kernel/global/call_dll.h"

#include "kernel/services/user_services.h"
#include "platform/dynamic_library.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kCaption = "MORVIS DLL Manager";

void Report(const std::string& text) {
  Services().MessageBox(text, kCaption, MessageButtons::Ok, MessageKind::Error);
}

}  // namespace

bool CallDllProcedure(const std::string& file, const std::string& routine) {
  // Declared outside the try block so the library stays loaded during the call and while the
  // handler below deals with an exception from its code.
  DynamicLibrary library;
  if (!library.Load(file)) {
    Report(FormatText("Не могу загрузить библиотеку (%s)", {file}));
    return false;
  }
  auto* entry = library.Routine<void()>(routine);
  // Must precede the call, since a missing routine leaves a null pointer.
  if (!entry) {
    Report(FormatText("Ошибка во время проверки наличия функции (%s) в бтблиотеке %s", {routine, file}));
    return false;
  }
  try {
    entry();
  } catch (...) {
    Report(FormatText("Ошибка выполнения функции \r\n%s\r\nв модуле (%s)\r\nПинайте автора модуля! :)",
                      {routine, file}));
    return false;
  }
  return true;
}

}  // namespace morvis
