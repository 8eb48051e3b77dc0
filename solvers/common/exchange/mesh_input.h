#pragma once
// Reading the mesh files that morvis writes (DATA11.TXT to DATA15.TXT), and
// the refined mesh the solvers write (DATA21.TXT to DATA25.TXT), with
// every number checked against what it indexes: a vertex number must name a
// vertex, an edge number an edge, a region number a region, and the three
// edges of a triangle must close a triangle of non-zero area. A failure names
// the file and the line.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// DATA11.TXT to DATA15.TXT in the folder; COORD is sized NFULL x 3 with the
/// mid-edge rows still zero.
SolverMesh ReadSolverMesh(const std::filesystem::path& folder);

/// DATA21.TXT to DATA25.TXT as the solvers leave them (solver_output.h): the
/// refined mesh, checked as ReadSolverMesh checks its input, with every node
/// number (ends and mid-edge node of each edge) naming a row of DATA21.TXT.
/// COORD holds all NFULL rows; IEDGE column 3 the mid-edge node of each edge;
/// NNODE is NFULL - NE.
SolverMesh ReadRefinedMesh(const std::filesystem::path& folder);

/// Refuses an edge marker that names no row of the condition table GR.TXT
/// (NGR rows): "DATA12.TXT, line k: ...".
void CheckEdgeMarkers(const SolverMesh& mesh, int NGR);

/// Refuses a mesh without triangles and a region that some triangle uses
/// whose DOF flags (REGDOF row) are none of `allowed`; the message names the
/// region's flags and ends with `accepted` ("this solver takes ...").
void CheckRegionKinds(const SolverMesh& mesh, const std::vector<std::array<int, 6>>& allowed,
                      const std::string& accepted);

/// A body of revolution: refuses a vertex at a negative radius.
void CheckRadii(const SolverMesh& mesh);

/// The three distinct corners of triangle t in the order the edges give them:
/// the ends of edge 1, then the far corner. Valid after ReadSolverMesh.
struct TriangleCorners {
  int a, b, c;
};
TriangleCorners CornersOf(const SolverMesh& mesh, int t);

}  // namespace morvis::solvers
