// A command file run by morvis-run loads a project and meshes it with the
// shipped mesher switches: the whole road from the command line to the
// mesher's files, in a program folder laid out as the build lays it out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/testing/recording_services.h"
#include "meshing_test_support.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class MeshCommandFile : public ::testing::Test {
 protected:
  MeshCommandFile() {
    const fs::path program_dir = MORVIS_PROGRAM_DIR;
    fs::create_directories(dir / "solvers");
    fs::copy_file(program_dir / "morvis_tasks.ini", dir / "morvis_tasks.ini");
    fs::copy_file(program_dir / "Materials.mb", dir / "Materials.mb");
    fs::copy_file(program_dir / "solvers" / "triangle.slv", dir / "solvers" / "triangle.slv");
    fs::copy_file(MORVIS_SHIPPED_TRIANGLE_INI, dir / "solvers" / "triangle.ini");
    fs::create_symlink(TRI_MAIN_PROGRAM, dir / "tri_main");
  }

  // A 10 x 10 square of the given material saved as a project.
  void SaveSquareProject(const std::string& name, const std::string& material) {
    Object_2D document;
    document.TaskType = "STATPLANE";
    testing::AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
    const int area = testing::AddArea(document, 5, 5, 10);
    document.Areas.GetItem(area).MaterialName = material;
    ASSERT_TRUE(SaveSdoFile50(document, (dir / name).string()));
  }

  // Runs morvis-run on `file` with this folder as its program folder; the
  // exit code. What it printed lands in run.log.
  int RunCommandFile(const std::string& file) {
    const std::string command = "cd '" + dir.path().string() + "' && MORVIS_APP_DIR='" + dir.path().string() +
                                "' '" MORVIS_RUN_PATH "' '" + file + "' >run.log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing::ScopedRecordingServices services;
  testing::TempDir dir;
};

TEST_F(MeshCommandFile, MeshesAProjectWithTheShippedSwitches) {
  SaveSquareProject("square.sdo", "PZT-4");
  dir.Write("mesh.inp", "LOADFILE,square.sdo\r\nMESH\r\n");
  EXPECT_EQ(RunCommandFile("mesh.inp"), 0);

  // The shipped switches bound the triangles at 10: the 100 square units
  // come back as at least ten triangles.
  std::istringstream elements(dir.Read("solvers/a_poly.ele"));
  int count = 0;
  elements >> count;
  EXPECT_GE(count, 10);
  EXPECT_NE(dir.Read("solvers/a_poly.pol").find("\r\n1  5.00000000000000E+0000  5.00000000000000E+0000 1  "
                                                "1.00000000000000E+0001\r\n"),
            std::string::npos);
}

TEST_F(MeshCommandFile, AFailedMeshFailsTheRun) {
  SaveSquareProject("unknown.sdo", "NO SUCH MATERIAL");  // the area ends up without a material
  dir.Write("mesh.inp", "LOADFILE,unknown.sdo\r\nMESH\r\n");
  EXPECT_EQ(RunCommandFile("mesh.inp"), 2);
  EXPECT_FALSE(fs::exists(dir / "solvers" / "a_poly.pol"));
}

// The plate of 10 x 2 with a maximum triangle area of 1e-9 asks for 2·10^10
// triangles: MESH refuses before the mesher starts, saying why.
TEST_F(MeshCommandFile, AreaBoundsBeyondWhatTheMesherHoldsAreRefused) {
  dir.Write("plate.inp",
            "NEWFILE\r\nSSOL,STATPLANE\r\nKP,0,0\r\nKP,10,0\r\nKP,10,2\r\nKP,0,2\r\nLINEKP,1,2\r\nLINEKP,2,3\r\n"
            "LINEKP,3,4\r\nLINEKP,4,1\r\nADDAREA,5,1,MATERIAL=PZT-4\r\nSETMESHOPT,MAXAREA,1E-9\r\nMESH\r\n");
  EXPECT_EQ(RunCommandFile("plate.inp"), 2);
  const std::string log = dir.Read("run.log");
  EXPECT_NE(log.find("line 13 (MESH): Сетка слишком велика для триангулятора: ограничения площади треугольников "
                     "требуют не меньше 20000000000 треугольников"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("наибольшая площадь треугольника 1E-9 (общее ограничение MAXAREA (ключ a))"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "solvers" / "a_poly.ele"));
}

}  // namespace
}  // namespace morvis
