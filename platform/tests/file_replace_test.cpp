// Replacing a file's contents: through links, keeping the mode, never a side
// file left, never a half-written file, ambiguous names refused.
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

mode_t Mode(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(::stat(path.c_str(), &s), 0) << path;
  return s.st_mode & 07777;
}

bool NoSideFiles(const TempDir& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.path().extension() == ".saving") return false;
  return true;
}

TEST(FileReplace, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
  TempDir dir;
  dir.Write("real/project.sdo", "old");
  // A relative link in another folder, and a link to that link.
  fs::create_directories(dir / "links");
  fs::create_symlink("../real/project.sdo", dir / "links/near.sdo");
  fs::create_symlink(dir / "links/near.sdo", dir / "far.sdo");
  for (const char* name : {"links/near.sdo", "far.sdo"}) {
    SCOPED_TRACE(name);
    const std::string contents = std::string("new through ") + name;
    ASSERT_TRUE(ReplaceFileContents(dir / name, contents));
    EXPECT_TRUE(fs::is_symlink(dir / name));
    EXPECT_EQ(dir.Read("real/project.sdo"), contents);
    EXPECT_EQ(FollowLinks(dir / name), dir / "links/../real/project.sdo");
  }
  // A link to a file not made yet makes it.
  fs::create_symlink("later.sdo", dir / "dangling.sdo");
  ASSERT_TRUE(ReplaceFileContents(dir / "dangling.sdo", "first"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.sdo"));
  EXPECT_EQ(dir.Read("later.sdo"), "first");
  EXPECT_TRUE(NoSideFiles(dir));
}

TEST(FileReplace, AFileKeepsItsModeAndANewOneTakesTheUmask) {
  TempDir dir;
  for (mode_t mode : {0600, 0640, 0755}) {
    SCOPED_TRACE(mode);
    const fs::path file = dir.Write("private.sdo", "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(Mode(file), mode);
    EXPECT_EQ(dir.Read("private.sdo"), "new");
  }
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(ReplaceFileContents(dir / "fresh.sdo", "x"));
  ::umask(mask);
  EXPECT_EQ(Mode(dir / "fresh.sdo"), 0644u);
}

TEST(FileReplace, FailuresLeaveTheFileAsItWasAndNoSideFile) {
  TempDir dir;
  const fs::path file = dir.Write("keep.sdo", "previous");

  {  // The file-size limit cuts the write short.
    testing::ScopedFileSizeLimit limit(4);
    ASSERT_TRUE(limit.active());
    const FileReplaceOutcome outcome = ReplaceFileContents(file, "far too long for the limit");
    EXPECT_EQ(outcome.failure, FileReplaceFailure::kCannotWrite);
    EXPECT_FALSE(outcome.reason.empty());
  }
  EXPECT_EQ(dir.Read("keep.sdo"), "previous");

  // No folder to write in; a folder where the file should be.
  EXPECT_EQ(ReplaceFileContents(dir / "missing/x.sdo", "x").failure, FileReplaceFailure::kCannotCreate);
  fs::create_directory(dir / "folder.sdo");
  EXPECT_EQ(ReplaceFileContents(dir / "folder.sdo", "x").failure, FileReplaceFailure::kCannotCreate);

  // A leftover side file, or a link planted in its place, is never written
  // through.
  dir.Write("elsewhere.txt", "untouched");
  fs::create_symlink(dir / "elsewhere.txt", SideFilePath(file));
  ASSERT_TRUE(ReplaceFileContents(file, "replaced"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), "untouched");
  EXPECT_EQ(dir.Read("keep.sdo"), "replaced");
  EXPECT_TRUE(NoSideFiles(dir));
}

// Another program replacing the same file at the same moment writes its own
// side file: neither removes nor renames the other's half-written one.
TEST(FileReplace, AnotherProgramsSideFileIsLeftAlone) {
  TempDir dir;
  const fs::path file = dir.Write("shared.mb", "old");
  const fs::path mine = SideFilePath(file);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(SideFilePath(file) != mine && SideFilePath(file).parent_path() == mine.parent_path() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // a side file of its own, beside the file
  for (const fs::path& other : {fs::path(file.string() + ".saving"), fs::path(file.string() + ".1.saving")}) {
    SCOPED_TRACE(other);
    ASSERT_NE(other, SideFilePath(file));
    dir.Write(other.filename().string(), "half of another program's");
    ASSERT_TRUE(ReplaceFileContents(file, "mine"));
    EXPECT_EQ(dir.Read("shared.mb"), "mine");
    EXPECT_EQ(dir.Read(other.filename().string()), "half of another program's");
    fs::remove(other);
  }
}

// A side file is abandoned when the process that named it no longer runs:
// it was killed halfway, and nobody will rename or remove it.
TEST(FileReplace, ASideFileIsAbandonedOnlyWhenItsProcessIsGone) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child);
  const struct {
    std::string name;
    bool abandoned;
  } cases[] = {
      {"grusf.txt." + gone + ".saving", true},
      {"a_poly.pol." + gone + ".saving", true},
      {SideFilePath(dir / "mine.txt").filename().string(), false},  // this process runs
      {"init.txt.1.saving", false},                                 // process 1 always runs
      {"grusf.txt.saving", false},
      {"grusf.txt.12x.saving", false},
      {"grusf.txt.0.saving", false},
      {"grusf.txt." + gone + ".saving.old", false},
      {"grusf.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAbandonedSideFile(dir / c.name), c.abandoned) << c.name;
}

// A program whose writes meet the file-size limit is not ended by it (the
// default of its signal): the save fails and cleans up after itself.
TEST(FileReplace, TheFileSizeLimitDoesNotEndTheProgram) {
  TempDir dir;
  const fs::path file = dir.Write("keep.sdo", "previous");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    const FileReplaceOutcome outcome = ReplaceFileContents(file, "far too long for the limit");
    _exit(outcome.failure == FileReplaceFailure::kCannotWrite ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("keep.sdo"), "previous");
  EXPECT_TRUE(NoSideFiles(dir));
}

TEST(FileReplace, TwoFilesDifferingOnlyInCaseMakeTheNameAmbiguous) {
  TempDir dir;
  dir.Write("Model.sdo", "a");
  dir.Write("MODEL.SDO", "b");
  const FileReplaceOutcome outcome = ReplaceFileContents(dir / "model.sdo", "c");
  EXPECT_EQ(outcome.failure, FileReplaceFailure::kAmbiguousName);
  EXPECT_NE(outcome.reason.find("differ only in letter case"), std::string::npos) << outcome.reason;
  EXPECT_EQ(dir.Read("Model.sdo"), "a");
  EXPECT_EQ(dir.Read("MODEL.SDO"), "b");
  // One variant is the one replaced.
  fs::remove(dir / "MODEL.SDO");
  ASSERT_TRUE(ReplaceFileContents(dir / "model.sdo", "c"));
  EXPECT_EQ(dir.Read("Model.sdo"), "c");
  EXPECT_FALSE(fs::exists(dir / "model.sdo") && !fs::equivalent(dir / "model.sdo", dir / "Model.sdo"));
}

}  // namespace
}  // namespace morvis
