/*
 * Builds the Russian texts for failures of the material base and shows a text in an error box. The
 * text functions only return strings, so the caller decides whether and when a box appears. The
 * write failure text extends the access text, so both begin with the same line naming the file.
 */
#include "kernel/materials/material_messages.h"

#include "kernel/materials/material_record_codec.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {

std::string MaterialFileAccessText(const std::filesystem::path& file) {
  return FormatText("Ошибка доступа к файлу \n%s", {file.string()});
}

// no_room selects the wording only; reason stands in the brackets either way.
std::string MaterialFileWriteText(const std::filesystem::path& file, const std::string& reason, bool no_room) {
  return MaterialFileAccessText(file) + "\n" +
         FormatText(no_room ? "Нет места на диске: база материалов не изменена (%s)"
                            : "База материалов не изменена (%s)",
                    {reason});
}

std::string MaterialFileDamagedText(const std::filesystem::path& file) {
  return FormatText("Длина файла базы материалов не кратна длине записи (%d байт): файл повреждён или "
                    "имеет старый формат \n%s",
                    {static_cast<int>(kMaterialRecordSize), file.string()});
}

std::string MaterialRecordDamagedText(const std::filesystem::path& file, long long index) {
  return FormatText("Запись %d базы материалов повреждена (длина имени больше %d) \n%s",
                    {index, static_cast<int>(kMaterialNameLimit), file.string()});
}

std::string MaterialNameCodePageText(const std::string& name) {
  return FormatText("Имя материала \"%s\" нельзя записать в базу материалов: в нём есть символы, "
                    "которых нет в кодовой странице Windows-1251",
                    {name});
}

// Blocks nothing by itself and returns no answer: the box has a single OK button, so callers go
// straight on to their failure result.
void ShowMaterialError(const std::string& text) {
  Services().MessageBox(text, kMaterialCaption, MessageButtons::Ok, MessageKind::Error);
}

}  // namespace morvis
