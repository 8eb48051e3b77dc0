// EXT: the far face of an extruded surface, built over copied vertices.
#include <gtest/gtest.h>

#include <set>

#include "layered_test_support.h"

namespace morvis {
namespace {

using Extrusion = testing::LayeredTest;

// The 10 x 10 square in z = 0 made a surface (ADDPLANE); vertices 1..4.
void MakeSquareSurface(Extrusion& t) {
  t.SelectEdges(t.Polygon({{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}}));
  ASSERT_EQ(t.Run("ADDPLANE").status, 0);
}

TEST_F(Extrusion, TheFarFaceLiesAtTheHeightAlongTheDirection) {
  struct Case {
    const char* line;
    long double z;  // of the copied corners; 0: along the face's own normal
  };
  for (const Case& c : {Case{"EXT,0,3,NX=0,NY=0,NZ=1", 3}, Case{"EXT,0,1.5,NX=0,NY=0,NZ=-2", -3},
                        Case{"EXT,0,3", 0}}) {
    SCOPED_TRACE(c.line);
    document.Clear();
    MakeSquareSurface(*this);
    const int old_vertices = document.Vertices.Count();
    const int old_edges = document.Edges.Count();
    const Point3 normal = static_cast<tPlaneSurface*>(document.Surfaces.GetItem(0)->GetItem(0))->GetNormal();
    const long double z = c.z != 0 ? c.z : 3 * normal.z;

    const auto out = Run(c.line);
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(out.flags, 0);
    // Four copies at (x, y, z), the four sides between them and nothing
    // joining old and new corners.
    ASSERT_EQ(document.Vertices.Count(), old_vertices + 4);
    std::set<std::array<long double, 3>> copies;
    for (int v = old_vertices; v < document.Vertices.Count(); ++v) {
      const Point3 p = document.Vertices.GetPoint(v);
      copies.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(copies, (std::set<std::array<long double, 3>>{{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}));
    EXPECT_EQ(document.Edges.Count(), old_edges + 4);
    for (int e = old_edges; e < document.Edges.Count(); ++e) {
      EXPECT_GE(document.Edges.GetItem(e)->V1, old_vertices);
      EXPECT_GE(document.Edges.GetItem(e)->V2, old_vertices);
    }
    // The far face: a surface of its own, two triangles over the copies.
    ASSERT_EQ(document.Surfaces.Count(), 2);
    const tGeoUnion& far = *document.Surfaces.GetItem(1)->GetItem(0);
    EXPECT_EQ(far.Count(), 2);
    for (std::int32_t t : far.Members())
      for (std::int32_t v : {document.Triangles.GetItem(t)->N1, document.Triangles.GetItem(t)->N2,
                             document.Triangles.GetItem(t)->N3})
        EXPECT_GE(v, old_vertices);
    EXPECT_EQ(document.Volumes.Count(), 0);  // the volume is not filed
  }
}

TEST_F(Extrusion, NothingToExtrudeFails) {
  MakeSquareSurface(*this);
  const int vertices = document.Vertices.Count();
  // A number that names no surface is a bad parameter, not "not properly
  // implemented" as the surface list's own index check made it.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {{"EXT,0,0", "Невозможно выдавить площадь"},
               {"EXT,1,5", "Неверный параметер SURFINDEX=1 (a surface 0..0)"},
               {"EXT,-1,5", "Неверный параметер SURFINDEX=-1 (a surface 0..0)"},
               {"EXT,X,5", "Неверный параметер SURFINDEX=X (a whole number)"},
               // Numbers the files cannot hold, typed or following from what was typed.
               {"EXT,0,1E100", "Недопустимое значение HEIGHT=1E100: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
               {"EXT,0,1,NZ=1E-200", "Недопустимое значение NZ=1E-200: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
               {"EXT,0,5E99,NX=0,NY=0,NZ=3",
                "Недопустимое значение HEIGHT=5E99: из него следует координата новой точки=1.5E100, а нужно конечное "
                "число меньше 1E+100 по модулю"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto out = Run(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(document.Surfaces.Count(), 1);
  }
  EXPECT_EQ(document.Vertices.Count(), vertices);
}

}  // namespace
}  // namespace morvis
