#include "preprocessing/export/export_files.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/case_path.h"

namespace morvis {

void RemovePartialFile(const std::filesystem::path& file) {
  try {
    const std::filesystem::path target = PathForWrite(file);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(target, ignored)) std::filesystem::remove(target, ignored);
  } catch (const std::exception&) {
    // Ambiguous name: nothing of ours to remove.
  }
}

bool StaysInsideFolder(std::string_view name) {
  std::string text(name);
  // "\" separates folders as "/" does, and a ":" (a drive, "C:") names a
  // place outside the folder.
  for (char& c : text)
    if (c == '\\') c = '/';
  if (text.empty() || text.front() == '/' || text.find(':') != std::string::npos || text.back() == '/') return false;
  const std::filesystem::path path(text);
  if (path.has_root_path()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return path.filename() != "." && !path.filename().empty();
}

}  // namespace morvis
