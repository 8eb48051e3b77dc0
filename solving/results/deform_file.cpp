#include "solving/results/deform_file.h"

#include <cmath>

#include "kernel/document/object_2d.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace {

// Node lines k = 1..n: a node number, u, v, phi. The vertices change only
// when the whole file reads well, and the values are kept nowhere but in the
// vertices: every line is checked first, then read again into its vertex.
void ReadDeformLines(const std::filesystem::path& path, Object_2D& document, bool clear_psi) {
  const int node_count = document.MeshVertices.Count() - 1;
  const ResultFileText lines(path);
  long double numbers[4];
  for (int k = 0; k < node_count; ++k) {
    if (static_cast<std::size_t>(k) >= lines.size())
      ThrowResultLineError(path, static_cast<std::size_t>(k) + 1,
                           "missing (the mesh has " + std::to_string(node_count) + " nodes)");
    if (!SplitResultNumbers(lines[static_cast<std::size_t>(k)], 4, numbers))
      ThrowResultLineError(path, static_cast<std::size_t>(k) + 1, "expected a node number and three values");
  }
  for (int k = 0; k < node_count; ++k) {
    VertexData* vertex = document.MeshVertices.GetItem(k + 1);
    if (vertex == nullptr) continue;
    SplitResultNumbers(lines[static_cast<std::size_t>(k)], 4, numbers);
    const long double u = numbers[1], v = numbers[2];
    vertex->Results[0] = u;
    vertex->Results[1] = v;
    vertex->Results[2] = numbers[3];
    if (clear_psi) vertex->Results[3] = 0;
    vertex->Results[8] = std::sqrt(u * u + v * v);
  }
}

}  // namespace

void ReadDeformFile(const std::filesystem::path& path, Object_2D& document) { ReadDeformLines(path, document, false); }

void ReadModeShapeFile(const std::filesystem::path& path, Object_2D& document) {
  ReadDeformLines(path, document, true);
}

}  // namespace morvis
