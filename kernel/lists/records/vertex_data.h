#pragma once
// The vertex record: coordinates, the selection mark, the block of boundary
// conditions and loads that the condition commands set and the solver-input
// writers read, the nodal results, and bookkeeping. The field names are those
// of the project file and the condition commands.
#include <array>
#include <cstdint>
#include <vector>

#include "kernel/global/result_names.h"
#include "kernel/lists/records/node_results.h"

namespace morvis {

/// Boundary conditions, loads and the normal of a vertex; copied as a whole.
/// A kind of 0 switches a condition off without clearing its value.
struct VertexAttributes {
  std::int32_t UnxKind = 0;  // 0 none, 1 "UX", 2 "UN"
  std::int32_t UtyKind = 0;  // 0 none, 1 "UY", 2 "UT"
  std::int32_t FnxKind = 0;  // 0 none, 1 "FX", 2 "FN"
  std::int32_t FtyKind = 0;  // 0 none, 1 "FY", 2 "FT"
  long double Unx = 0, Uty = 0, Fnx = 0, Fty = 0;              // real parts
  long double UnxIm = 0, UtyIm = 0, FnxIm = 0, FtyIm = 0;      // imaginary parts
  std::int32_t NormalPosition = 0;                             // 0 none, 1 "1-2", 2 "2-1"
  long double NormalX = 0, NormalY = 0;                        // unit normal
  friend bool operator==(const VertexAttributes&, const VertexAttributes&) = default;
};

struct VertexData {
  long double X = 0, Y = 0, Z = 0;
  VertexAttributes Attributes;
  NodeResults Results;                 // slot k: result name k
  std::vector<std::int32_t> Elements;  // mesh elements around the node (layered meshes)
  std::int32_t ElementCount = 0;       // entries of Elements in use
  std::int32_t UseCount = 0;           // extra uses; Delete removes the vertex only at 0
  std::int32_t NormalEdge = 0;         // edge the normal follows; 0 none
  std::int32_t Reserved = -1;          // read by nothing
  std::uint8_t Selected = 0;           // toggled by "S"; flagged vertices can be deleted together
  friend bool operator==(const VertexData&, const VertexData&) = default;
};

}  // namespace morvis
