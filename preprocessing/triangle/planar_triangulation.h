#pragma once
// Triangulation of a planar straight-line graph for the flat faces of 3-D
// selections, in place of Triangle.DLL's triangulate and its message buffer.
// The graph goes to the mesher helper program in a private temporary folder,
// so a failing mesher comes back as a message, as for the MESH exchange.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "preprocessing/triangle/tri_main_runner.h"

namespace morvis {

/// Indices from 0, as in the library's exchange record.
struct PlanarTriangulationInput {
  std::vector<std::array<double, 2>> points;
  std::vector<std::array<int, 2>> segments;  // point indices; a segment from a point to itself is ignored
  std::vector<std::array<double, 2>> holes;  // a point inside each hole
};

struct PlanarTriangulation {
  bool ok = false;
  std::string message;                       // why not, for the user
  std::vector<std::string> mesher_messages;  // the mesher's output, line by line
  /// Output points: with "Y" and no area or quality switch these are the
  /// input points, same indices, same values.
  std::vector<std::array<double, 2>> points;
  std::vector<int> point_markers;  // number from 1 of an input segment through the point, 0 inside
  std::vector<std::array<int, 3>> triangles;  // point indices
  std::vector<std::array<int, 2>> edges;      // point indices
  std::vector<int> edge_markers;              // number from 1 of the input segment under the edge, 0 inside
};

/// Triangulates the graph with Triangle's switches ("pezY": the graph, an edge
/// list, numbering from 0, no points added on segments). Numbering from 0 is
/// what the result always has; the helper's own rules on switches apply
/// (p, e and A always on; switches that change numbering or outputs left out).
PlanarTriangulation TriangulatePlanarGraph(const PlanarTriangulationInput& input,
                                           std::string_view switches = "pezY",
                                           const MesherRunOptions& options = {});

}  // namespace morvis
