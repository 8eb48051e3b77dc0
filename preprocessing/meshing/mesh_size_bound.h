#pragma once
// Whether the triangle areas asked of the mesher give a mesh it can hold.
// A bound far below the model's size (a maximum triangle area of 1e-9 on a
// plate of 10 × 2 mm asks for 2·10^10 triangles) would run the mesher until
// its memory bound, and its failure would then name some other cause. So the
// count is weighed before the mesher starts: no triangle of an area is larger
// than the bound that applies to it, so the mesh has at least
//   sum over the areas of (area's own region) / (its bound)
// triangles; the mesher, which also makes triangles smaller than the bound,
// makes more. An area's region is the inside of the smallest closed contour of
// edges around its seed (as the project reader finds it) less the contours of
// the areas and holes directly inside it.
#include <cstdint>
#include <string>

namespace morvis {

class Composite_List;
class Edge_List;
class TMV_Layers;
class Vertex_List;

/// The mesher's resident bytes per triangle of its mesh (the library's
/// records and its output arrays: 296 measured on meshes of 1.5·10^6 and
/// 7.7·10^6 triangles), and what it takes before its first triangle (5 MB
/// measured). A mesh has about 1.5 times the triangles of the estimate, so
/// an estimate within the limit may still fail in the mesher, never the
/// other way round.
inline constexpr std::uint64_t kMesherBytesPerTriangle = 300;
inline constexpr std::uint64_t kMesherBaseBytes = std::uint64_t{16} << 20;
/// The library sizes its output arrays in int: 3 ints per triangle in bytes
/// stay below 2^31.
inline constexpr std::uint64_t kMesherMaxTriangles = (std::uint64_t{1} << 31) / 12;

/// The most triangles a mesh may have when the mesher may take
/// `memory_limit` bytes (with its base).
std::uint64_t MeshTriangleLimit(std::uint64_t memory_limit);

/// The area bounds as the mesher applies them: `area_switch` tells whether
/// the switch line turns the area bounds on at all ("a"); `global_max_area`
/// is its number (0: none), which bounds every triangle and stands for an
/// area's own bound of 0.
struct MeshAreaBounds {
  bool area_switch = false;  ///< any a: triangle areas bounded
  bool own_bounds = false;   ///< a bare a: the areas' own maxima apply
  long double global_max_area = 0;
};

/// The lower estimate of the triangle count and the area that gives most of it.
struct MeshSizeEstimate {
  long double triangles = 0;
  int area = 0;                  // index in the area list; 0: none
  long double area_size = 0;     // its region's size
  long double bound = 0;         // the largest triangle area there
  bool bound_is_global = false;  // the switch line's number, not the area's own
};

/// The lists are those the mesher's graph is built from; they are not
/// changed. An area whose seed has no closed contour around it adds nothing.
/// Linear in the edges per area.
MeshSizeEstimate EstimateTriangleCount(Vertex_List& vertices, Edge_List& edges, Composite_List& areas,
                                       TMV_Layers& layers, const MeshAreaBounds& bounds);

/// "" when the estimate stays within `limit` triangles; else the refusal for
/// the user: the estimate, the limit, and the area and bound that give most.
std::string MeshSizeRefusal(Vertex_List& vertices, Edge_List& edges, Composite_List& areas, TMV_Layers& layers,
                            const MeshAreaBounds& bounds, std::uint64_t limit);

}  // namespace morvis
