#include "kernel/document/project/area_seeds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/document/project/object_2d.h"

namespace morvis {
namespace {

// A contour as the set of its edges, whichever way round it was walked.
std::vector<std::int32_t> EdgeSet(const Skew_field& field) {
  std::vector<std::int32_t> edges;
  for (const SkewEdge& e : field.Edges().Items()) edges.push_back(e.EdgeIndex);
  std::sort(edges.begin(), edges.end());
  return edges;
}

// The polygon linked to area record `area`, or nullptr.
Skew_field* LinkedField(const Skew_fields& fields, int area) {
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.GetItem(i)->AreaIndex() == area) return fields.GetItem(i);
  return nullptr;
}

// Builds the reader's polygon around `seed` in `scratch` and keeps it when it
// has the wanted edges; true then.
bool FindsContour(Skew_fields& scratch, const Point3& seed, const std::vector<std::int32_t>& wanted) {
  const int index = scratch.AddFieldAtPoint(seed);
  if (index < 0) return false;
  if (EdgeSet(*scratch.GetItem(index)) == wanted) return true;
  scratch.Delete(index);
  return false;
}

// Points just inside each edge of the polygon, on either side of its middle,
// ever closer to it (for narrow areas).
std::vector<Point3> CandidateSeeds(const Object_2D& document, const Skew_field& field, long double step,
                                   long double z) {
  std::vector<Point3> points;
  for (long double h = step; h > step / 1000; h /= 4) {
    for (const SkewEdge& e : field.Edges().Items()) {
      const Point3 a = document.Vertices.GetPoint(e.FirstVertex);
      const Point3 b = document.Vertices.GetPoint(e.SecondVertex);
      const long double dx = b.x - a.x, dy = b.y - a.y;
      const long double length = std::hypot(dx, dy);
      if (!(length > 0)) continue;
      const long double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      const long double nx = -dy / length, ny = dx / length;  // the left normal
      points.push_back({mx + h * nx, my + h * ny, z});
      points.push_back({mx - h * nx, my - h * ny, z});
    }
  }
  return points;
}

}  // namespace

int PlaceSeedsInsideTheirContours(Object_2D& document) {
  if (document.Fields.Count() == 0) return 0;
  // The reader's own search, over the same geometry, in its own order.
  Skew_fields scratch(&document.Vertices, &document.Layers, nullptr, &document.Edges);
  std::vector<int> order;
  for (int hole = 1; hole >= 0; --hole)
    for (int i = 1; i < document.Areas.Count(); ++i)
      if ((document.Areas.GetItem(i).IsHole != 0) == (hole == 1)) order.push_back(i);

  int moved = 0;
  long double step = -1;  // found when first needed
  for (int i : order) {
    Skew_field* field = LinkedField(document.Fields, i);
    if (field == nullptr || field->Edges().Count() == 0) continue;
    SubAreaPoint& area = document.Areas.GetItem(i);
    const std::vector<std::int32_t> wanted = EdgeSet(*field);
    if (FindsContour(scratch, {area.X, area.Y, area.Z}, wanted)) continue;
    if (step < 0) step = scratch.ProbeStep();
    for (const Point3& seed : CandidateSeeds(document, *field, step, area.Z)) {
      if (!FindsContour(scratch, seed, wanted)) continue;
      field->SetSeedPoint(seed);  // the area's seed too
      area.X = seed.x;
      area.Y = seed.y;
      ++moved;
      break;
    }
  }
  return moved;
}

}  // namespace morvis
