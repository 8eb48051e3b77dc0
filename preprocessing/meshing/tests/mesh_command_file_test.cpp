// A command file run by morvis-run loads a project and meshes it with the
// shipped mesher switches: the whole road from the command line to the
// mesher's files, in a program folder laid out as the build lays it out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/testing/recording_services.h"
#include "meshing_test_support.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/meshing/mesh_size_bound.h"
#include "preprocessing/triangle/tri_main_runner.h"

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
  EXPECT_NE(log.find("line 13 (MESH): Сетка слишком велика для памяти: ограничения площади треугольников "
                     "требуют не меньше 20000000000 треугольников"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("наибольшая площадь треугольника 1E-9 (общее ограничение MAXAREA (ключ a))"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "solvers" / "a_poly.ele"));
}

// The disc example with a maximum triangle area of 6E-7 asks for 5·10^7
// triangles, which morvis would hold in some 130 GB: MESH refuses at once,
// before any mesher starts (one that did would sleep here for half a minute;
// the real one took 105 s and 12 GB to run out of memory).
TEST_F(MeshCommandFile, TheDiscAtMaxArea6E7IsRefusedAtOnce) {
  if (MeshTriangleLimit(DefaultMesherMemoryLimit()) >= 50'000'000u) GTEST_SKIP() << "this machine could hold the mesh";
  fs::remove(dir / "tri_main");
  dir.Write("tri_main", "#!/bin/sh\ntouch ran\nexec sleep 30\n");
  fs::permissions(dir / "tri_main", fs::perms::owner_exec, fs::perm_options::add);
  std::ifstream example(MORVIS_EXAMPLES_DIR "/pzt_disk.inp", std::ios::binary);
  std::stringstream text;
  text << example.rdbuf();
  const std::string disc = text.str();
  const size_t mesh = disc.find("\nMESH");
  ASSERT_NE(mesh, std::string::npos);
  dir.Write("disc.inp", disc.substr(0, mesh + 1) + "SETMESHOPT,MINANGLE,28\nSETMESHOPT,MAXAREA,6E-7\nMESH\n");

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunCommandFile("disc.inp"), 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  const std::string log = dir.Read("run.log");
  EXPECT_NE(log.find("(MESH): Сетка слишком велика для памяти: ограничения площади треугольников требуют не меньше "
                     "33333333 треугольников (в сетке их будет около 50000000)"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("наибольшая площадь треугольника 6E-7 (общее ограничение MAXAREA (ключ a))"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "solvers" / "ran"));
}

}  // namespace
}  // namespace morvis
