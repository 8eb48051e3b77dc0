#include "ui/startup/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "kernel/global/warnings.h"
#include "kernel/materials/material_base.h"
#include "kernel/tasks/task_file.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// The owner's write permission on one entry that is no link and is ours.
void MakeWritable(const fs::path& path) {
  struct stat info = {};
  if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode) || info.st_uid != geteuid()) return;
  if (info.st_mode & S_IWUSR) return;
  chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

}  // namespace

void MakeWritableRecursive(const fs::path& path) {
  std::error_code error;
  MakeWritable(path);
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  // Entries are visited before their contents, so a folder is writable
  // before anything inside it is looked at.
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) MakeWritable(it->path());
}

void MakeProgramFilesWritable(const fs::path& program_folder) {
  for (const char* name : {kMaterialBaseFileName, kTaskFileName, kWarningsLogName, "solvers", "AutoSave"})
    MakeWritableRecursive(program_folder / name);
}

}  // namespace morvis
