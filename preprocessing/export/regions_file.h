#pragma once
// regions.txt: the layers of a layered task with the mesh regions that lie in
// each, written by MESH in "solvers" for the outside programs of layered
// tasks (nothing in the package reads it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

class Object_2D;

inline constexpr const char* kRegionsFileName = "regions.txt";

/// The mesh regions (element region numbers, in the order first met) whose
/// element centroid, at the height of layer `layer` (0-based), lies in a
/// geometry area polygon of that layer that is not a hole.
std::vector<std::int32_t> RegionsOfLayer(Object_2D& document, int layer);

/// The file text (CR LF); empty for a task of class "3D".
std::string FormatRegionsText(Object_2D& document);

/// Writes regions.txt into the current folder; false for a "3D" task or when
/// the file cannot be written.
bool WriteRegionsFile(Object_2D& document);
/// The same into `file`.
bool WriteRegionsFile(Object_2D& document, const std::filesystem::path& file);

}  // namespace morvis
