#pragma once
// Writing the mesher's output files <base>.nod, <base>.edg and <base>.ele:
// numbered from 1, one boundary marker per node and per edge, one regional
// attribute per triangle; reals as the shortest text that reads back exactly.
#include <filesystem>
#include <string>
#include <string_view>

#include "preprocessing/triangle/triangle_mesh.h"

namespace morvis {

std::string FormatNodeFile(const TriangleMesh& mesh);
std::string FormatEdgeFile(const TriangleMesh& mesh);
std::string FormatElementFile(const TriangleMesh& mesh);

/// Writes the three files in `folder`. All three appear or none: they are
/// written under temporary names first and renamed at the end; on failure
/// nothing of them is left and `error` says why.
bool WriteMeshFiles(const std::filesystem::path& folder, std::string_view base, const TriangleMesh& mesh,
                    std::string& error);

/// The extensions of the three files and of their temporary twins.
inline constexpr std::string_view kNodeExtension = ".nod";
inline constexpr std::string_view kEdgeExtension = ".edg";
inline constexpr std::string_view kElementExtension = ".ele";
inline constexpr std::string_view kPartialSuffix = ".part";

}  // namespace morvis
