// IMPORT from a command file run by morvis-run: the command is registered at
// start-up and what it appends is saved with the project.
#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// One quad of two faces; the shared diagonal is hidden.
void WriteQuad(const std::filesystem::path& path) {
  Lib3dsFile* file = lib3ds_file_new();
  Lib3dsMesh* mesh = lib3ds_mesh_new("QUAD");
  lib3ds_mesh_new_point_list(mesh, 4);
  const float points[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) mesh->pointL[i].pos[k] = points[i][k];
  lib3ds_mesh_new_face_list(mesh, 2);
  const int faces[2][4] = {{0, 1, 2, 6}, {0, 2, 3, 3}};
  for (int f = 0; f < 2; ++f) {
    for (int k = 0; k < 3; ++k) mesh->faceL[f].points[k] = static_cast<Lib3dsWord>(faces[f][k]);
    mesh->faceL[f].flags = static_cast<Lib3dsWord>(faces[f][3]);
  }
  lib3ds_file_insert_mesh(file, mesh);
  ASSERT_TRUE(lib3ds_file_save(file, path.string().c_str()));
  lib3ds_file_free(file);
}

TEST(ImportCommandFile, AnImportedModelIsSavedWithTheProject) {
  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  WriteQuad(dir / "quad.3ds");
  dir.Write("import.inp", "IMPORT,FILENAME=quad.3ds\r\nSAVEFILE,quad.sdo\r\n");
  const std::string command = "cd '" + dir.path().string() + "' && MORVIS_APP_DIR='" + dir.path().string() +
                              "' '" MORVIS_RUN_PATH "' import.inp >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Object_2D document;
  ASSERT_TRUE(document.LoadFromFile((dir / "quad.sdo").string(), false));
  EXPECT_EQ(document.Vertices.Count(), 1 + 4);
  EXPECT_EQ(document.Edges.Count(), 1 + 4);  // the four sides, not the diagonal
  EXPECT_EQ(document.Vertices.GetPoint(3).x, 2);
  EXPECT_EQ(document.Vertices.GetPoint(3).y, 2);
}

}  // namespace
}  // namespace morvis
