#pragma once
// SkewEdge: one directed edge of an area-polygon contour. In a contour each
// SecondVertex is the next edge's FirstVertex. Distance is used only while
// candidates are sorted (otherwise 0).
#include <cstdint>
#include <utility>

namespace morvis {

struct SkewEdge {
  std::int32_t EdgeIndex = -1;   // index into Edge_List
  std::int32_t FirstVertex = 0;
  std::int32_t SecondVertex = 0;
  long double Distance = 0;
  friend bool operator==(const SkewEdge&, const SkewEdge&) = default;
};

inline SkewEdge MakeSkewEdge(std::int32_t edge, std::int32_t first, std::int32_t second, long double distance = 0) {
  return {edge, first, second, distance};
}

inline void ReverseSkewEdge(SkewEdge& edge) { std::swap(edge.FirstVertex, edge.SecondVertex); }

}  // namespace morvis
