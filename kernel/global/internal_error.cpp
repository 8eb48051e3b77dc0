/*
 * Builds and throws the kernel's internal errors; the index variant composes its text and passes
 * it to the general one.
 */
#include "kernel/global/internal_error.h"

#include <filesystem>

namespace morvis {

InternalError::InternalError(const std::string& message, std::string unit, int line)
    : std::logic_error(message), unit_(std::move(unit)), line_(line) {}

void ThrowInternalError(const std::string& message, const char* unit, int line) {
  // Directories are dropped from the path, so "kernel/lists/a.cpp" is reported as "a.cpp".
  throw InternalError(message, std::filesystem::path(unit).filename().string(), line);
}

void ThrowIndexError(std::string_view list_name, long long index, const char* unit, int line) {
  ThrowInternalError(std::string(kInternalErrorNotice) + "\n" + std::string(list_name) + " index=" +
                         std::to_string(index),
                     unit, line);
}

}  // namespace morvis
