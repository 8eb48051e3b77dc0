// The start-up's housekeeping: the program's own files become writable;
// nothing else does, and links are not followed.
#include "ui/startup/program_folder.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {
namespace fs = std::filesystem;

bool OwnerCanWrite(const fs::path& path) {
  return (fs::symlink_status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

TEST(ProgramFolder, TheProgramsOwnFilesBecomeWritableAndNothingElse) {
  morvis::testing::TempDir program;
  morvis::testing::TempDir elsewhere;
  const fs::path deep = program.Write("solvers/old/runs/DATA1.TXT", "1");
  const fs::path base = program.Write("Materials.mb", "");
  const fs::path foreign = program.Write("notes.txt", "mine");
  const fs::path outside = elsewhere.Write("keep.txt", "keep");
  fs::create_directory_symlink(elsewhere.path(), program / "solvers" / "link");
  for (const fs::path& path : {deep, base, foreign, outside}) MakeReadOnly(path);
  MakeReadOnly(program / "solvers" / "old");

  MakeProgramFilesWritable(program.path());

  EXPECT_TRUE(OwnerCanWrite(deep));  // two folders below "solvers"
  EXPECT_TRUE(OwnerCanWrite(program / "solvers" / "old"));
  EXPECT_TRUE(OwnerCanWrite(base));
  EXPECT_FALSE(OwnerCanWrite(foreign));  // not one of the program's files
  EXPECT_FALSE(OwnerCanWrite(outside));  // reached through a link only
  fs::permissions(outside, fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(foreign, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace morvis
