// ExtrudeSurface: each plane patch of a surface copied along a direction and
// filled again with BuildPlane.
#include "preprocessing/layered/extrusion.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kernel/lists/sets/edge_contours.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/surfaces.h"
#include "preprocessing/layered/flat_face.h"

namespace morvis {
namespace {

// What extrusion needs of one patch, taken before anything is added: new
// vertices and faces change the lists the patch refers to.
struct PatchOutline {
  Point3 normal;
  std::vector<std::int32_t> corners;  // every triangle corner, each once, in order of first use
  std::vector<std::vector<std::array<std::int32_t, 2>>> contours;  // boundary edges by their ends
};

std::vector<PatchOutline> OutlinePatches(tSurface& surface, Triangle_List& triangles, Edge_List& edges) {
  std::vector<PatchOutline> patches;
  for (int m = 0; m < surface.Count(); ++m) {
    const auto* patch = dynamic_cast<const tPlaneSurface*>(surface.GetItem(m));
    if (patch == nullptr) continue;
    PatchOutline outline;
    outline.normal = patch->GetNormal();
    std::vector<char> seen;
    for (std::int32_t t : patch->Members()) {
      const TriangleData* d = std::as_const(triangles).GetItem(t);
      for (std::int32_t v : {d->N1, d->N2, d->N3}) {
        if (static_cast<size_t>(v) >= seen.size()) seen.resize(static_cast<size_t>(v) + 1, 0);
        if (!seen[static_cast<size_t>(v)]) outline.corners.push_back(v);
        seen[static_cast<size_t>(v)] = 1;
      }
    }
    const auto contours = patch->GetBoundaryContours(&edges);
    for (int r = 0; contours && r < contours->Count(); ++r) {
      std::vector<std::array<std::int32_t, 2>> contour;
      for (std::int32_t e : contours->GetItem(r)->Members()) {
        const EdgeData* d = std::as_const(edges).GetItem(e);
        contour.push_back({d->V1, d->V2});
      }
      outline.contours.push_back(std::move(contour));
    }
    patches.push_back(std::move(outline));
  }
  return patches;
}

}  // namespace

bool ExtrudeSurface(int surface_index, Volume_List_BREP& volumes, std::unique_ptr<tVolume>& volume,
                    const Point3& direction, long double height) {
  tSurface_List& surfaces = *volumes.Surfaces();
  Triangle_List& triangles = *surfaces.Triangles();
  Edge_List& edges = *surfaces.Edges();
  Vertex_List& vertices = *edges.Vertices();
  volume = std::make_unique<tVolume>(&surfaces);

  const std::vector<PatchOutline> patches = OutlinePatches(*surfaces.GetItem(surface_index), triangles, edges);
  const bool own_normals = direction.x == 0 && direction.y == 0 && direction.z == 0;
  std::map<std::int32_t, std::int32_t> moved;  // old vertex -> its copy
  bool result = false;
  for (const PatchOutline& patch : patches) {
    const Point3 shift = ExtVectorScale(own_normals ? patch.normal : direction, height);
    // A zero move would lay a second face over the first, on vertices of
    // the same places.
    if (ExtVectorLength(shift) <= GeometryTolerance()) return false;
    for (std::int32_t v : patch.corners)
      if (moved.find(v) == moved.end()) moved.emplace(v, vertices.AddPoint(ExtVectorAdd(vertices.GetPoint(v), shift)));

    TEdgeSelections contours(edges);
    for (size_t r = 0; r < patch.contours.size(); ++r) {
      auto contour = std::make_unique<TEdgeSelection>(edges, "Граница " + std::to_string(r));
      for (const auto& ends : patch.contours[r]) {
        const auto a = moved.find(ends[0]);
        const auto b = moved.find(ends[1]);
        if (a == moved.end() || b == moved.end()) return false;
        contour->Add(edges.FindEdge(a->second, b->second, true));
      }
      contours.Add(std::move(contour));
    }
    const std::unique_ptr<TEdgeSelection> border = contours.Merge();
    std::unique_ptr<tPlaneSurface> face;
    result = BuildPlane(vertices, edges, triangles, face, *border);
    if (result && face && face->Count() > 0) volume->Add(surfaces.AddSurface(std::move(face)));
  }
  return result;
}

}  // namespace morvis
