#pragma once
// Message boxes of the material base and the converters of old bases.
#include <filesystem>
#include <string>

namespace morvis {

inline constexpr const char* kMaterialCaption = "MORVIS material";

/// "Ошибка доступа к файлу \n<file>": the base cannot be opened, read or written.
std::string MaterialFileAccessText(const std::filesystem::path& file);
/// A write that could not complete (its new contents go beside the base
/// first): the access text, why (a full disk said as such), and that the base
/// is as it was.
std::string MaterialFileWriteText(const std::filesystem::path& file, const std::string& reason, bool no_room);
/// The base's length is not a whole number of records: it is not a base of
/// this release (perhaps an old base copied in place) or it was cut short.
std::string MaterialFileDamagedText(const std::filesystem::path& file);
/// Record `index` cannot be decoded (its name length byte is above 200).
std::string MaterialRecordDamagedText(const std::filesystem::path& file, long long index);

/// `name` holds a character that Windows-1251, the base's code page, lacks.
std::string MaterialNameCodePageText(const std::string& name);

/// Shows `text` in a box captioned "MORVIS material".
void ShowMaterialError(const std::string& text);

}  // namespace morvis
