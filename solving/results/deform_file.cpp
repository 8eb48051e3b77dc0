#include "solving/results/deform_file.h"

#include <cmath>
#include <vector>

#include "kernel/document/object_2d.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace {

struct DeformNodeValues {
  long double u, v, phi;
};

// All n node lines first, so a bad file leaves the vertices as they were.
std::vector<DeformNodeValues> ReadDeformNodeLines(const std::filesystem::path& path, int node_count) {
  const std::vector<std::string> lines = ResultFileLines(path);
  std::vector<DeformNodeValues> nodes;
  std::vector<long double> numbers;
  for (int k = 0; k < node_count; ++k) {
    if (static_cast<std::size_t>(k) >= lines.size())
      ThrowResultLineError(path, k + 1, "missing (the mesh has " + std::to_string(node_count) + " nodes)");
    if (!SplitResultNumbers(lines[k], 4, numbers))
      ThrowResultLineError(path, k + 1, "expected a node number and three values");
    nodes.push_back({numbers[1], numbers[2], numbers[3]});
  }
  return nodes;
}

void StoreDeformValues(const std::vector<DeformNodeValues>& nodes, Object_2D& document, bool clear_psi) {
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    VertexData* vertex = document.MeshVertices.GetItem(static_cast<int>(k) + 1);
    if (vertex == nullptr) continue;
    vertex->Results[0] = nodes[k].u;
    vertex->Results[1] = nodes[k].v;
    vertex->Results[2] = nodes[k].phi;
    if (clear_psi) vertex->Results[3] = 0;
    vertex->Results[8] = std::sqrt(nodes[k].u * nodes[k].u + nodes[k].v * nodes[k].v);
  }
}

}  // namespace

void ReadDeformFile(const std::filesystem::path& path, Object_2D& document) {
  StoreDeformValues(ReadDeformNodeLines(path, document.MeshVertices.Count() - 1), document, false);
}

void ReadModeShapeFile(const std::filesystem::path& path, Object_2D& document) {
  StoreDeformValues(ReadDeformNodeLines(path, document.MeshVertices.Count() - 1), document, true);
}

}  // namespace morvis
