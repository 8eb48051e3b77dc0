/*
 * Clears old field files before they can be mistaken for new results, and loads nodal ones into
 * the document by matching the value name in each file name to a result slot.
 */
#include "solving/postproc/field_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "platform/case_path.h"
#include "platform/format_text.h"

namespace morvis {

void DeleteFieldFiles(const std::filesystem::path& folder) {
  DeleteMatchingNoCase(folder, {"UZ*.txt"});
  DeleteMatchingNoCase(folder, {"EL*.txt"});
  DeleteMatchingNoCase(folder, {"US_*.txt"});
}

std::string FieldValueName(const std::string& file_name) {
  const size_t dot = file_name.find('.');
  const size_t end = dot == std::string::npos ? file_name.size() : dot;
  // The length test also keeps substr from throwing on names shorter than three characters;
  // "UZ_.txt" has its dot at 3 and gives an empty name.
  return end > 3 ? file_name.substr(3, end - 3) : std::string();
}

void LoadNodalFieldFiles(const std::filesystem::path& folder, const char* pattern, Object_2D& document,
                         ResultSlotSet& allowed) {
  for (const std::filesystem::path& file : ListMatchingNoCase(folder, pattern)) {
    const std::string name = FieldValueName(file.filename().string());
    const int slot = FindResultName(name);
    if (slot < 0) {
      LogWarning(FormatText(
          "Не могу загрузить значение распределения %s - комплекс не предусмотрен на использование данной величины ",
          {name}));
      continue;
    }
    // The slot is allowed only after its file was read: if the read raises, this slot stays
    // unmarked, while those of earlier files remain set.
    document.ReadNodalResult(file.string(), slot);
    allowed.set(static_cast<size_t>(slot));
  }
}

}  // namespace morvis
