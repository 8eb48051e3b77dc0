#pragma once
// Shared by the meshing tests: a program folder of its own with the shipped
// task file and plug-ins, the mesher helper and triangle.ini; the meshing
// commands registered; a document and small models drawn into it; the
// document's mesh in the form the mesher files have, for comparisons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"
#include "preprocessing/triangle/triangle_mesh.h"

namespace morvis::testing {

/// Draws a closed polygon through the points (edges in order, the last back
/// to the first); returns the number of its first edge.
int AddPolygon(Object_2D& document, const std::vector<std::array<long double, 2>>& points);
/// An area (material record 0 of the base) or a hole seeded at (x, y);
/// returns its index.
int AddArea(Object_2D& document, long double x, long double y, long double max_area = 10);
int AddHole(Object_2D& document, long double x, long double y);

/// The document's mesh as the mesher files hold it (nodes, edges with
/// markers, triangles with regions and edges), for comparisons.
TriangleMesh DocumentMesh(const Object_2D& document);

/// Everything a failed MESH must leave as it was.
struct DocumentState {
  TriangleMesh mesh;
  bool meshed = false;
  bool solved = false;
  std::vector<long double> max_areas;
  int vertex_base = 0;
  int edge_base = 0;
};
DocumentState StateOf(const Object_2D& document);
bool operator==(const DocumentState& a, const DocumentState& b);

/// Signed area of a closed polygon (shoelace).
long double PolygonArea(const std::vector<std::array<long double, 2>>& points);

// Public members: table-driven tests arrange their cases in lambdas.
class MeshingTest : public ::testing::Test {
 public:
  MeshingTest();
  ~MeshingTest() override;

  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
  };
  /// One line through the plain executor, on `document`.
  Outcome Run(const std::string& line);

  /// triangle.ini in "solvers" with the switch line and the .pol name.
  void WriteSwitches(std::string_view switch_line, std::string_view pol_name = "a_poly.pol") const;
  /// Puts a shell script in place of the mesher helper program.
  void ReplaceMesher(std::string_view script) const;
  /// The text of a file in "solvers" ("" when missing).
  std::string SolversFile(std::string_view name) const;

  /// The 10 x 10 square of edges 1..4 with one area seeded at (5, 5).
  void DrawSquare(long double max_area = 10);

  TaskTestEnvironment env_;
  ScopedRecordingServices services_;
  Object_2D document;
};

}  // namespace morvis::testing
