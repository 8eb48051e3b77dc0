/*
 * Cleans up after a failed export write; errors met while removing are dropped, so the caller can
 * still report the failure that led here.
 */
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

}  // namespace morvis
