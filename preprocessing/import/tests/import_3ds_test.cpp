// IMPORT of 3DS files: fixtures are written with lib3ds's own writer, damaged
// ones byte by byte.
#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/import/import_3ds.h"
#include "preprocessing/import/import_commands.h"
#include "preprocessing/import/tds_file_reader.h"

namespace morvis {
namespace {

using Point = std::array<float, 3>;
struct Face {
  std::array<int, 3> corners;
  int flags;
};
struct Mesh {
  std::string name;
  std::vector<Point> points;
  std::vector<Face> faces;
};

// The helper returns void because ASSERT_TRUE leaves the function by a plain return. Numbers are
// narrowed to 16 bits without a check, so faulty corners such as 5 in a three-point mesh are
// written as given.
void Write3ds(const std::filesystem::path& path, const std::vector<Mesh>& meshes) {
  Lib3dsFile* file = lib3ds_file_new();
  for (const Mesh& m : meshes) {
    Lib3dsMesh* mesh = lib3ds_mesh_new(m.name.c_str());
    lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(m.points.size()));
    for (size_t i = 0; i < m.points.size(); ++i)
      std::copy(m.points[i].begin(), m.points[i].end(), mesh->pointL[i].pos);
    lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(m.faces.size()));
    for (size_t f = 0; f < m.faces.size(); ++f) {
      for (int k = 0; k < 3; ++k) mesh->faceL[f].points[k] = static_cast<Lib3dsWord>(m.faces[f].corners[k]);
      mesh->faceL[f].flags = static_cast<Lib3dsWord>(m.faces[f].flags);
    }
    // The file takes over the mesh, so freeing the file at the end frees the meshes as well.
    lib3ds_file_insert_mesh(file, mesh);
  }
  ASSERT_TRUE(lib3ds_file_save(file, path.string().c_str()));
  lib3ds_file_free(file);
}

// The unit cube, each side split along a diagonal; flags mark the four sides
// of each square visible and the diagonal hidden (6: A-B and B-C, 3: B-C and C-A).
Mesh Cube() {
  Mesh m{"CUBE", {}, {}};
  // The bits of the number are the coordinates: corner 5 is binary 101, so x = 1, y = 0, z = 1.
  for (int i = 0; i < 8; ++i) m.points.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
  // The corners of a square go round its rim, which makes the first and third one a diagonal. The
  // square 0 1 3 2 is split into (0 1 3) and (0 3 2), with 0-3 as the hidden side.
  const int squares[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& s : squares) {
    m.faces.push_back({{s[0], s[1], s[2]}, 6});
    m.faces.push_back({{s[0], s[2], s[3]}, 3});
  }
  return m;
}

// Shifting by x lets a test import several triangles that do not touch one another.
Mesh OneTriangle(int flags, float x = 0) {
  return {"TRI", {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}}, {{{0, 1, 2}, flags}}};
}

// A chunk: id, length (header included), body.
std::string Chunk(std::uint16_t id, const std::string& body) {
  std::string c(6, '\0');
  // The length includes the header: a two-byte body gives a chunk of length 8.
  const std::uint32_t length = static_cast<std::uint32_t>(body.size() + 6);
  c[0] = char(id & 0xFF), c[1] = char(id >> 8);
  for (int k = 0; k < 4; ++k) c[2 + k] = char((length >> (8 * k)) & 0xFF);
  return c + body;
}
std::string Word(std::uint16_t w) { return std::string{char(w & 0xFF), char(w >> 8)}; }

// lib3ds takes each face's normal from the corners as it reads the face list,
// so a face naming a vertex the object lacks (or a face list before the point
// list) must be refused by the chunk check, before lib3ds reads through it.
TEST(CheckChunks3DS, AFaceNamingAMissingVertexIsRefusedBeforeLib3dsReads) {
  const auto model = [](const std::string& mesh_body) {
    // The literal is taken with length 2 so that its closing zero byte is included; the chunk
    // check needs it to find the end of the object name.
    return Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, std::string("A", 2) + Chunk(0x4100, mesh_body))));
  };
  // Three points of 12 bytes. Their values do not matter, because the check looks only at counts
  // and numbers.
  const std::string points = Chunk(0x4110, Word(3) + std::string(36, '\0'));
  const auto faces = [](int a, int b, int c) { return Chunk(0x4120, Word(1) + Word(a) + Word(b) + Word(c) + Word(7)); };
  struct Case {
    const char* what;
    std::string bytes;
    std::string problem;
  };
  // With three points, 3 is the first corner out of range and 65535 the largest a 16-bit word can
  // hold. The last case uses valid numbers, but the point count is still 0 when its faces are met.
  const Case cases[] = {
      {"corners in range", model(points + faces(0, 1, 2)), ""},
      {"a corner past the points", model(points + faces(0, 1, 3)), kFaceVertexMissing3DS},
      {"a far corner", model(points + faces(65535, 1, 2)), kFaceVertexMissing3DS},
      {"faces before their points", model(faces(0, 1, 2) + points), kFaceVertexMissing3DS},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckChunks3DS(c.bytes), c.problem) << c.what;
}

// Runs IMPORT as a user would, through the command line. The command tables and the global
// document are shared by the whole program, so they are set up before each test and cleared after
// it.
class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application folder is pointed at the temporary one, so the test does not depend on the
    // real folder.
    SetAppDirOverride(dir.path());
    FormalCommands().Clear();
    CommandHandlers().Clear();
    RegisterImportCommands();
    document = &CreateGlobalDocument();
    ClearLastWarning();
  }
  void TearDown() override {
    DestroyGlobalDocument();
    FormalCommands().Clear();
    CommandHandlers().Clear();
    SetAppDirOverride({});
  }
  int Import(const std::filesystem::path& file, std::string& message) {
    std::string result;
    int flags = 0;
    // The command line is upper-cased on its way to the handler, so each successful import of a
    // lower-case file name also exercises the lookup without regard to case.
    return ExecuteCommandLine(document, "IMPORT,FILENAME=" + file.string(), result, message, flags, 0, 0);
  }

  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  Object_2D* document = nullptr;
};

TEST_F(ImportCommandTest, CubeComesWithItsFaceEdgesOnly) {
  const auto file = dir / "cube.3ds";
  Write3ds(file, {Cube()});
  std::string message;
  ASSERT_EQ(Import(file, message), kCommandDone) << message;

  // Vertices and edges have a placeholder at number 0, hence the added 1; triangles have none. Six
  // squares of two triangles make 12.
  EXPECT_EQ(document->Vertices.Count(), 1 + 8);
  EXPECT_EQ(document->Triangles.Count(), 12);
  // The twelve cube edges, as pairs of corners; no diagonals.
  std::set<std::pair<std::array<long double, 3>, std::array<long double, 3>>> edges;
  // Starts at 1 to pass over the placeholder.
  for (int g = 1; g < document->Edges.Count(); ++g) {
    const EdgeData* e = document->Edges.GetItem(g);
    const Point3 a = document->Vertices.GetPoint(e->V1), b = document->Vertices.GetPoint(e->V2);
    std::array<long double, 3> p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
    // The ends are put in order so that an edge stored in either direction gives the same entry.
    // The set then reaches twelve only if twelve different edges exist.
    if (q < p) std::swap(p, q);
    // Along a cube edge one coordinate changes; along a diagonal of a side two do.
    int differing = (p[0] != q[0]) + (p[1] != q[1]) + (p[2] != q[2]);
    EXPECT_EQ(differing, 1) << "a diagonal was imported as an edge";
    edges.insert({p, q});
  }
  EXPECT_EQ(document->Edges.Count(), 1 + 12);
  EXPECT_EQ(edges.size(), 12u);
}

TEST_F(ImportCommandTest, FlagsChooseTheEdgesAndImportsNeverMerge) {
  struct Case {
    int flags;
    int edges;
    float x;
  };
  // Flags 7 show all three sides, 0 none, and 4 only the side between the first two corners. The
  // triangles stand 5 apart, because one lying on an earlier triangle would be refused.
  for (const Case c : {Case{7, 3, 0}, Case{0, 0, 5}, Case{4, 1, 10}}) {
    SCOPED_TRACE(c.flags);
    const auto file = dir / ("tri" + std::to_string(c.flags) + ".3ds");
    Write3ds(file, {OneTriangle(c.flags, c.x)});
    // The document grows from case to case, so the counts are compared with those just before the
    // import.
    const int vertices = document->Vertices.Count(), edges = document->Edges.Count();
    const int triangles = document->Triangles.Count();
    std::string message;
    ASSERT_EQ(Import(file, message), kCommandDone) << message;
    EXPECT_EQ(document->Vertices.Count(), vertices + 3);
    EXPECT_EQ(document->Edges.Count(), edges + c.edges);
    EXPECT_EQ(document->Triangles.Count(), triangles + 1);
  }
}

TEST_F(ImportCommandTest, AModelOverTrianglesOfTheProjectIsRefusedAndNothingIsLost) {
  const auto file = dir / "tri.3ds";
  Write3ds(file, {OneTriangle(7)});
  std::string message;
  ASSERT_EQ(Import(file, message), kCommandDone) << message;
  // The same triangle again: its vertices would delete the first one.
  EXPECT_EQ(Import(file, message), kCommandFailed);
  EXPECT_NE(message.find("Импорт отменен"), std::string::npos) << message;
  // The counts are those of the first import, which shows that the refusal came before anything
  // was added.
  EXPECT_EQ(document->Vertices.Count(), 1 + 3);
  EXPECT_EQ(document->Edges.Count(), 1 + 3);
  EXPECT_EQ(document->Triangles.Count(), 1);
}

TEST_F(ImportCommandTest, BadFilesAreRefusedWithAReasonAndChangeNothing) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::string point_array = Chunk(0x4110, Word(3) + std::string(36, '\0'));
  // One face record: three corner numbers, then flags 7.
  const std::string face = Word(0) + Word(1) + Word(2) + Word(7);
  struct Case {
    const char* name;
    std::string bytes;    // written as they are, unless `meshes` is given
    std::vector<Mesh> meshes;
    const char* reason;   // a part of the message
  };
  // The truncated file has an inner chunk of 46 bytes inside an outer one of 52. Cut to 30 bytes,
  // it declares more than it holds and fails on the length in its first header.
  const std::vector<Case> cases = {
      {"text.3ds", "not a 3ds file at all", {}, "Неверный формат 3DS"},
      {"empty.3ds", "", {}, "Неверный формат 3DS"},
      {"truncated.3ds", Chunk(0x4D4D, Chunk(0x3D3D, std::string(40, '\0'))).substr(0, 30), {}, "Неверный формат 3DS"},
      // A face-material entry naming face 7 of a one-face mesh.
      {"material.3ds",
       Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, std::string("A", 2) +
                                                      Chunk(0x4100, point_array +
                                                                        Chunk(0x4120, Word(1) + face +
                                                                                          Chunk(0x4130, std::string("M", 2) + Word(1) + Word(7))))))),
       {}, "несуществующей грани"},
      {"vertex.3ds", "", {{"BAD", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 5}, 7}}}}, "Маппинге"},
      {"double.3ds", "", {{"TWO", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}, 7}, {{0, 2, 1}, 7}}}}, "двусторонние"},
      // No project or solver file holds such a coordinate.
      {"nan.3ds", "", {{"NAN", {{0, 0, 0}, {kNaN, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}, 7}}}},
       "вершина 1 объекта \"NAN\": Недопустимое значение X=NAN: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
      {"infinity.3ds", "", {{"INF", {{0, 0, 0}, {1, 0, 0}, {0, 1, -kInfinity}}, {{{0, 1, 2}, 7}}}},
       "вершина 2 объекта \"INF\": Недопустимое значение Z=-INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte cases are written by dir.Write, which also gives the path; for mesh cases only the path
    // is formed here and lib3ds writes the file.
    const auto file = c.meshes.empty() ? dir.Write(c.name, c.bytes) : dir / c.name;
    if (!c.meshes.empty()) Write3ds(file, c.meshes);
    std::string message;
    EXPECT_EQ(Import(file, message), kCommandFailed);
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(LastWarningText(), "");  // cleared after it became the message
    // Only the placeholders are left, so a refused file has added nothing and the next case can
    // use the same document.
    EXPECT_EQ(document->Vertices.Count(), 1);
    EXPECT_EQ(document->Edges.Count(), 1);
    EXPECT_EQ(document->Triangles.Count(), 0);
  }
  std::string message;
  // No file is found under this name, so the handler reports it without starting the import.
  EXPECT_EQ(Import(dir / "missing.3ds", message), kCommandFailed);
  EXPECT_NE(message.find("не найден"), std::string::npos) << message;
}

}  // namespace
}  // namespace morvis
