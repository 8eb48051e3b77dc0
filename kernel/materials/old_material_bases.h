#pragma once
// Conversion of the material bases of two older releases into the current
// record format (Materials.mb, 1272-byte records):
//  - "MORVIS 7.79": 768-byte records, the first 768 bytes of today's record;
//  - "MORVIS 7.76": 936-byte records with 80-bit extended reals and the name
//    in a 256-byte field (offsets in old_material_bases.cpp).
// Neither file has a header. Nothing is checked or normalised here; the base
// normalises every record it reads.
#include <cstddef>
#include <filesystem>

namespace morvis {

inline constexpr std::size_t kMaterialRecordSize779 = 768;
inline constexpr std::size_t kMaterialRecordSize776 = 936;

/// The formats of the conversion wizard's radio group "Из какого формата".
enum class OldMaterialFormat : int {
  kMorvis776 = 0,  // "MORVIS 7.76"
  kMorvis779 = 1,  // "MORVIS 7.79"
};

/// Converts `source` into a new base `target` (replaced when it exists; the
/// new base is written beside it and renamed over it, so a write that cannot
/// complete leaves the target as it was). Failures are shown in boxes:
/// "Ошибка доступа к файлу:<path>" (caption "MORVIS Material") when a file
/// cannot be opened or created, "Ошибка конвертации" ("MORVIS Material
/// Import") when a record cannot be read (a partial last record of the source
/// included; the whole records before it are in the target) or the target
/// cannot be written (then with the system's reason). A target that is the source itself, under
/// whatever spelling or link, is refused with "Требуется указать отличное от
/// оригинала имя файла" ("MORVIS material") before anything is opened.
/// True when every record was converted.
bool ConvertMaterialBase768(const std::filesystem::path& source, const std::filesystem::path& target);
bool ConvertMaterialBase936(const std::filesystem::path& source, const std::filesystem::path& target);

/// The wizard's OK: runs the converter of the chosen format.
bool ConvertOldMaterialBase(OldMaterialFormat format, const std::filesystem::path& source,
                            const std::filesystem::path& target);

}  // namespace morvis
