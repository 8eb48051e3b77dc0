/*
 * Builds the name of a per-step value file and loads that file into one result slot of the mesh
 * vertices. Values are collected and counted first, then stored, so a file that fails to parse
 * leaves the vertices as they were.
 */
#include "solving/results/us_result_file.h"

#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/global/warnings.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solving/results/result_text.h"
#include "kernel/tasks/solvers_folder.h"

namespace morvis {

std::string UsResultFilePath(int slot, int step) {
  const std::string name = std::string("US_") + kResultNames[static_cast<std::size_t>(slot)] + IntToStr8(step) + ".txt";
  return (SolversFolderPath() / name).string();
}

bool LoadUSResult(int slot, int step, Object_2D& document) {
  const std::string path = UsResultFilePath(slot, step);
  if (!FindPathNoCase(path)) {
    LogWarning(std::string("Невозможно загрузить US_") + kResultNames[static_cast<std::size_t>(slot)] +
               IntToStr8(step) + ".txt");
    return false;
  }
  const ResultFileText lines(path);
  std::vector<long double> numbers;
  if (lines.empty() || !SplitResultNumbers(lines[0], 1, numbers)) ThrowResultLineError(path, 1, "time expected");
  // Vertices are numbered from 1, so the count is one more than the last index.
  const int node_count = document.MeshVertices.Count() - 1;
  // One past the last non-blank line: with 3 nodes, a time line, 3 values and a blank line give 5,
  // cut to 4.
  std::size_t last = lines.size();
  while (last > 1 && IsBlankResultLine(lines[last - 1])) --last;
  std::vector<long double> values;
  // Stops at the end of a short file, leaving the mismatch to the count check below.
  for (int k = 1; k <= node_count && static_cast<std::size_t>(k) < last; ++k) {
    if (!SplitResultNumbers(lines[static_cast<std::size_t>(k)], 1, numbers))
      ThrowResultLineError(path, static_cast<std::size_t>(k) + 1, "a value expected");
    values.push_back(numbers[0]);
  }
  CheckNodeLineCount(path, 2, last - 1, static_cast<std::size_t>(node_count));
  // Indexing `values` up to `node_count` relies on the count check having passed; a null vertex is
  // skipped but still uses up its line.
  for (int k = 1; k <= node_count; ++k)
    if (VertexData* vertex = document.MeshVertices.GetItem(k))
      vertex->Results[static_cast<std::size_t>(slot)] = values[static_cast<std::size_t>(k) - 1];
  return true;
}

}  // namespace morvis
