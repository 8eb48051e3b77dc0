/*
 * Checks how IniFile parses, looks up, edits and saves ini text. Most tests write a file into a
 * temporary folder, load it and ask for values; the integer test works on an object in memory. The
 * editing tests change an object and then call Save, since only Save brings the changes to the
 * disk, and compare the saved file or a fresh load of it.
 */
#include "kernel/tasks/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

TEST(IniFile, NamesMatchInAnyCaseAndTheFirstOfTwoEqualNamesIsRead) {
  testing::TempDir dir;
  // One text mixes CRLF and LF endings, a key ahead of any section, a line without '=' and names
  // repeated in another case.
  dir.Write("t.ini",
            "; a comment\r\n"
            "stray=before any section\r\n"
            "[Static]\r\n"
            "  Solver = piezoplane.slv  \r\n"
            "no equals sign\r\n"
            "SolverEXE=\r\n"
            "[MODAL]\n"
            "Solver=modalaxi.slv\n"
            "solver=second key of the same name\n"
            "[static]\n"
            "Solver=second section of the same name\n");
  const IniFile ini = IniFile::Load(dir / "T.INI");  // the file name too is found in any case
  // [static] differs from [Static] only in case, so it adds no second name, and its Solver is not
  // reached.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Static", "MODAL"}));
  EXPECT_EQ(ini.ReadString("STATIC", "solver", "?"), "piezoplane.slv");
  // A key with nothing after '=' exists, so its empty value wins over the default "?".
  EXPECT_EQ(ini.ReadString("Static", "SolverEXE", "?"), "");
  EXPECT_EQ(ini.ReadString("modal", "SOLVER", "?"), "modalaxi.slv");
  // A key above the first header does not slip into the section that follows it.
  EXPECT_EQ(ini.ReadString("Static", "stray", "?"), "?");
  EXPECT_EQ(ini.ReadString("missing", "Solver", "?"), "?");
}

TEST(IniFile, IntegerKeys) {
  // The default 7 equals no valid case, so 7 can only mean the text was refused: "$10" is read as
  // hexadecimal 16, while "1x" and "1.5" are refused whole, not cut down to 1.
  struct Case {
    const char* text;
    long long expected;
  } cases[] = {{"2", 2}, {" 0 ", 0}, {"-1", -1}, {"$10", 16}, {"abc", 7}, {"1.5", 7}, {"", 7}, {"1x", 7}, {"-", 7}};
  for (const auto& c : cases) {
    IniFile ini;
    ini.WriteString("T", "MultiValue", c.text);
    EXPECT_EQ(ini.ReadInteger("T", "MultiValue", 7), c.expected) << '"' << c.text << '"';
  }
}

TEST(IniFile, AWindows1251FileReadsAsUtf8) {
  testing::TempDir dir;
  dir.Write("t.ini", "[\xC7\xE0\xE4\xE0\xF7\xE0]\r\nSolver=a.slv\r\n");  // "Задача" in Windows-1251
  // The section is asked for in UTF-8, so it is found only if Load has converted the name.
  EXPECT_EQ(IniFile::Load(dir / "t.ini").ReadString("Задача", "Solver", ""), "a.slv");
}

TEST(IniFile, WrittenValuesReadBackAndErasedSectionsVanish) {
  testing::TempDir dir;
  IniFile ini;
  ini.WriteString("A", "Solver", "a.slv");
  ini.WriteString("B", "Solver", "b.slv");
  ini.WriteString("a", "SOLVER", "c.slv");  // replaces, in any case
  ini.EraseSection("b");
  ini.Save(dir / "t.ini");
  const IniFile again = IniFile::Load(dir / "t.ini");
  EXPECT_EQ(again.SectionNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(again.ReadString("A", "Solver", ""), "c.slv");
}

// The task manager rewrites the shipped task file: its explanations stay,
// and a comment line is never taken for a key.
TEST(IniFile, CommentLinesSurviveARewrite) {
  testing::TempDir dir;
  dir.Write("t.ini", "; task types\r\n; one per section\r\n[A]\r\n; the solver\r\nSolver=a.slv\r\n");
  IniFile ini = IniFile::Load(dir / "t.ini");
  ini.WriteString("A", "Triangulator", "t.slv");
  ini.WriteString("B", "Solver", "b.slv");
  ini.Save(dir / "t.ini");
  // Save ends lines with CRLF and puts a blank line after the leading comments and after each
  // section; a new key goes to the end of its section, a new section to the end of the file.
  EXPECT_EQ(dir.Read("t.ini"),
            "; task types\r\n; one per section\r\n\r\n[A]\r\n; the solver\r\nSolver=a.slv\r\nTriangulator=t.slv\r\n\r\n"
            "[B]\r\nSolver=b.slv\r\n\r\n");
  EXPECT_FALSE(IniFile::Load(dir / "t.ini").Read("A", "").has_value());
  // No temporary file named after the process id may be left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / ("t.ini.tmp" + std::to_string(::getpid()))));
}

TEST(IniFile, MissingFileIsEmptyButAnUnreadableOneIsAnError) {
  testing::TempDir dir;
  EXPECT_TRUE(IniFile::Load(dir / "none.ini").SectionNames().empty());
  // A folder exists under the name but cannot be read or replaced as a file.
  std::filesystem::create_directory(dir / "folder.ini");
  EXPECT_THROW(IniFile::Load(dir / "folder.ini"), IniFileError);
  EXPECT_THROW(IniFile().Save(dir / "folder.ini"), IniFileError);
}

}  // namespace
}  // namespace morvis
