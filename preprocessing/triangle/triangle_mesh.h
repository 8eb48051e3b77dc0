#pragma once
// A triangle mesh as the mesher returns it: nodes, edges and triangles in the
// order of its node (.nod), edge (.edg) and element (.ele) files.
//
// Numbering: node k of the files is nodes[k - 1], edge g is edges[g - 1];
// references between them (edge ends, triangle corners, triangle edges) keep
// the files' numbers from 1, so they equal the indices in morvis's lists,
// which hold a placeholder at 0.
#include <array>
#include <vector>

namespace morvis {

struct MeshNode {
  double x = 0;
  double y = 0;
  int marker = 0;  // boundary marker: the .pol segment (geometry edge) number, 0 inside
};

struct MeshEdge {
  int first = 0;  // node numbers
  int second = 0;
  int marker = 0;  // the .pol segment number the edge lies on, 0 inside
};

struct MeshTriangle {
  std::array<int, 3> nodes{};  // N1, N2, N3
  int region = 0;              // the regional attribute: the area's number, 0 outside every area
  /// The edges N1-N2, N2-N3, N1-N3 by number; -1 where the edge file has none.
  std::array<int, 3> edges{-1, -1, -1};
};

struct TriangleMesh {
  std::vector<MeshNode> nodes;
  std::vector<MeshEdge> edges;
  std::vector<MeshTriangle> triangles;
};

}  // namespace morvis
