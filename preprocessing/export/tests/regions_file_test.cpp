// regions.txt of layered and plain tasks.
#include <gtest/gtest.h>

#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/case_path.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/export/regions_file.h"
#include "preprocessing/export/tests/export_test_model.h"

namespace morvis {
namespace {

using testing::AddAreaAt;
using testing::AddRectangle;

// Two layers over the square 0..10: layer 0 (thickness 1.5) is solid, layer 1
// (thickness 2, three sub-layers) has a hole 2..4. The flattened mesh has
// triangles of region 1 outside the hole (twice), of region 2 inside it, one
// of region 0 (no area) and one of region 3 outside the square.
void BuildTwoLayerModel(Object_2D& document) {
  document.SetTaskClass(kLayersTask);
  document.Clear();
  document.Layers.GetLayer(0)->Thickness = 1.5L;
  document.Layers.Add(2, 3);
  AddRectangle(document, 0, 0, 10, 10, 0);
  AddRectangle(document, 0, 0, 10, 10, 1);
  AddRectangle(document, 2, 2, 4, 4, 1);
  ASSERT_GT(AddAreaAt(document, 8, 8, 0, false), 0);
  ASSERT_GT(AddAreaAt(document, 8, 8, 1, false), 0);
  ASSERT_GT(AddAreaAt(document, 3, 3, 1, true), 0);

  MeshVertex_List& nodes = document.MeshVertices;
  const int a = nodes.AddVertex(6, 6, 0), b = nodes.AddVertex(9, 6, 0), c = nodes.AddVertex(6, 9, 0);
  const int d = nodes.AddVertex(2.5L, 2.5L, 0), e = nodes.AddVertex(3.5L, 2.5L, 0), f = nodes.AddVertex(2.5L, 3.5L, 0);
  const int g = nodes.AddVertex(20, 20, 0), h = nodes.AddVertex(21, 20, 0), i = nodes.AddVertex(20, 21, 0);
  Element_List_Old& elements = document.MeshElements;
  elements.AddElement(g, h, i, -1, -1, -1, 3, 1);
  elements.AddElement(a, b, c, -1, -1, -1, 1, 1);
  elements.AddElement(d, e, f, -1, -1, -1, 2, 1);
  elements.AddElement(a, b, c, -1, -1, -1, 0, 1);
  elements.AddElement(b, c, a, -1, -1, -1, 1, 1);
}

TEST(RegionsFileTest, TwoLayerModelListsTheRegionsOfEachLayer) {
  Object_2D document;
  BuildTwoLayerModel(document);
  testing::TempDir dir;
  testing::ScopedCurrentDir here(dir.path());
  ASSERT_TRUE(WriteRegionsFile(document));
  // Layer 1 keeps region 1 once; layer 2 leaves out region 2, which lies in
  // its hole; region 3 lies in no layer.
  EXPECT_EQ(ReadFileNoCase(dir.path() / "regions.txt").value_or(""),
            "2\r\n"
            "   1  1.50000000000000E+0000 0   2 1 2 \r\n"
            "   2  2.00000000000000E+0000 3   1 1 \r\n");
}

TEST(RegionsFileTest, PlainTaskListsEveryAreaInOneLayer) {
  Object_2D document;
  AddRectangle(document, 0, 0, 10, 10, 0);
  AddRectangle(document, 20, 0, 30, 10, 0);
  AddRectangle(document, 40, 0, 50, 10, 0);
  AddAreaAt(document, 5, 5, 0, false);
  AddAreaAt(document, 25, 5, 0, true);
  AddAreaAt(document, 45, 5, 0, false);
  EXPECT_EQ(FormatRegionsText(document), "1\r\n1 1 0 3 1 2 3 \r\n");
}

TEST(RegionsFileTest, ThreeDimensionalTaskWritesNothing) {
  Object_2D document;
  document.SetTaskClass(k3DTask);
  document.Clear();
  testing::TempDir dir;
  EXPECT_FALSE(WriteRegionsFile(document, dir.path() / "regions.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "regions.txt"));
}

}  // namespace
}  // namespace morvis
