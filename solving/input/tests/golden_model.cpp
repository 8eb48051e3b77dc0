/*
 * Fills an empty document with a fixed plane model in four passes: geometry and areas, edge
 * conditions, vertex attributes, then a mesh written out number by number. The passes refer to
 * each other by numbers counted from 1, so the document has to start empty and the order of
 * additions must stay. The golden tests spell out the files expected from these values, so a
 * change here has to be carried into their texts.
 */
#include "solving/input/tests/golden_model.h"

#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {

void BuildGoldenPlaneModel(Object_2D& document) {
  AddGeometry(document, {{0, 0}, {1e-3, 0}, {1e-3, 5e-4}, {0, 5e-4}, {2e-3, 0}, {2e-3, 5e-4}},
              {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 3}});
  MaterialRecord pzt = Pzt4Material();
  pzt.ZETA = 1e-3;
  AddRegion(document, "Пьезокерамика", 5e-4, 2.5e-4, kPiezoFlags, pzt);
  // The hole takes place 2 in the area list, so steel is area 3 there but region 2 for the
  // elements below.
  document.Areas.AddAreaPoint(true, "", 5, 5, 0);
  MaterialRecord steel = IsotropicMaterial(2e11, 0.25, 7800);
  steel.ALPHA = 5;
  steel.BETA = 2e-7;
  AddRegion(document, "Сталь", 1.5e-3, 2.5e-4, kElasticFlags, steel, 0.5);

  EdgeConditions& bottom = ConditionsOf(document, 1);
  bottom.UnOn = 1;
  bottom.PhiKind = 1;
  EdgeConditions& electrode = ConditionsOf(document, 3);
  electrode.PhiKind = 2;
  electrode.ContactGroup = 1;
  electrode.Phi_s1 = electrode.Phi_s2 = 1e-9;
  EdgeConditions& left = ConditionsOf(document, 4);
  left.UtOn = 1;
  left.Ut_s1 = 1e-6;
  left.Ut_s2 = 2e-6;
  left.Ut_s1Im = 3e-7;
  EdgeConditions& shear = ConditionsOf(document, 5);
  shear.SigmaTKind = 1;
  shear.SigmaT_s1 = -1000;
  shear.SigmaT_s2 = -2000;
  shear.AcousticKind = 2;
  shear.Impedance_s1 = 1.5e6;
  shear.Impedance_s2 = 7;  // carried by no file
  shear.HardWall = 1;
  EdgeConditions& punch = ConditionsOf(document, 6);
  punch.SigmaNKind = 2;
  punch.SigmaN_s1 = punch.SigmaN_s2 = 5e5;
  EdgeConditions& top = ConditionsOf(document, 7);
  top.SigmaNKind = 1;
  top.SigmaN_s1 = -1e6;
  top.SigmaN_s2 = -2e6;
  top.SigmaN_s1Im = 4e5;
  top.DnOn = 1;
  top.Dn_s1 = 1e-3;
  top.Dn_s2 = 2e-3;

  VertexAttributes& pinned = AttributesOf(document, 1);
  pinned.UnxKind = pinned.UtyKind = 1;
  VertexAttributes& turned = AttributesOf(document, 5);
  turned.UnxKind = 2;
  turned.Unx = 1e-6;
  turned.NormalPosition = 1;
  turned.NormalX = 0.6;
  turned.NormalY = 0.8;
  VertexAttributes& loaded = AttributesOf(document, 6);
  loaded.FnxKind = 1;
  loaded.Fnx = 10;
  loaded.FnxIm = 2;
  loaded.FtyKind = 2;
  loaded.Fty = -5;
  loaded.NormalY = 1;

  for (int k = 1; k <= 6; ++k) {
    const Point3 p = document.Vertices.GetPoint(k);
    document.MeshVertices.AddVertex(p.x, p.y, 0);
  }
  // Start node, end node, marker; the two diagonals have marker 0. After them the numbers part:
  // mesh edge 6 carries geometry edge 5.
  const int ends[9][3] = {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 4}, {1, 3, 0},
                          {2, 5, 5}, {5, 6, 6}, {6, 3, 7}, {2, 6, 0}};
  for (const auto& e : ends) {
    EdgeConditions block = DefaultEdgeConditions();
    block.Marker = static_cast<decltype(block.Marker)>(e[2]);
    document.MeshEdges.AddEdgeWithAttributes(e[0], e[1], block);
  }
  // Three nodes, then the mesh edges first-second, second-third and first-third, then the region:
  // nodes 1, 2, 3 are joined by edges 1, 2 and 5.
  document.MeshElements.AddElement(1, 2, 3, 1, 2, 5, 1, 1);
  document.MeshElements.AddElement(1, 3, 4, 5, 3, 4, 1, 1);
  document.MeshElements.AddElement(2, 5, 6, 6, 7, 9, 2, 1);
  document.MeshElements.AddElement(2, 6, 3, 9, 8, 2, 2, 1);
  document.Meshed = true;
}

}  // namespace morvis::testing
