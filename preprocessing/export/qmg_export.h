#pragma once
// The three-dimensional boundary model (vertices, edges, triangles and the
// triangles of every volume) as a geometry file of the QMG mesher
// ("brep_v2.0"), which lies outside the package and reads Windows-1251 text.
#include <filesystem>
#include <string>

namespace morvis {

class Object_2D;

/// The file text (UTF-8; CR LF). Numbering is 0-based over every record of
/// each list, the placeholders 0 included. A missing edge of a triangle is
/// written as -1.
std::string FormatQmgBrepText(Object_2D& document);

/// Writes the file in Windows-1251; false when it cannot be built, created or
/// written (a half-written file is removed).
bool WriteQmgBrepFile(Object_2D& document, const std::filesystem::path& file);

}  // namespace morvis
