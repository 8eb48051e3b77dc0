#include "preprocessing/meshing/mesh_size_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_field.h"
#include "kernel/polygons/skew_fields.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "preprocessing/triangle/area_bound.h"
#include "preprocessing/triangle/switch_line.h"
#include "preprocessing/triangle/tri_main_runner.h"

namespace morvis {
namespace {

// |shoelace sum| / 2 over the polygon's vertex chain in the x-y plane.
long double PolygonSize(const Skew_field& polygon) {
  const std::vector<SimpleVertex>& chain = polygon.Vertices().Items();
  long double twice = 0;
  for (size_t k = 0; k < chain.size(); ++k) {
    const Point3& p = chain[k].Point;
    const Point3& q = chain[(k + 1) % chain.size()].Point;
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

// The contour the mesher's region of an area or hole is bounded by: the
// smallest closed contour of edges around its seed, as the project reader
// builds it. Seeds without one, or in a contour taken already, add nothing.
struct Contour {
  int area = 0;
  Point3 seed;
  Skew_field* polygon = nullptr;
  long double size = 0;
};

std::vector<Contour> SeedContours(Skew_fields& scratch, const Composite_List& areas) {
  std::vector<Contour> contours;
  for (int a = 1; a < areas.Count(); ++a) {
    const SubAreaPoint& area = areas.GetItem(a);
    const Point3 seed{area.X, area.Y, area.Z};
    const int index = scratch.AddFieldAtPoint(seed);
    if (index < 0) continue;
    Skew_field* polygon = scratch.GetItem(index);
    contours.push_back({a, seed, polygon, PolygonSize(*polygon)});
  }
  return contours;
}

// The largest triangle area the mesher allows in `area`; 0: none.
long double BoundOf(const SubAreaPoint& area, const MeshAreaBounds& bounds, bool& is_global) {
  const AreaTriangleBound bound =
      AreaBoundOf(bounds.area_switch, bounds.own_bounds, static_cast<double>(bounds.global_max_area),
                  static_cast<double>(area.MaxTriangleArea));
  is_global = bound.source == AreaTriangleBound::Source::kOverall;
  return bound.area;
}

// A count in whole triangles (rounded: the sizes carry rounding errors).
std::string Count(long double n) {
  return n < 1e15L ? std::to_string(static_cast<unsigned long long>(std::llround(n))) : FloatToStr(n, 3);
}

// The triangles a mesh of the estimate will have.
long double ExpectedTriangles(const MeshSizeEstimate& estimate) {
  return estimate.triangles * kMeshTrianglesPerEstimate;
}

// "область 1 (Пластина): её площадь 20, наибольшая площадь треугольника 6E-7
// (общее ограничение MAXAREA (ключ a))"
std::string AreaThatAsksMost(const MeshSizeEstimate& estimate) {
  const std::string source =
      estimate.bound_is_global ? "общее ограничение MAXAREA (ключ a)" : "собственное ограничение площади области";
  return FormatText(
      "область %d (%s): её площадь %s, наибольшая площадь треугольника %s (%s)",
      {estimate.area, estimate.area_name, FloatToStr(estimate.area_size, 6), FloatToStr(estimate.bound, 6), source});
}

}  // namespace

std::uint64_t MorvisBytesPerTriangle(int levels) {
  if (levels <= 0) return kMorvisBytesPerTriangle;
  return std::max(kMorvisBytesPerTriangle, kLayeredPlaneBytesPerTriangle +
                                               static_cast<std::uint64_t>(levels) * kLayeredBytesPerTriangleAndLevel);
}

std::uint64_t MeshTriangleLimit(std::uint64_t memory_limit, int levels) {
  const auto within = [memory_limit](std::uint64_t base, std::uint64_t per_triangle) {
    return memory_limit > base ? (memory_limit - base) / per_triangle : 0;
  };
  return std::min({within(kMesherBaseBytes, kMesherBytesPerTriangle),
                   within(kMorvisBaseBytes, MorvisBytesPerTriangle(levels)), kMesherMaxTriangles});
}

MeshSizeEstimate EstimateTriangleCount(Vertex_List& vertices, Edge_List& edges, Composite_List& areas,
                                       TMV_Layers& layers, const MeshAreaBounds& bounds) {
  Skew_fields scratch(&vertices, &layers, &areas, &edges);
  const std::vector<Contour> contours = SeedContours(scratch, areas);
  // Every contour's region loses the contours directly inside it: those whose
  // seed it holds and whose smallest enclosing contour it is. Contours of a
  // planar graph nest or lie apart, so the seed decides.
  std::vector<long double> region(contours.size());
  for (size_t i = 0; i < contours.size(); ++i) region[i] = contours[i].size;
  for (size_t inner = 0; inner < contours.size(); ++inner) {
    const Point3& seed = contours[inner].seed;
    size_t parent = contours.size();
    for (size_t outer = 0; outer < contours.size(); ++outer) {
      if (outer == inner || contours[outer].size <= contours[inner].size) continue;
      if (parent < contours.size() && contours[outer].size >= contours[parent].size) continue;
      if (contours[outer].polygon->InBounds(seed, true)) parent = outer;
    }
    if (parent < contours.size()) region[parent] -= contours[inner].size;
  }

  MeshSizeEstimate estimate;
  long double most = -1;
  for (size_t i = 0; i < contours.size(); ++i) {
    const SubAreaPoint& area = areas.GetItem(contours[i].area);
    if (area.IsHole != 0) continue;
    bool is_global = false;
    const long double bound = BoundOf(area, bounds, is_global);
    if (bound <= 0) continue;  // the mesher adds no points for the area's size
    const long double size = std::max<long double>(region[i], 0);
    const long double triangles = size / bound;
    estimate.triangles += triangles;
    if (triangles > most) {
      most = triangles;
      estimate.area = contours[i].area;
      estimate.area_name = area.Name;
      estimate.area_size = size;
      estimate.bound = bound;
      estimate.bound_is_global = is_global;
    }
  }
  return estimate;
}

std::string MeshSizeRefusal(const MeshSizeEstimate& estimate, std::uint64_t memory_limit) {
  const std::uint64_t limit = MeshTriangleLimit(memory_limit, estimate.levels);
  if (ExpectedTriangles(estimate) <= static_cast<long double>(limit)) return {};
  if (estimate.levels > 0)
    return FormatText(
        "Сетка слишком велика для памяти: ограничения площади треугольников требуют не меньше %s треугольников "
        "(в сетке их будет около %s, в слоистой сетке из %d уровней около %s), а памяти (предел %s на "
        "триангуляцию и на сетку в программе) хватит не больше чем на %s треугольников сетки с %d уровнями. "
        "Больше всего их требует %s. Увеличьте наибольшую площадь треугольника или уменьшите число слоёв",
        {Count(estimate.triangles), Count(ExpectedTriangles(estimate)), estimate.levels,
         Count(ExpectedTriangles(estimate) * estimate.levels), MegabytesText(memory_limit),
         Count(static_cast<long double>(limit)), estimate.levels, AreaThatAsksMost(estimate)});
  return FormatText(
      "Сетка слишком велика для памяти: ограничения площади треугольников требуют не меньше %s треугольников "
      "(в сетке их будет около %s), а памяти (предел %s на триангуляцию и на сетку в программе) хватит не "
      "больше чем на %s треугольников. Больше всего их требует %s. Увеличьте наибольшую площадь треугольника",
      {Count(estimate.triangles), Count(ExpectedTriangles(estimate)), MegabytesText(memory_limit),
       Count(static_cast<long double>(limit)), AreaThatAsksMost(estimate)});
}

namespace {

// The cause of a mesher that ran out of memory or time; `need` is what the
// mesh the bounds ask for takes of it, `bounds_fill` whether that is the
// greater part. When neither the bounds nor the angle explain it, only what
// is known is said: the model does not tell which of its parts the mesher
// refines so far (no cause is guessed).
std::string MesherCause(const MeshSizeEstimate& estimate, bool bounds_fill, const std::string& need,
                        std::optional<double> min_angle, bool for_memory) {
  if (estimate.area > 0 && bounds_fill)
    return FormatText(
        "ограничения площади треугольников требуют не меньше %s треугольников (в сетке их будет около %s, "
        "триангулятору на них нужно около %s); больше всего их требует %s. Увеличьте наибольшую площадь "
        "треугольника",
        {Count(estimate.triangles), Count(ExpectedTriangles(estimate)), need, AreaThatAsksMost(estimate)});
  if (min_angle && *min_angle > kSureMinimumAngle)
    return FormatText(
        "минимальный угол %s° (ключ q) больше %s°, до которых триангулятор заведомо заканчивает работу: "
        "уменьшите угол",
        {FormatSwitchNumber(*min_angle), FormatSwitchNumber(kSureMinimumAngle)});
  const std::string asked =
      estimate.triangles >= 1 ? FormatText(" (они требуют около %s, триангулятору на них нужно около %s)",
                                               {Count(ExpectedTriangles(estimate)), need})
                              : "";
  const std::string angle =
      min_angle ? FormatText("минимальный угол %s° триангулятор заведомо соблюдает",
                             {FormatSwitchNumber(*min_angle)})
                : std::string("минимальный угол не задан");
  if (for_memory)
    return FormatText(
        "сетка получается много мельче, чем требуют ограничения площади треугольников%s; %s, и по модели не "
        "видно, что заставляет триангулятор так мельчить сетку",
        {asked, angle});
  return FormatText(
      "ни ограничения площади треугольников%s, ни минимальный угол не объясняют такой долгой работы (%s), и "
      "по модели причина не видна",
      {asked, angle});
}

// "0.43 с", "12 с", "340 с".
std::string SecondsText(long double seconds) { return (seconds < 10 ? FloatToStr(seconds, 2) : Count(seconds)) + " с"; }

}  // namespace

std::string MesherMemoryCause(const MeshSizeEstimate& estimate, std::uint64_t memory_limit,
                              std::optional<double> min_angle) {
  const long double in_mesher =
      kMesherBaseBytes + ExpectedTriangles(estimate) * static_cast<long double>(kMesherBytesPerTriangle);
  return MesherCause(estimate, 2 * in_mesher >= static_cast<long double>(memory_limit),
                     MegabytesText(static_cast<std::uint64_t>(in_mesher)), min_angle, true);
}

std::string MesherTimeCause(const MeshSizeEstimate& estimate, std::chrono::milliseconds time_limit,
                            std::optional<double> min_angle) {
  const long double seconds = ExpectedTriangles(estimate) / kMesherTrianglesPerSecond;
  const long double limit = static_cast<long double>(time_limit.count()) / 1000;
  return MesherCause(estimate, 2 * seconds >= limit, SecondsText(seconds), min_angle, false);
}

}  // namespace morvis
