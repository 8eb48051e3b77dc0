// A model drawn, loaded and given its areas by a command file that morvis-run
// runs, as "morvis FILE" would: the commands are registered at start-up and
// the saved project holds what they drew.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "drawing_test_support.h"
#include "kernel/materials/material_object.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Runs morvis-run on `file` with `folder` as its program folder; the exit code.
int RunInFolder(const std::filesystem::path& folder, const std::string& file) {
  const std::string command = "cd '" + folder.string() + "' && MORVIS_APP_DIR='" + folder.string() + "' '" +
                              MORVIS_RUN_PATH "' '" + file + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MorvisRunDrawing, ACommandFileDrawsLoadsAndMakesAreas) {
  testing::TempDir dir;
  testing::ScopedRecordingServices services;
  {
    MaterialObject base(dir / "Materials.mb");
    ASSERT_TRUE(base.AppendEmpty());
    base.GoLast();
    MaterialRecord pzt = DefaultMaterialRecord();
    pzt.Name = "PZT";
    ASSERT_TRUE(base.WriteCurrent(pzt));
  }
  dir.Write("model.inp",
            "KP,0,0\r\nKP,10,0\r\nKP,10,6\r\nKP,0,6\r\n"
            "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
            "KP,4,2\r\nKP,6,2\r\nKP,6,4\r\nKP,4,4\r\n"
            "LINEKP,5,6\r\nLINEKP,6,7\r\nLINEKP,7,8\r\nLINEKP,8,5\r\n"
            "MV,1,SIGMA_N_S1,-2.5\r\nMV,1,SIGMA_N_S2,-2.5\r\n"
            "; a circle about the right side cuts it where it crosses\r\n"
            "CIRCLE,PLANE,10,3,1,1,STEPS=12,DIVIDING=TRUE\r\n"
            "ADDAREA,1,1,MATERIAL=pzt\r\n"
            "ADDAREA,5,3\r\n"
            "SAVEFILE,model.sdo\r\n");
  ASSERT_EQ(RunInFolder(dir.path(), "model.inp"), 0);

  Object_2D document;
  ASSERT_TRUE(document.LoadFromFile((dir / "MODEL.SDO").string(), false));
  const std::map<std::string, int> segments = Segments(document);
  for (const char* piece : {"(10,0)-(10,2)", "(10,2)-(10,4)", "(10,4)-(10,6)"}) EXPECT_EQ(segments.count(piece), 1u) << piece;
  EXPECT_EQ(segments.count("(10,0)-(10,6)"), 0u);
  EXPECT_EQ(document.Edges.GetItem(1)->Conditions.SigmaNKind, 1);
  EXPECT_EQ(document.Edges.GetItem(1)->Conditions.SigmaN_s2, -2.5L);
  // The project lists holes before areas.
  ASSERT_EQ(document.Areas.Count(), 3);
  EXPECT_EQ(document.Areas.GetItem(1).IsHole, 1);
  EXPECT_EQ(document.Areas.GetItem(2).IsHole, 0);
  EXPECT_EQ(document.Areas.GetItem(2).MaterialName, "PZT");
}

}  // namespace
}  // namespace morvis
