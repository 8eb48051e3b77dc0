// The solid description and ROAREA.TXT of the layered export, block by block
// against text written from their layout.
#include <gtest/gtest.h>

#include <string>

#include "kernel/document/project/object_2d.h"
#include "preprocessing/export/layered_export.h"
#include "preprocessing/export/tests/export_test_model.h"

namespace morvis {
namespace {

using testing::AddAreaAt;
using testing::AddRectangle;

// Geometry: the square 0..10 in layer 0 (thickness 2, no sub-layers) and in
// layer 1 (thickness 4, three sub-layers). Source: the flattened square
// (polygon 0) and a square 20..30 that no layer covers (polygon 1).
struct TwoLayerSource {
  TwoLayerSource() {
    document.SetTaskClass(kLayersTask);
    document.Clear();
    // Clear leaves one layer, so the first is changed in place and only the second is added.
    document.Layers.GetLayer(0)->Thickness = 2;
    document.Layers.Add(4, 3);
    AddRectangle(document, 0, 0, 10, 10, 0);
    AddRectangle(document, 0, 0, 10, 10, 1);
    // The two areas get indices 1 and 2 in this order, which the expected blocks show as their
    // material numbers.
    AddAreaAt(document, 5, 5, 0, false);
    AddAreaAt(document, 5, 5, 1, false);

    // These lists stand outside a document, so record 0 is filled by hand in each; the real
    // vertices and edges then number from 1, as the expected edge text has them.
    vertices.AddVertex(0, 0, 0);
    edges.AddEdge(0, 0);
    areas.AddAreaPoint(true, "", 0, 0, 0);
    for (const auto& [x0, x1] : {std::pair{0, 10}, std::pair{20, 30}}) {
      const int a = vertices.AddVertex(x0, 0, 0), b = vertices.AddVertex(x1, 0, 0);
      const int c = vertices.AddVertex(x1, 10, 0), d = vertices.AddVertex(x0, 10, 0);
      edges.AddEdge(a, b);
      edges.AddEdge(b, c);
      edges.AddEdge(c, d);
      edges.AddEdge(d, a);
      // The seeds are (5, 5) and (25, 5). The second lies outside both geometry squares, so
      // polygon 1 must not show up in the export.
      fields.AddPolygonFromVertices({a, b, c, d}, false, false, false, {x0 + 5.0L, 5, 0});
    }
  }
  Object_2D document;
  Vertex_List vertices;
  Edge_List edges{&vertices};
  Composite_List areas;
  TMV_Layers layers;
  // Keeps the addresses of the lists above, so it is declared after them and destroyed before
  // them; copying the struct would leave the pointers on the old lists.
  Skew_fields fields{&vertices, &layers, &areas, &edges};
};

// Expected text of one exported square 0..10. z and height come already formatted in 14 columns;
// heights is the sub-layer count followed by the heights themselves, or just "0" when there are
// none.
std::string Block(int layer, int material, const std::string& z, const std::string& height,
                  const std::string& heights) {
  std::string t = "Тип объекта=50\r\nНомер объекта=0\r\n";
  t += "Слой=" + std::to_string(layer) + "\r\nДырка=0\r\n";
  t += "Матерьял=" + std::to_string(material) + "\r\nЧисло точек в основании=4\r\n";
  t += "x=    0.00000000 y=    0.00000000 z=" + z + " b=1 n=   1\r\n";
  t += "x=   10.00000000 y=    0.00000000 z=" + z + " b=1 n=   2\r\n";
  t += "x=   10.00000000 y=   10.00000000 z=" + z + " b=1 n=   3\r\n";
  t += "x=    0.00000000 y=   10.00000000 z=" + z + " b=1 n=   4\r\n";
  t += "Вектор оси\r\nx=0 y=0 z=1\r\n";
  t += "Высота по вектору оси = " + height + "\r\n\r\n";
  t += "Число \"дырок\" в основании=0\r\nЧисло точек в основании=0\r\n";
  t += "Число \"дырок\" в крышке=0\r\nЧисло точек в основании=0\r\n";
  t += "Число высот=" + heights + "# - символ конца высот\r\n\r\n\r\n\r\n";
  return t;
}

TEST(LayeredExportTest, EachLayerWritesTheSourcePolygonsItCovers) {
  TwoLayerSource model;
  ASSERT_EQ(model.fields.Count(), 2);
  LayeredExportTexts texts;
  int counter = 0;
  for (int layer = 0; layer < 2; ++layer)
    ExportLayerFields(counter, model.fields, model.document.Fields, model.document.Layers, layer, texts);

  // One polygon is covered in each of the two layers, and the counter adds up over the calls.
  EXPECT_EQ(counter, 2);
  // Layer 1 starts at z = 2, the thickness of layer 0. Its three sub-layers cut the thickness 4
  // into four steps of 1, which gives the heights 3, 4 and 5.
  EXPECT_EQ(texts.description,
            Block(0, 1, "    0.00000000", "    2.00000000", "0") +
                Block(1, 2, "    2.00000000", "    4.00000000", "3  =3.000000  =4.000000  =5.000000"));
  const std::string edges = "4\r\n   1    1    2\r\n   2    2    3\r\n   3    3    4\r\n   4    4    1\r\n";
  // The same square is written once per layer, and its edge lines do not depend on the height.
  EXPECT_EQ(texts.edges, edges + edges);
}

TEST(LayeredExportTest, APolygonWithoutMatchingEdgesStopsTheExport) {
  TwoLayerSource model;
  Skew_field* polygon = model.fields.GetItem(0);
  // Leaves four vertices against three edges, the mismatch that ExportSingleSkew must refuse.
  polygon->Edges().Delete(0);
  LayeredExportTexts texts;
  EXPECT_THROW(ExportSingleSkew(0, *polygon, 0, *model.document.Fields.GetItem(0), model.document.Layers, texts),
               std::runtime_error);
}

}  // namespace
}  // namespace morvis
