#pragma once
// Whether the triangle areas asked of the mesher give a mesh the machine can
// hold, in the mesher and then in morvis. A bound far below the model's size
// (a maximum triangle area of 6e-7 on a plate of 10 × 2 mm asks for 5·10^7
// triangles) would run the mesher for minutes until its memory bound, or give
// a mesh that morvis cannot convert. So the count is weighed before the
// mesher starts: no triangle of an area is larger
// than the bound that applies to it, so the mesh has at least
//   sum over the areas of (area's own region) / (its bound)
// triangles; the mesher, which also makes triangles smaller than the bound,
// makes more. An area's region is the inside of the smallest closed contour of
// edges around its seed (as the project reader finds it) less the contours of
// the areas and holes directly inside it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace morvis {

class Composite_List;
class Edge_List;
class TMV_Layers;
class Vertex_List;

/// What a mesh takes on its road from the mesher to the solver files, per
/// triangle, measured with MESH and SOLVE on the disc example (a 10 x 2 mm
/// cross-section, q28) at 1.0·10^5, 1.0·10^6, 2.0·10^6 and 5.1·10^6 triangles:
/// - the mesher: 215-229 bytes resident (255 without q), 5 MB before its first
///   triangle;
/// - morvis, once the mesher has ended: 1 105-1 123 bytes when MESH has read the
///   files into the document, 2 526-2 529 (at 10^6 and 2·10^6) at its peak,
///   when SOLVE has converted the mesh to 6 nodes and written the solver files
///   (reading the solution back adds nothing);
/// and a mesh has 1.53-1.54 times the triangles of the estimate (1.71 at q33).
/// The two run one after the other, so the road needs the larger share; the
/// figures are rounded up.
inline constexpr std::uint64_t kMesherBytesPerTriangle = 300;
inline constexpr std::uint64_t kMesherBaseBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kMorvisBytesPerTriangle = 2600;
inline constexpr std::uint64_t kMorvisBaseBytes = std::uint64_t{64} << 20;
inline constexpr long double kMeshTrianglesPerEstimate = 1.5L;
/// A layered (LAYERS) task's MESH goes on from the plane mesh to the layered
/// one: a copy of every triangle on each level, each copy with its own area
/// polygon and area record (and the record its material's), built beside the
/// plane mesh. Measured the same way on a 10 x 2 mm plate at 1.3·10^4 to
/// 1.0·10^5 plane triangles on 1 to 16 levels, morvis's peak during MESH per
/// plane triangle: 3 535-3 720 bytes at one level, 6 036-6 216 at two,
/// 12 012-12 207 at four, 24 000-24 144 at eight, 48 353 at sixteen, the
/// same for the same triangles times levels; the package's solvers take no
/// layered task, so MESH is its peak. Rounded up: a share per plane triangle
/// and one per triangle and level.
inline constexpr std::uint64_t kLayeredPlaneBytesPerTriangle = 1300;
inline constexpr std::uint64_t kLayeredBytesPerTriangleAndLevel = 3000;
/// The library sizes its output arrays in int: 3 ints per triangle in bytes
/// stay below 2^31.
inline constexpr std::uint64_t kMesherMaxTriangles = (std::uint64_t{1} << 31) / 12;

/// What morvis holds per triangle of the mesher's mesh: a plane task's road to
/// the solver files, or a layered task's mesh on `levels` levels (0: a plane
/// task), never less than the plane road.
std::uint64_t MorvisBytesPerTriangle(int levels);

/// The most triangles the mesher's mesh may have when the mesher, and then
/// morvis with the mesh (copied onto `levels` levels for a layered task; 0: a
/// plane task), may each take `memory_limit` bytes.
std::uint64_t MeshTriangleLimit(std::uint64_t memory_limit, int levels = 0);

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
  std::string area_name;         // its name
  long double area_size = 0;     // its region's size
  long double bound = 0;         // the largest triangle area there
  bool bound_is_global = false;  // the switch line's number, not the area's own
  int levels = 0;                // a layered task's levels, each taking a copy of the mesh; 0: a plane task
};

/// The lists are those the mesher's graph is built from; they are not
/// changed. An area whose seed has no closed contour around it adds nothing.
/// Linear in the edges per area.
MeshSizeEstimate EstimateTriangleCount(Vertex_List& vertices, Edge_List& edges, Composite_List& areas,
                                       TMV_Layers& layers, const MeshAreaBounds& bounds);

/// "" when a mesh of about kMeshTrianglesPerEstimate times the estimate stays
/// within MeshTriangleLimit(memory_limit, estimate.levels); else the refusal
/// for the user: the triangles asked for (and on all levels of a layered
/// task), the memory and what it holds, and the area and bound that ask for
/// most.
std::string MeshSizeRefusal(const MeshSizeEstimate& estimate, std::uint64_t memory_limit);

/// Why a mesher that ran out of `memory_limit` bytes made so large a mesh, for
/// the user: the area bounds when the mesh they ask for fills half of it or
/// more in the mesher; else the minimum angle (switch q, `min_angle`; none:
/// no q) when it is above the one the mesher is sure to reach; else what is
/// known: the mesh comes out far finer than the bounds ask, which neither
/// they nor the angle explain (the model does not show which part the mesher
/// refines so far, and no part is guessed).
std::string MesherMemoryCause(const MeshSizeEstimate& estimate, std::uint64_t memory_limit,
                              std::optional<double> min_angle);

/// How fast the mesher makes a mesh, its files written: on the disc example
/// (q28) 1.0·10^6 triangles in 2.5 s and 5.1·10^6 in 13.7 s, rounded down.
inline constexpr long double kMesherTrianglesPerSecond = 350000;

/// Why a mesher ran past `time_limit`, for the user, as MesherMemoryCause
/// says it: the area bounds when the mesh they ask for takes the mesher half
/// of the time or more; else the angle; else that neither explains it.
std::string MesherTimeCause(const MeshSizeEstimate& estimate, std::chrono::milliseconds time_limit,
                            std::optional<double> min_angle);

}  // namespace morvis
