/*
 * Turns the mesh objects of a 3DS file into vertices, edges and triangles appended to a document.
 * The file is first converted into lists of the import's own, so a fault found while reading or
 * converting is reported before the document is touched. Numbers are translated twice, from an
 * object's corner to a list vertex and from a list vertex to a document vertex, each time through
 * a table filled as the vertices are added. A refusal travels as false plus the last warning.
 */
#include "preprocessing/import/import_3ds.h"

#include <algorithm>
#include <exception>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/services/console_line.h"
#include "kernel/services/user_services.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr int kImportWarningCode = -1;
constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};

// Face bits of the visible edges and the corner pairs they join.
struct VisibleEdge3DS {
  std::uint16_t bit;
  int from, to;
};
// Flags 6 are 0x2 and 0x4, so the sides 1-2 and 0-1 become edges and the side 0-2 stays hidden.
constexpr VisibleEdge3DS kVisibleEdges3DS[] = {{0x1, 0, 2}, {0x2, 1, 2}, {0x4, 0, 1}};

// Whether an imported point lies on a triangle of the document. The triangle
// list deletes a triangle that a new vertex lies on (a drawn point splits the
// face); imported vertices split nothing, so such an import would silently
// cost the user those triangles.
bool LiesOnDocumentTriangle(const Point3& q, const Triangle_List& triangles, const Vertex_List& vertices) {
  const long double tolerance = GeometryTolerance();
  for (int t = 0; t < triangles.Count(); ++t) {
    const TriangleData* triangle = triangles.GetItem(t);
    if (triangle == nullptr) continue;
    const Point3 a = vertices.GetPoint(triangle->N1), b = vertices.GetPoint(triangle->N2),
                 c = vertices.GetPoint(triangle->N3);
    // A cheap box test before the full triangle test: with corner x values 0, 1 and 0, a point at
    // x = 5 is dropped at once. The box is widened by the tolerance so that points on its rim
    // still reach PointInTriangle3D.
    const auto outside = [&](long double v, long double p1, long double p2, long double p3) {
      return v < std::min({p1, p2, p3}) - tolerance || v > std::max({p1, p2, p3}) + tolerance;
    };
    if (outside(q.x, a.x, b.x, c.x) || outside(q.y, a.y, b.y, c.y) || outside(q.z, a.z, b.z, c.z)) continue;
    if (PointInTriangle3D(a, b, c, q)) return true;
  }
  return false;
}

}  // namespace

// The lists are filled while the objects are read, so after false they may hold part of the model
// and must be dropped by the caller.
bool Convert3DSMeshes(const std::vector<MeshObject3DS>& objects, Import3DSLists& lists) {
  // A warning left by earlier work would otherwise still be there after this conversion succeeds.
  ClearLastWarning();
  WriteOemLine("Загрузка 3DS файла ... Количество объектов = " + std::to_string(objects.size()));
  try {
    std::vector<int> mapping;
    int degenerate = 0;
    for (const MeshObject3DS& object : objects) {
      // Faces number their corners within their own object, so the table starts again for each
      // one.
      mapping.clear();
      for (size_t i = 0; i < object.points.size(); ++i) {
        const auto& p = object.points[i];
        // A float holds no value the model's files cannot, but for an
        // infinity or a NaN, which no project or solver file could carry.
        for (int k = 0; k < 3; ++k)
          if (!FitsExchangeFiles(p[k])) {
            SetLastWarning(FormatText("Неверный формат 3DS: вершина %d объекта \"%s\": %s",
                                      {static_cast<int>(i), object.name,
                                       ExchangeRangeRefusal(kAxisNames[k], FloatToStr(p[k]))}),
                           kImportWarningCode);
            return false;
          }
        mapping.push_back(lists.vertices.AddVertex(p[0], p[1], p[2]));
      }
      for (size_t f = 0; f < object.faces.size(); ++f) {
        const Face3DS& face = object.faces[f];
        int corner[3];
        for (int k = 0; k < 3; ++k) {
          // The chunk check refuses such a face in a file, but objects can also be passed in
          // directly, and the lookup below has no bound check of its own. With three points,
          // corner 3 is the first one refused.
          if (face.points[k] >= mapping.size()) {
            SetLastWarning("Неверный формат 3DS. Обнаружен сбой при Маппинге ", kImportWarningCode);
            return false;
          }
          corner[k] = mapping[face.points[k]];
        }
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) {
          // A face collapsed to a line bounds nothing; it is left out, in the log.
          ++degenerate;
          continue;
        }
        // The order of the corners does not matter to this search: after (0 1 2), the face (0 2 1)
        // is found and refused too.
        if (lists.triangles.FindTriangle(corner[0], corner[1], corner[2]) >= 0) {
          // Both sides of a face stored as two faces: one triangle cannot be
          // both, and dropping one silently would hide it.
          SetLastWarning(FormatText("Неверный формат 3DS: грань %d объекта \"%s\" повторяет другую грань тех же "
                                    "вершин (двусторонние модели не импортируются)",
                                    {static_cast<int>(f), object.name}),
                         kImportWarningCode);
          return false;
        }
        lists.triangles.AddTriangle(corner[0], corner[1], corner[2], 0, true);
        // Neighbouring faces often both mark their common side. A cube of 12 faces marks 24 sides
        // but has 12 edges, so a side already listed is passed over.
        for (const VisibleEdge3DS& e : kVisibleEdges3DS)
          if ((face.flags & e.bit) != 0 && !lists.edges.EdgeExists(corner[e.from], corner[e.to]))
            lists.edges.AddEdge(corner[e.from], corner[e.to]);
      }
    }
    // Left-out faces do not fail the import, so they go to the log and not into the last warning,
    // which stands for a refusal.
    if (degenerate > 0)
      LogWarning("Импорт 3DS: пропущено вырожденных граней (с повторяющейся вершиной): " + std::to_string(degenerate));
  } catch (const std::exception& e) {
    SetLastWarning(std::string("Ошибка импорта 3DS: ") + e.what(), kImportWarningCode);
    return false;
  }
  return true;
}

bool Load3DSLists(const std::filesystem::path& file, Import3DSLists& lists) {
  std::vector<MeshObject3DS> objects;
  std::string error;
  // The reader only returns its reason as text; it becomes the last warning here, so that callers
  // find every reason in one place.
  if (!ReadMeshObjects3DS(file, objects, error)) {
    SetLastWarning(error, kImportWarningCode);
    return false;
  }
  return Convert3DSMeshes(objects, lists);
}

bool Import3DS(const std::filesystem::path& file, Object_2D& document) {
  Import3DSLists lists;
  if (!Load3DSLists(file, lists)) return false;
  // Every vertex is tested before the first one is added, which is what lets a refusal leave the
  // document unchanged.
  if (document.Triangles.Count() > 0) {
    for (int i = 0; i < lists.vertices.Count(); ++i) {
      if (LiesOnDocumentTriangle(lists.vertices.GetPoint(i), document.Triangles, document.Vertices)) {
        SetLastWarning("Импорт отменен: вершины модели из файла лежат на треугольниках проекта, которые были бы "
                       "удалены. Импортируйте модель в проект без треугольников в этом месте.",
                       kImportWarningCode);
        return false;
      }
    }
  }
  // The document's vertex list has a placeholder at 0, so in a new document list vertex 0 becomes
  // number 1. All vertices go in before the first triangle, because a vertex added later would
  // delete a triangle it lies on.
  std::vector<int> mapping;
  mapping.reserve(static_cast<size_t>(lists.vertices.Count()));
  for (int i = 0; i < lists.vertices.Count(); ++i) {
    const Point3 p = lists.vertices.GetPoint(i);
    mapping.push_back(document.Vertices.AddVertex(p.x, p.y, p.z));
  }
  const auto mapped = [&](std::int32_t i) { return i >= 0 && i < static_cast<int>(mapping.size()); };
  for (int g = 0; g < lists.edges.Count(); ++g) {
    const EdgeData* edge = lists.edges.GetItem(g);
    if (!mapped(edge->V1) || !mapped(edge->V2)) {
      Services().MessageBox("Ошибка маппинга при импорте", "Баг", MessageButtons::Ok, MessageKind::Error);
      return true;
    }
    const int a = mapping[static_cast<size_t>(edge->V1)], b = mapping[static_cast<size_t>(edge->V2)];
    // Two list vertices keep separate numbers in the document, so this test only guards against
    // adding the same pair twice.
    if (!document.Edges.EdgeExists(a, b)) document.Edges.AddEdge(a, b);
  }
  for (int t = 0; t < lists.triangles.Count(); ++t) {
    const TriangleData* triangle = lists.triangles.GetItem(t);
    if (!mapped(triangle->N1) || !mapped(triangle->N2) || !mapped(triangle->N3)) {
      Services().MessageBox("Ошибка маппинга при импорте", "Баг", MessageButtons::Ok, MessageKind::Error);
      return true;
    }
    document.Triangles.AddTriangle(mapping[static_cast<size_t>(triangle->N1)],
                                   mapping[static_cast<size_t>(triangle->N2)],
                                   mapping[static_cast<size_t>(triangle->N3)], 0, true);
  }
  return true;
}

}  // namespace morvis
