/*
 * Produces the same block of zero lines for both starting time levels; its length depends only on
 * the mesh size.
 */
#include "solving/input/initial_state_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"

namespace morvis {

std::string InitialStateText(const Object_2D& document) {
  const std::string zero = input_numbers::R(0) + "\r\n";
  // Both counts include the placeholder item, so counts of 10 vertices and 20 edges give 3 × 30 =
  // 90 lines.
  const size_t lines = 3 * static_cast<size_t>(document.MeshVertices.Count() + document.MeshEdges.Count());
  std::string text;
  // Every line is the same string, so this reservation fits the whole text exactly.
  text.reserve(lines * zero.size());
  for (size_t k = 0; k < lines; ++k) text += zero;
  return text;
}

void WriteInitialState0(const Object_2D& document) {
  WriteInputFile("Ai0.txt", "Error writing Ai0TXT.TXT", [&] { return InitialStateText(document); });
}

void WriteInitialStateM1(const Object_2D& document) {
  WriteInputFile("AiM10.txt", "Error writing Ai0TXT.TXT", [&] { return InitialStateText(document); });
}

}  // namespace morvis
