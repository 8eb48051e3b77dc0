#include "platform/case_path.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(CasePath, FindsAFileWhateverTheCaseOfEveryComponent) {
  TempDir dir;
  dir.Write("Solvers/deform.txt", "1");
  struct Case { const char* asked; const char* found; } cases[] = {
      {"Solvers/deform.txt", "Solvers/deform.txt"},  // exact
      {"SOLVERS/DEFORM.TXT", "Solvers/deform.txt"},  // every component in other case
      {"solvers/Deform.Txt", "Solvers/deform.txt"},
  };
  for (const auto& c : cases) {
    auto found = FindPathNoCase(dir / c.asked);
    ASSERT_TRUE(found) << c.asked;
    EXPECT_EQ(*found, dir / c.found) << c.asked;
  }
  EXPECT_FALSE(FindPathNoCase(dir / "solvers/DATA1.TXT"));
  EXPECT_FALSE(FindPathNoCase(dir / "nowhere/deform.txt"));
}

// For messages: the part of a path that exists as it is on disk, the rest
// as it was typed (a command line reaches handlers in capitals).
TEST(CasePath, APathIsShownAsOnDiskAsFarAsItExists) {
  TempDir dir;
  dir.Write("Exports/Model/x.3dc", "1");
  dir.Write("Twin/a", "1");
  dir.Write("TWIN/a", "1");
  struct Case { const char* asked; const char* shown; } cases[] = {
      {"EXPORTS/MODEL/X.3DC", "Exports/Model/x.3dc"},
      {"EXPORTS/NEW/SUB/Y.XML", "Exports/NEW/SUB/Y.XML"},  // from the first that is not there, as typed
      {"twin/A", "twin/A"},                               // two variants: which one cannot be told
  };
  for (const auto& c : cases) EXPECT_EQ(PathAsOnDisk(dir / c.asked), dir / c.shown) << c.asked;
}

// Two case-variants of a name: one written exactly is that file (in the last
// component as in a folder); a spelling that is neither cannot be told.
TEST(CasePath, TwoCaseVariantsOfOneNameAreAnErrorUnlessOneIsNamedExactly) {
  TempDir dir;
  dir.Write("DEFORM.TXT", "upper");
  dir.Write("deform.txt", "lower");
  dir.Write("Run/x.inp", "folder Run");
  dir.Write("RUN/x.inp", "folder RUN");
  EXPECT_THROW(FindPathNoCase(dir / "Deform.txt"), AmbiguousPathError);
  EXPECT_THROW(FindPathNoCase(dir / "run/x.inp"), AmbiguousPathError);
  EXPECT_THROW(PathForWrite(dir / "DEFORM.txt"), AmbiguousPathError);
  struct Case {
    const char* asked;
    const char* contents;
  } exact[] = {
      {"deform.txt", "lower"}, {"DEFORM.TXT", "upper"}, {"Run/X.INP", "folder Run"}, {"RUN/x.inp", "folder RUN"}};
  for (const Case& c : exact) {
    SCOPED_TRACE(c.asked);
    const auto found = FindPathNoCase(dir / c.asked);
    ASSERT_TRUE(found);
    EXPECT_EQ(ReadFileNoCase(*found), c.contents);
    EXPECT_EQ(ReadFileNoCase(dir / c.asked), c.contents);
  }
}

TEST(CasePath, WritingReplacesACaseVariantInsteadOfMakingATwin) {
  TempDir dir;
  dir.Write("solvers/data1.txt", "old");
  ASSERT_TRUE(WriteFileNoCase(dir / "SOLVERS/DATA1.TXT", "new"));
  EXPECT_EQ(dir.Read("solvers/data1.txt"), "new");
  EXPECT_FALSE(fs::exists(dir / "solvers/DATA1.TXT"));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "solvers")) ++files;
  EXPECT_EQ(files, 1u);
  // A new name is created as written.
  ASSERT_TRUE(WriteFileNoCase(dir / "solvers/GR.TXT", "x"));
  EXPECT_TRUE(fs::exists(dir / "solvers/GR.TXT"));
  EXPECT_EQ(ReadFileNoCase(dir / "Solvers/gr.txt"), "x");
  EXPECT_FALSE(ReadFileNoCase(dir / "solvers/missing.txt"));
  fs::create_directory(dir / "solvers/folder.txt");
  EXPECT_FALSE(ReadFileNoCase(dir / "solvers/FOLDER.TXT"));  // a folder is no empty file
}

TEST(CasePath, BareNamesResolveInTheCurrentFolder) {
  TempDir dir;
  dir.Write("DATA11.TXT", "mesh");
  testing::ScopedCurrentDir cwd(dir.path());
  auto found = FindPathNoCase("data11.txt");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, fs::path("DATA11.TXT"));
  EXPECT_EQ(PathForWrite("Data11.txt"), fs::path("DATA11.TXT"));
}

TEST(CasePath, PatternsMatchWithoutRegardToCase) {
  struct Case { const char* name; const char* pattern; bool match; } cases[] = {
      {"00000001.EG", "*.eg", true},    {"deform.1", "DEFORM.*", true},
      {"MASKAU.TXT", "*.txt", true},    {"a.tm", "*.eg", false},
      {"EL_Sxx.txt", "el_*", true},     {"abc", "a?c", true},
      {"abc", "a?", false},             {"", "*", true},
      {"x.txt.bak", "*.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesNoCase(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(CasePath, ClearingAFolderByPatternKeepsTheExceptions) {
  TempDir dir;
  for (const char* name : {"DATA1.TXT", "maskau.txt", "MASKAE.TXT", "00000001.EG", "x.tm", "deform.3", "keep.dat"})
    dir.Write(name, "");
  const size_t deleted = DeleteMatchingNoCase(dir.path(), {"*.tm", "*.eg", "*.txt", "deform.*"},
                                              {"MASKAU.TXT", "MASKAE.TXT"});
  EXPECT_EQ(deleted, 4u);
  EXPECT_TRUE(fs::exists(dir / "maskau.txt"));
  EXPECT_TRUE(fs::exists(dir / "MASKAE.TXT"));
  EXPECT_TRUE(fs::exists(dir / "keep.dat"));
  EXPECT_FALSE(fs::exists(dir / "DATA1.TXT"));
  auto listed = ListMatchingNoCase(dir.path(), "*.TXT");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].filename(), "MASKAE.TXT");
}

}  // namespace
}  // namespace morvis
