/*
 * Turns a system error number into a Russian explanation for the user and appends the system's own
 * words in parentheses. Meaning picks the explanation, naming the folder where that helps, and the
 * overload for a failed replacement passes its error and reason on to the general one.
 */
#include "platform/write_failure.h"

#include <cerrno>

#include "platform/case_path.h"

namespace morvis {
namespace {

// The folder the file goes into, as far as it exists as it is on disk.
std::string FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  // A bare file name has no parent path; it goes into the current folder, shown as ".".
  return folder.empty() ? std::string(".") : PathAsOnDisk(folder).string();
}

std::string Meaning(const std::filesystem::path& file, int error) {
  switch (error) {
    case ENOSPC:
      return "нет места на диске";
    case EDQUOT:
      return "исчерпана дисковая квота";
    case EFBIG:
      return "достигнут предел размера файла";
    case ENOENT:
      return "нет папки " + FolderOf(file);
    case ENOTDIR:
      return "часть пути " + FolderOf(file) + " не папка";
    case EACCES:
    case EPERM:
      return "нет прав на запись в папку " + FolderOf(file);
    case EROFS:
      return "диск закрыт от записи";
    case EISDIR:
      return "под этим именем папка, а не файл";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    // Empty means that there is no explanation, and the caller then gives the system's words
    // alone.
    default:
      return {};
  }
}

}  // namespace

std::string WriteFailureReason(const std::filesystem::path& file, int error, const std::string& system_words) {
  const std::string meaning = Meaning(file, error);
  if (meaning.empty()) return system_words;
  return system_words.empty() ? meaning : meaning + " (" + system_words + ")";
}

std::string WriteFailureReason(const std::filesystem::path& file, const FileReplaceOutcome& outcome) {
  // Checked before the error number, which this branch does not use: the reason text goes into the
  // message.
  if (outcome.failure == FileReplaceFailure::kAmbiguousName)
    return "есть файлы, чьи имена отличаются от этого только регистром букв (" + outcome.reason + ")";
  return WriteFailureReason(file, outcome.error, outcome.reason);
}

}  // namespace morvis
