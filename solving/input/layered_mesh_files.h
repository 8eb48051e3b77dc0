#pragma once
// The two mesh files only a LAYERS task gets: the mesh polygons with their
// edges (AllSides.txt) and the elements around every mesh node
// (VrtxElement.dat with the offsets VrtxElement.idx). Other task classes get
// neither file.
#include <string>

namespace morvis {

class Object_2D;

/// Count of the mesh polygons (I), then per polygon from index 0: every edge
/// of its contour as edge number + 1, zeros up to 8 entries, then its Mark +
/// 1 (I5 each).
std::string AllSidesText(const Object_2D& document);
/// Per mesh node: its linked element numbers + 1 (I5 each; an empty line for
/// none).
std::string VertexElementsText(const Object_2D& document);
/// Per mesh node: how many links the nodes before it have (I5).
std::string VertexElementOffsetsText(const Object_2D& document);

/// "AllSides.txt"; nothing for other task classes.
void WriteAllSides(const Object_2D& document);
/// "VrtxElement.dat" and "VrtxElement.idx"; nothing for other task classes.
void WriteVertexElements(const Object_2D& document);

}  // namespace morvis
