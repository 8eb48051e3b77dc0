/*
 * Lists the mesh polygons with their edges, and the elements linked to each mesh node, as number
 * tables. The node links are split into two texts, one with the links and one with running offsets
 * into them. Both walk the nodes in the same order and take their counts from LinkCount, which is
 * what keeps them in step. The two write functions check the task class themselves, so a caller
 * may call them for any task.
 */
#include "solving/input/layered_mesh_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/solver_input_error.h"

namespace morvis {
namespace {

using namespace input_numbers;

constexpr int kSidesPerLine = 8;  // edge entries of a line before the mark

/// The node's links in use; a count beyond the array would read past it.
int LinkCount(const VertexData* node, int k) {
  // A missing node counts as having no links: it gets an empty line in one file and leaves the
  // offset unchanged in the other.
  if (!node) return 0;
  // A negative count is refused as well, since it would make the running offset go backwards.
  if (node->ElementCount < 0 || node->ElementCount > static_cast<int>(node->Elements.size()))
    throw SolverInputRefusal("узел сетки " + std::to_string(k) + ": число связанных элементов " +
                             std::to_string(node->ElementCount) + " не совпадает со списком");
  return node->ElementCount;
}

}  // namespace

std::string AllSidesText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    const Skew_fields& polygons = document.MeshFields;
    InputText out;
    out.Line(F.Count(polygons.Count()));
    // Polygons are read from index 0, whereas the node loops below start at 1.
    for (int i = 0; i < polygons.Count(); ++i) {
      const Skew_field* polygon = polygons.GetItem(i);
      std::string line;
      const auto& sides = polygon->Edges().Items();
      for (const SkewEdge& side : sides) line += F(side.EdgeIndex + 1);
      // A triangle has three edge entries, so five zeros follow and the mark is the ninth number
      // of the line.
      for (int k = static_cast<int>(sides.size()); k < kSidesPerLine; ++k) line += F(0);
      out.Line(line + F(polygon->Mark() + 1));
    }
    return out.text();
  });
}

std::string VertexElementsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    const Vertex_List& nodes = document.MeshVertices;
    InputText out;
    for (int k = 1; k < nodes.Count(); ++k) {
      const VertexData* node = nodes.GetItem(k);
      std::string line;
      for (int j = 0; j < LinkCount(node, k); ++j) line += F(node->Elements[static_cast<size_t>(j)] + 1);
      out.Line(line);
    }
    return out.text();
  });
}

std::string VertexElementOffsetsText(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    const Vertex_List& nodes = document.MeshVertices;
    InputText out;
    long long offset = 0;
    for (int k = 1; k < nodes.Count(); ++k) {
      // The offset is written before this node's links are added. Nodes with 3, 0 and 2 links give
      // 0, 3 and 3; the total of 5 is not written.
      out.Line(F(offset));
      offset += LinkCount(nodes.GetItem(k), k);
    }
    return out.text();
  });
}

void WriteAllSides(const Object_2D& document) {
  if (document.GetTaskClass() != kLayersTask) return;
  WriteInputFile("AllSides.txt", "Error writing AllSides.TXT", [&] { return AllSidesText(document); });
}

void WriteVertexElements(const Object_2D& document) {
  if (document.GetTaskClass() != kLayersTask) return;
  // Both files come from the same unchanged document, so the offsets match the link lines; a
  // change to the node order or count in one text must be made in the other too.
  WriteInputFile("VrtxElement.dat", "Error writing VrtxElement", [&] { return VertexElementsText(document); });
  WriteInputFile("VrtxElement.idx", "Error writing VrtxElement", [&] { return VertexElementOffsetsText(document); });
}

}  // namespace morvis
