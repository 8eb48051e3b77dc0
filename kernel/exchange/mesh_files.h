#pragma once
// The mesh as the solvers read it: nodes (data11.txt), edges with their
// boundary markers (data12.txt), elements as three edges (data13.txt) and the
// region of every element (DATA15.TXT). Counts leave out the placeholder item
// 0 of each list; numbers are list indexes.
//
// The text functions raise SolverInputRefusal for a mesh the solvers would
// misread (an empty list item, an element edge or an edge end that names
// nothing, an element region outside the areas); the writers turn that into
// SolverInputFileError with the reason, and a file that cannot be written
// into SolverInputFileError("Error writing DATA11.TXT") and so on.
#include <string>

namespace morvis {

class Object_2D;

/// Count (I5), then x, y, z of every mesh vertex (R, one blank between).
std::string Data11Text(const Object_2D& document);
/// Count (I), then per mesh edge: both vertices, "0" and the full geometry
/// edge number under it (I5 each; a LAYERS task leaves the "0" out). The 3D
/// task class has no such file: refused.
std::string Data12Text(const Object_2D& document);
/// Count (I), then per element its edges E1, E2, E3 and 1 when one of them is
/// marked, else 0 (I5 each). Refused for the 3D task class.
std::string Data13Text(const Object_2D& document);
/// The Region of every element (I5), no count line; empty for the 3D class.
std::string Data15Text(const Object_2D& document);

void WriteData11(const Object_2D& document);  // "data11.txt"
void WriteData12(const Object_2D& document);  // "data12.txt"
void WriteData13(const Object_2D& document);  // "data13.txt"
void WriteData15(const Object_2D& document);  // "DATA15.TXT"

}  // namespace morvis
