// A command file run by morvis-run loads, saves, starts anew and reloads a
// project: the global document exists without any window, and LOADFILE,
// NEWFILE and SAVEFILE do their work headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "kernel/document/tests/golden_project.h"
#include "platform/cp1251.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Runs morvis-run on `file` from `folder`, which is also its program folder
// (its material base and snapshots stay there); the exit code.
int RunInFolder(const std::filesystem::path& folder, const std::string& file) {
  const std::string command = "cd '" + folder.string() + "' && MORVIS_APP_DIR='" + folder.string() + "' '" +
                              MORVIS_RUN_PATH "' '" + file + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The part of a project file from one keyword up to another.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  const size_t end = text.find(to, start);
  if (start == std::string::npos || end == std::string::npos) return "(missing " + from + ")";
  return text.substr(start, end - start);
}

TEST(MorvisRunProjectFiles, SavesAndReloadsAProject) {
  testing::TempDir dir;
  dir.Write("golden.sdo", Utf8ToCp1251(golden::ProjectText()));
  // Names reach the commands in capitals; the files are found without regard to case.
  dir.Write("roundtrip.inp",
            "LOADFILE,golden.sdo\r\n"
            "SAVEFILE,copy.sdo\r\n"
            "NEWFILE,LAYERS\r\n"
            "SAVEFILE,empty.sdo\r\n"
            "LOADFILE,copy.sdo\r\n"
            "SAVEFILE,again.sdo\r\n"
            "LOADFILE,missing.sdo,0\r\n"
            "SAVEFILE,after-failed-load.sdo\r\n");
  EXPECT_EQ(RunInFolder(dir.path(), "roundtrip.inp"), 2);  // the missing project fails, nothing else

  const std::string golden = Cp1251ToUtf8(Utf8ToCp1251(golden::ProjectText()));
  const std::string copy = Cp1251ToUtf8(dir.Read("COPY.SDO"));
  const std::string again = Cp1251ToUtf8(dir.Read("AGAIN.SDO"));
  ASSERT_FALSE(copy.empty());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Shape Description", "$Holes"},
                                 {"$Layers", "$FileName"}, {"$VertexAxes", "$SubLayers"}}) {
    SCOPED_TRACE(from);
    EXPECT_EQ(Between(copy, from, to), Between(golden, from, to));
  }
  EXPECT_NE(copy.find("$FileName\r\nCOPY.SDO\r\n"), std::string::npos);
  // Reloaded and saved again: the same project under its new name.
  EXPECT_EQ(Between(again, "Shape Description", "$FileName"), Between(copy, "Shape Description", "$FileName"));
  EXPECT_NE(again.find("$FileName\r\nAGAIN.SDO\r\n"), std::string::npos);
  // A load that fails leaves the open project as it was.
  EXPECT_EQ(Between(Cp1251ToUtf8(dir.Read("AFTER-FAILED-LOAD.SDO")), "Shape Description", "$FileName"),
            Between(again, "Shape Description", "$FileName"));

  const std::string empty = Cp1251ToUtf8(dir.Read("EMPTY.SDO"));
  EXPECT_NE(empty.find("$LayerMode\r\nLAYERS\r\n$Vertex\r\n0\r\n"), std::string::npos);
}

// KPS MERGE moves a corner of an area onto another line, so that the area's
// seed point is left outside its shrunken contour. Saved and loaded again,
// the area is still there, with its material, and its seed lies inside.
TEST(MorvisRunProjectFiles, AnAreaWhoseSeedAMergeLeftOutsideSurvivesSaveAndLoad) {
  testing::TempDir dir;
  dir.Write("merge.inp",
            "MPROP,STEEL,DENS,7850\r\n"
            "KP,0,0\r\nKP,10,0\r\nKP,10,10\r\nKP,0,10\r\nKP,20,2\r\nKP,30,2\r\n"
            "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\nLINEKP,5,6\r\n"
            "ADDAREA,9,9,MATERIAL=STEEL\r\n"
            "KPS,3,5,MERGE\r\n"  // (10, 10) goes to (10, 2): the seed (9, 9) is outside
            "SAVEFILE,merged.sdo\r\n"
            "LOADFILE,merged.sdo\r\n"
            "SAVEFILE,again.sdo\r\n");
  EXPECT_EQ(RunInFolder(dir.path(), "merge.inp"), 0);
  const std::string again = Cp1251ToUtf8(dir.Read("AGAIN.SDO"));
  const size_t areas = again.find("$Areas\r\n");
  ASSERT_NE(areas, std::string::npos) << again;
  ASSERT_EQ(again.substr(areas, 11), "$Areas\r\n1\r\n");
  std::istringstream line(again.substr(areas + 11));
  double x = 0, y = 0;
  line >> x >> y;
  // Inside the quadrilateral (0,0) (10,0) (10,2) (0,10): below the line from
  // (10,2) to (0,10).
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 10);
  EXPECT_GT(y, 0);
  EXPECT_LT(y, 10 - 0.8 * x);
  EXPECT_NE(again.find("\"STEEL\""), std::string::npos);
}

}  // namespace
}  // namespace morvis
