#pragma once
// Shared by the mesher tests: model graphs, running tri_main in a test folder,
// and running Triangle's own front end on the same file as the reference.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "preprocessing/triangle/mesh_files_reader.h"
#include "preprocessing/triangle/poly_writer.h"
#include "preprocessing/triangle/tri_main_runner.h"

namespace morvis::testing {

/// The helper program as built.
std::filesystem::path TriMainProgram();
/// Triangle's front end; empty when it is not installed.
std::filesystem::path ReferenceTriangleProgram();

/// The 10 x 10 square: points (0,0) (10,0) (10,10) (0,10), sides 1..4 in that
/// order, one area seeded at (5,5) with the given maximum triangle area.
PlanarGraph Square10(long double max_area = 0);

/// The .pol file of that square with maximum triangle area 10, written by
/// hand from the file's layout, byte by byte.
inline constexpr std::string_view kSquarePol =
    "# Первая строка: <# точек> <размерность (д.б. 2)> <# признаков> <# граничных маркеров (0 или 1)>\r\n"
    "4 2 0 1\r\n"
    "# Последующие строки: <точка #> <x> <y> [признаки] [граничный маркер]\r\n"
    "1  0.00000000000000E+0000  0.00000000000000E+0000\r\n"
    "2  1.00000000000000E+0001  0.00000000000000E+0000\r\n"
    "3  1.00000000000000E+0001  1.00000000000000E+0001\r\n"
    "4  0.00000000000000E+0000  1.00000000000000E+0001\r\n"
    "# Одна строка: <# отрезков> <# граничных маркеров (0 или 1)>\r\n"
    "4 1\r\n"
    "# Последующие строки: <отрезок #> <начальная точка><конечная точка> [граничный маркер]\r\n"
    "1 1 2  1\r\n"
    "2 2 3  2\r\n"
    "3 3 4  3\r\n"
    "4 4 1  4\r\n"
    "# Одна строка: <# вырезов>\r\n"
    "0\r\n"
    "1\r\n"
    "1  5.00000000000000E+0000  5.00000000000000E+0000 1  1.00000000000000E+0001\r\n";

/// triangle.ini with the switch line and "a_poly.pol", and the .pol file.
void WriteExchange(const std::filesystem::path& folder, std::string_view switch_line, const PlanarGraph& graph);

struct Meshed {
  MesherRun run;
  MeshFilesRead read;
};
/// Runs tri_main in `folder` (after WriteExchange) and reads a_poly.* back.
Meshed RunAndRead(const std::filesystem::path& folder, const MesherRunOptions& options = {});

/// Meshes the .pol text with Triangle's front end and the given switches in
/// `folder` and reads its output files with our reader.
MeshFilesRead ReferenceMesh(const std::filesystem::path& folder, const std::string& switches,
                            const std::string& poly_text);

/// Order-free views of a mesh, by coordinates: nodes (x, y, marker), edges
/// (ends sorted, marker) and triangles (corners sorted, region).
using NodeKey = std::tuple<double, double, int>;
using EdgeKey = std::tuple<std::array<double, 4>, int>;
using TriangleKey = std::tuple<std::array<double, 6>, int>;
std::vector<NodeKey> NodeSet(const TriangleMesh& mesh);
std::vector<EdgeKey> EdgeSet(const TriangleMesh& mesh);
std::vector<TriangleKey> TriangleSet(const TriangleMesh& mesh);

/// Signed area of a triangle of the mesh (positive counter-clockwise).
double Area(const TriangleMesh& mesh, const MeshTriangle& triangle);

}  // namespace morvis::testing
