#include "solving/results/deform_file.h"

#include <algorithm>
#include <cmath>

#include "kernel/document/project/object_2d.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace {

// Node lines k = 1..n: a node number, u, v, phi; then nothing but blank
// lines. The vertices change only when the whole file reads well, and the
// values are kept nowhere but in the vertices: the file is read through once
// to check it (to its end, so that a file cut short is named as such), then
// again into the vertices.
void ReadDeformLines(const std::filesystem::path& path, Object_2D& document, bool clear_psi) {
  const auto node_count = static_cast<std::size_t>(std::max(document.MeshVertices.Count() - 1, 0));
  long double numbers[4];
  std::string_view line;
  {
    ResultLineReader lines(path);
    std::size_t first_bad = 0, node_lines = 0;
    while (lines.Next(line)) {
      if (IsBlankResultLine(line) && lines.LinesRead() > node_count) continue;
      node_lines = lines.LinesRead();
      if (first_bad == 0 && node_lines <= node_count && !SplitResultNumbers(line, 4, numbers)) first_bad = node_lines;
    }
    if (first_bad != 0) ThrowResultLineError(path, first_bad, "expected a node number and three values");
    CheckNodeLineCount(path, 1, node_lines, node_count);
  }
  ResultLineReader lines(path);
  for (std::size_t k = 1; k <= node_count && lines.Next(line); ++k) {
    VertexData* vertex = document.MeshVertices.GetItem(static_cast<int>(k));
    if (vertex == nullptr) continue;
    SplitResultNumbers(line, 4, numbers);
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
