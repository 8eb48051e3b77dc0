// The QMG geometry file against a golden written from its layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/export/qmg_export.h"

namespace morvis {
namespace {

// Vertices 1..4, edges 1-2, 1-3, 2-3, 1-4 (4-2 is not an edge), triangles
// (1 2 3) and (1 2 4), one surface over both, one volume over the surface.
void BuildSmallBrep(Object_2D& document) {
  // The list starts with a placeholder as number 0, so these four calls give vertices 1 to 4. The
  // golden therefore has five vertex entries, the first one all zeros.
  document.Vertices.AddVertex(0, 0, 0);
  document.Vertices.AddVertex(1, 0, 0);
  document.Vertices.AddVertex(0, 2.25L, 0.5L);
  document.Vertices.AddVertex(-12345.5L, 0, 1);
  document.Edges.AddEdge(1, 2);
  document.Edges.AddEdge(1, 3);
  document.Edges.AddEdge(2, 3);
  document.Edges.AddEdge(1, 4);
  // Triangles have no placeholder: these two get numbers 0 and 1, which the surface below refers
  // to. The second has the sides 1-2, 1-4 and 2-4, and no edge joins 2 and 4, so its third side
  // appears in the golden as ребро-1.
  document.Triangles.AddTriangle(1, 2, 3, 0, false);
  document.Triangles.AddTriangle(1, 2, 4, 0, false);
  auto plane = std::make_unique<tPlaneSurface>(document.Triangles, "PLANE");
  plane->Add(0);
  plane->Add(1);
  // The surface is moved into the list, so the volume can only refer to it by the number returned
  // here.
  const int surface = document.Surfaces.AddSurface(std::move(plane));
  auto volume = std::make_unique<tVolume>(&document.Surfaces);
  volume->Add(surface);
  document.Volumes.Add(std::move(volume));
}

// The widths count characters, not UTF-8 bytes: the title has 33 characters and 49 spaces, 82 in
// all. The last comment line and the geo_global_id line carry no padding.
std::string GoldenHeader() {
  return "# MORVIS/QMG - исходная геометрия" + std::string(49, ' ') + "\r\n" +  //
         std::string(82, ' ') + "\r\n" +                                      //
         "# Объявление контура и его встроенной и подлинной размерности" + std::string(21, ' ') + "\r\n" +
         "brep_v2.0 3 3" + std::string(69, ' ') + "\r\n" +  //
         std::string(82, ' ') + "\r\n" +
         "# Необязательная глобальная пара \"свойство-значение\" (можно скобки оставить пустыми)\r\n" +
         std::string(82, ' ') + "\r\n" + "(geo_global_id  morvis)\r\n";
}

TEST(QmgBrepFileTest, SmallModelMatchesTheLayout) {
  Object_2D document;
  BuildSmallBrep(document);
  // The groups come in the order coordinates, vertices, edges, triangles, and the triangles once
  // more by name. A triangle lists its sides as edge numbers, then its corners with the last one
  // repeated: (1 2 3) becomes 1 2 3 3. The coordinate -12345.5 is wider than the usual column and
  // is expected whole, not cut.
  const std::string golden = GoldenHeader() +
      "(\r\n"
      "    0.0000000000000000000    0.0000000000000000000    0.0000000000000000000\r\n"
      "    0.0000000000000000000    0.0000000000000000000    0.0000000000000000000\r\n"
      "    1.0000000000000000000    0.0000000000000000000    0.0000000000000000000\r\n"
      "    0.0000000000000000000    2.2500000000000000000    0.5000000000000000000\r\n"
      " -12345.5000000000000000000    0.0000000000000000000    1.0000000000000000000\r\n"
      ")\r\n"
      "(\r\n"
      " вершина0 () () () ( (vertex 0 ) )\r\n"
      " вершина1 () () () ( (vertex 1 ) )\r\n"
      " вершина2 () () () ( (vertex 2 ) )\r\n"
      " вершина3 () () () ( (vertex 3 ) )\r\n"
      " вершина4 () () () ( (vertex 4 ) )\r\n"
      ")\r\n"
      "(\r\n"
      " ребро0 () (вершина0 вершина0) () ((bezier_curve 1 0 0))\r\n"
      " ребро1 () (вершина1 вершина2) () ((bezier_curve 1 1 2))\r\n"
      " ребро2 () (вершина1 вершина3) () ((bezier_curve 1 1 3))\r\n"
      " ребро3 () (вершина2 вершина3) () ((bezier_curve 1 2 3))\r\n"
      " ребро4 () (вершина1 вершина4) () ((bezier_curve 1 1 4))\r\n"
      ")\r\n"
      "(\r\n"
      " треуг0 () (ребро1 ребро2 ребро3) ((bezier_quad 1 1 1 2 3 3 ))\r\n"
      " треуг1 () (ребро1 ребро4 ребро-1) ((bezier_quad 1 1 1 2 4 4 ))\r\n"
      ")\r\n"
      "(\r\n"
      " треуг0 \r\n"
      " треуг1 \r\n"
      ")\r\n";

  // The file is read back from disk, so the encoding and the line ends are tested along with the
  // text.
  testing::TempDir dir;
  const auto file = dir.path() / "qmgdata.txt";
  ASSERT_TRUE(WriteQmgBrepFile(document, file));
  const auto bytes = ReadFileNoCase(file);
  ASSERT_TRUE(bytes.has_value());
  // The mesher reads Windows-1251: one byte per character, so the header
  // lines are 82 bytes wide.
  EXPECT_EQ(bytes->find("\r\n"), 82u);
  // The golden is a UTF-8 literal, so the bytes are converted back before the comparison.
  EXPECT_EQ(Cp1251ToUtf8(*bytes), golden);
}

TEST(QmgBrepFileTest, PlaceholdersOnlyGiveOneEntryEachAndNoVolumes) {
  Object_2D document;
  const std::string text = FormatQmgBrepText(document);
  // The formatted text is still UTF-8, so the header's byte length cuts it exactly where the first
  // group begins. The header itself is not compared here.
  const std::string body = text.substr(GoldenHeader().size());
  EXPECT_EQ(body,
            "(\r\n"
            "    0.0000000000000000000    0.0000000000000000000    0.0000000000000000000\r\n"
            ")\r\n(\r\n"
            " вершина0 () () () ( (vertex 0 ) )\r\n"
            ")\r\n(\r\n"
            " ребро0 () (вершина0 вершина0) () ((bezier_curve 1 0 0))\r\n"
            ")\r\n(\r\n"
            ")\r\n(\r\n"
            ")\r\n");
}

TEST(QmgBrepFileTest, AFileThatCannotBeCreatedGivesFalse) {
  Object_2D document;
  testing::TempDir dir;
  // The parent folder is missing, and the export is expected to fail instead of creating it.
  EXPECT_FALSE(WriteQmgBrepFile(document, dir.path() / "no-such-folder" / "qmgdata.txt"));
  // A folder of that name is not a file to overwrite, nor to remove.
  std::filesystem::create_directory(dir.path() / "taken");
  EXPECT_FALSE(WriteQmgBrepFile(document, dir.path() / "taken"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken"));
}

// Without room for the whole export the earlier file stays as it was.
TEST(QmgBrepFileTest, AnExportWithoutRoomKeepsTheEarlierFile) {
  Object_2D document;
  // With the placeholder there are 201 coordinate lines of 77 bytes, about 15 KB, so this group
  // alone passes the 4096 byte limit below.
  for (int i = 0; i < 200; ++i) document.Vertices.AddVertex(i, i * 0.5L, 0);
  testing::TempDir dir;
  dir.Write("qmgdata.txt", "earlier export");
  {
    // The limit ends with this block, before the folder is read again. If it were not active, the
    // export's result would say nothing about running out of room.
    const testing::ScopedFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());
    EXPECT_FALSE(WriteQmgBrepFile(document, dir.path() / "qmgdata.txt"));
  }
  EXPECT_EQ(dir.Read("qmgdata.txt"), "earlier export");
  // Any other entry would be a partial file left behind by the failed export.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "qmgdata.txt");
}

}  // namespace
}  // namespace morvis
