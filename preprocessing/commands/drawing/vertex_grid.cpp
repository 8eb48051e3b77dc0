#include "preprocessing/commands/drawing/vertex_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/lists/containers/vertex_list.h"

namespace morvis {
namespace {

// Cells far beyond any drawing are clamped; they stay consistent because
// inserting and looking up clamp alike.
constexpr long double kCellLimit = 4e18L;

}  // namespace

VertexGrid::VertexGrid(const Vertex_List& vertices, long double tolerance, const PlanBox& region)
    : vertices_(vertices), tolerance_(tolerance) {
  std::vector<int> inside;
  long double extent = 1;
  for (int v = 1; v < vertices.Count(); ++v) {
    if (vertices.GetItem(v) == nullptr) continue;
    const Point3 p = vertices.GetPoint(v);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!region.Empty() && !region.Holds(p, tolerance)) continue;
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    inside.push_back(v);
  }
  // A cell of the tolerance would give cell numbers beyond 64 bits for a
  // large drawing; a cell of a billionth of its extent keeps them small and
  // still holds only vertices that practically coincide.
  cell_ = std::max(2 * tolerance_, extent * 1e-9L);
  cells_.reserve(inside.size());
  for (const int v : inside) Insert(v);
}

long long VertexGrid::Cell(long double value) const {
  const long double c = std::floor(value / cell_);
  return static_cast<long long>(std::clamp(c, -kCellLimit, kCellLimit));
}

VertexGrid::Key VertexGrid::KeyOf(long double x, long double y) const {
  const auto cx = static_cast<std::uint64_t>(Cell(x));
  const auto cy = static_cast<std::uint64_t>(Cell(y));
  return cx * 0x9E3779B97F4A7C15ULL ^ (cy + 0x632BE59BD9B4E019ULL + (cx << 6) + (cx >> 2));
}

void VertexGrid::Insert(int v) {
  if (v <= 0 || v >= vertices_.Count() || vertices_.GetItem(v) == nullptr) return;
  const Point3 p = vertices_.GetPoint(v);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a damaged vertex matches nothing
  cells_[KeyOf(p.x, p.y)].push_back(v);
}

void VertexGrid::Remove(int v, const Point3& old_place) {
  if (!std::isfinite(old_place.x) || !std::isfinite(old_place.y)) return;
  const auto it = cells_.find(KeyOf(old_place.x, old_place.y));
  if (it == cells_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), v), list.end());
}

int VertexGrid::FindNearest(long double x, long double y, long double z) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  const long double t = tolerance_;
  int best = -1;
  long double best_distance = std::numeric_limits<long double>::infinity();
  // The box spans the cells of its corners; neighbouring keys may collide,
  // so every candidate is tested in full.
  std::vector<Key> keys;
  for (const long double cx : {x - t, x + t})
    for (const long double cy : {y - t, y + t}) {
      const Key key = KeyOf(cx, cy);
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
  for (const Key key : keys) {
    const auto it = cells_.find(key);
    if (it == cells_.end()) continue;
    for (const int v : it->second) {
      const Point3 p = vertices_.GetPoint(v);
      if (!(p.x - t < x && x < p.x + t && p.y - t < y && y < p.y + t && p.z - t < z && z < p.z + t)) continue;
      const long double d = std::sqrt((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) + (p.z - z) * (p.z - z));
      if (d < best_distance || (d == best_distance && v < best)) {
        best_distance = d;
        best = v;
      }
    }
  }
  return best;
}

}  // namespace morvis
