#pragma once
// VertexGrid: the vertices of a drawing hashed by position, so that finding
// the vertex at a crossing point costs a few look-ups instead of a scan of
// the whole vertex list. It answers like Vertex_List.FindNearestVertex
// without adding: the nearest vertex strictly inside the box of half-width
// tolerance around the point (x, y and z), the lowest index among equals,
// never the placeholder 0.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/global/point3.h"
#include "preprocessing/commands/drawing/plan_box.h"

namespace morvis {

class Vertex_List;

class VertexGrid {
 public:
  /// Hashes the vertices 1..Count-1 of `vertices` (kept by reference) that
  /// lie within the tolerance of `region` (all of them when it is empty).
  VertexGrid(const Vertex_List& vertices, long double tolerance, const PlanBox& region = {});

  /// Enters vertex v at its place in the list (after it was added or moved);
  /// the caller vouches that it belongs to the region.
  void Insert(int v);
  /// Forgets vertex v at `old_place` (before it moves).
  void Remove(int v, const Point3& old_place);
  /// The vertex the tolerance box around (x, y, z) holds, nearest first; -1.
  int FindNearest(long double x, long double y, long double z) const;

 private:
  using Key = std::uint64_t;
  Key KeyOf(long double x, long double y) const;
  long long Cell(long double value) const;

  const Vertex_List& vertices_;
  long double tolerance_;
  long double cell_;  // at least the tolerance, so a box spans at most 2 x 2 cells
  std::unordered_map<Key, std::vector<int>> cells_;
};

}  // namespace morvis
