#pragma once
// Reading the mesher's output files <base>.nod, <base>.edg and <base>.ele back
// into plain arrays, checked before anything reaches the document: counts,
// record numbers, node and edge references. Linear in the size of the files.
#include <filesystem>
#include <string>
#include <string_view>

#include "preprocessing/triangle/triangle_mesh.h"

namespace morvis {

struct MeshFilesRead {
  bool ok = false;
  /// For the user when not ok:
  ///   "Ошибка доступа к файлу a_poly.edg"                      a file cannot be opened
  ///   "Файл преждевременно закончился: a_poly.nod"             a node or edge record cannot be read
  ///   "Файл преждевременно закончился: a_poly.ele номер строки:11"  triangle 11 cannot be read
  ///   "Неверные данные в файле a_poly.edg номер строки:3 (...)"     a record read but not usable
  std::string message;
  TriangleMesh mesh;  // empty when not ok
};

/// Reads the three files of `base` in `folder` (names matched without regard
/// to case), in the order nodes, edges, triangles. The record numbers must be
/// 1, 2, 3, ... (so that node k is nodes[k - 1]); the node file needs one
/// boundary marker, the edge file one marker, the element file three corners
/// and at least one attribute, the first of which is the triangle's region (a
/// whole number). Each triangle's edges are looked up in the edge list.
MeshFilesRead ReadTriangleMeshFiles(const std::filesystem::path& folder, std::string_view base);

}  // namespace morvis
