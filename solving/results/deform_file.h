#pragma once
// DEFORM.TXT of a single-solution task: per mesh node a node number, two
// displacements and the potential. Lines are matched to the mesh vertices by
// position (line k is vertex k), as the solvers write them in node order.
#include <filesystem>

namespace morvis {

class Object_2D;

/// Reads u, v, phi (and uvsum = sqrt(u² + v²)) of mesh vertices 1..n.
/// ResultFileError "Error reading file: <path>" when the file cannot be
/// opened, with the line number when a line is missing or not numbers, or
/// when the file holds more node lines than the mesh has nodes (another
/// mesh's results); the vertices are changed only when the whole file read
/// well.
void ReadDeformFile(const std::filesystem::path& path, Object_2D& document);

/// Reads one mode file deform.N (same layout) into the vertices, psi := 0.
void ReadModeShapeFile(const std::filesystem::path& path, Object_2D& document);

}  // namespace morvis
