/*
 * Carries a mesh from the mesher's output files into the document's lists in three stages: read
 * the files, check the edges, replace the old mesh. The first two stages leave the document
 * untouched, so a refusal there keeps the mesh it had. Once the replacement starts the old mesh is
 * gone, and an exception during the filling leaves the document with no mesh.
 */
#include "preprocessing/meshing/mesh_store.h"

#include <cstdint>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/lists/containers/edge_ends_index.h"
#include "platform/format_text.h"
#include "preprocessing/triangle/mesh_files_reader.h"

namespace morvis {
namespace {

// The smaller node goes into the upper half, so edges 7–3 and 3–7 share the key (3 << 32) | 7. The
// cast of b to 32 bits keeps a negative number from spreading its sign into that half.
std::uint64_t PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

std::string CheckMeshForDocument(const TriangleMesh& mesh) {
  EdgeEndsIndex seen;
  seen.Reserve(mesh.edges.size());
  for (size_t g = 0; g < mesh.edges.size(); ++g) {
    const MeshEdge& e = mesh.edges[g];
    if (!seen.Insert(PairKey(e.first, e.second), static_cast<int>(g + 1)))
      return FormatText("Ребро %d между узлами %d и %d в сетке повторяется",
                        {static_cast<int>(g + 1), e.first, e.second});
  }
  return {};
}

void StoreMesh(Object_2D& document, const TriangleMesh& mesh) {
  document.ClearMesh();
  const int nodes = static_cast<int>(mesh.nodes.size());
  const int edges = static_cast<int>(mesh.edges.size());
  const int triangles = static_cast<int>(mesh.triangles.size());
  // One slot more than the mesh has items, for the placeholder at index 0.
  document.MeshVertices.SetCapacity(nodes + 1);
  document.MeshEdges.SetCapacity(edges + 1);
  document.MeshElements.SetCapacity(triangles + 1);

  try {
    // The lists hold their placeholder at 0, so the files' numbers from 1 are
    // the list indices without any look-up.
    for (const MeshNode& node : mesh.nodes) document.MeshVertices.AddVertex(node.x, node.y, 0);
    // One block serves all the edges; only its Marker changes between calls.
    EdgeConditions block = DefaultEdgeConditions();
    for (const MeshEdge& edge : mesh.edges) {
      block.Marker = edge.marker;
      document.MeshEdges.AddEdgeWithAttributes(edge.first, edge.second, block);
    }
    for (const MeshTriangle& t : mesh.triangles)
      document.MeshElements.AddElement(t.nodes[0], t.nodes[1], t.nodes[2], t.edges[0], t.edges[1], t.edges[2],
                                       t.region, 1);
  } catch (...) {
    document.ClearMesh();  // no half mesh: out of memory leaves none at all
    throw;
  }

  document.MeshVertices.SetBaseCount(0);
  document.MeshEdges.SetBaseCount(0);
  document.Meshed = true;
  document.Solved = false;
}

bool ReadTriangleOutput(Object_2D& document, const std::filesystem::path& folder, std::string_view base,
                        std::string& message) {
  const MeshFilesRead read = ReadTriangleMeshFiles(folder, base);
  if (!read.ok) {
    message = read.message;
    return false;
  }
  // This has to come before StoreMesh, whose first step clears the old mesh.
  message = CheckMeshForDocument(read.mesh);
  if (!message.empty()) return false;
  StoreMesh(document, read.mesh);
  return true;
}

}  // namespace morvis
