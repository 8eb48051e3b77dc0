/*
 * Exercises the mesh exchange by writing a small model into a temporary folder, reading it back
 * and, where a refusal is expected, damaging one file or one field first. ReadSolverMesh has to
 * come first, because the boundary tables are checked against the mesh it returns. The refinement
 * tests continue that path: MTRINC adds the mid-edge nodes, WriteRefinedMesh writes them out and
 * ReadRefinedMesh takes them back. Numbering in files and tables starts at 1, while the model's
 * own vectors start at 0.
 */
#include "solvers/common/exchange/mesh_input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/output/solver_output.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

using morvis::testing::TempDir;

// The smallest mesh with an inner edge: four sides and one diagonal. The literal counts and
// indices in the tests below rest on it, so a change here changes them too.
testing::SolverInputModel UnitSquare() {
  testing::TestRegion steel{testing::ElasticFlags(), 0, testing::IsotropicMaterial(2e11, 0.3, 7800)};
  return testing::RectangleModel(0, 0, 1, 1, 1, 1, steel);  // 4 vertices, 5 edges, 2 triangles
}

TEST(ReadSolverMesh, ReadsTheMeshMorvisWrites) {
  TempDir dir;
  UnitSquare().Write(dir.path());
  const SolverMesh mesh = ReadSolverMesh(dir.path());
  EXPECT_EQ(mesh.NNODE, 4);
  EXPECT_EQ(mesh.NE, 5);
  EXPECT_EQ(mesh.NT, 2);
  EXPECT_EQ(mesh.NREG, 1);
  // Room for the mid-edge nodes is there before any refinement: 4 vertices + 5 edges = 9 rows.
  EXPECT_EQ(mesh.COORD.rows(), 9);
  EXPECT_EQ(mesh.IEDGE(1, 4), 1);  // bottom side
  EXPECT_EQ(mesh.REGDOF(1, 4), 0);
}

// Each case replaces one file of a valid model, so the refusal can come from that file alone. Edge
// 2 written as 2-1 counts as a repeat of edge 1 written as 1-2: direction does not matter. In the
// last case nodes 1, 2 and 3 lie on one line.
TEST(ReadSolverMesh, RefusesIndicesThatNameNothing) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"data12.txt", "2\r\n    1    2    0    1\r\n    2    9    0    2\r\n", "DATA12.TXT, line 3: node 9 of edge 2"},
      {"data12.txt", "2\r\n    1    2    0    1\r\n    2    1    0    0\r\n", "DATA12.TXT, line 3: edge 2 repeats edge 1"},
      {"data13.txt", "2\r\n    1    2    7    1\r\n    1    2    3    1\r\n", "DATA13.TXT, line 2: edge 7 of triangle 1"},
      {"data13.txt", "2\r\n    1    2    4    1\r\n    3    4    5    1\r\n", "DATA13.TXT, line 2: edges 1, 2 and 4"},
      {"DATA15.TXT", "    1\r\n    2\r\n", "DATA15.TXT, line 2: region 2 of triangle 2"},
      {"DATA15.TXT", "    1\r\n", "DATA15.TXT: the file ends after line 1"},
      {"data11.txt", "    4\r\n 0 0 0\r\n 1 0 0\r\n 2 0 0\r\n 0 1 0\r\n", "triangle 1 (nodes 1, 2, 3) has no area"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    UnitSquare().Write(dir.path());
    dir.Write(c.file, c.text);
    try {
      ReadSolverMesh(dir.path());
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ReadSolverMesh, RefusesLinesBeyondItsCount) {
  // A count damaged downwards (8 triangles read as 0) or a record repeated
  // left lines unread, and the run went on with another mesh.
  struct Case {
    const char* file;
    const char* what;
  } cases[] = {{"data11.txt", "mesh nodes"}, {"data12.txt", "mesh edges"}, {"data13.txt", "triangles"},
               {"DATA14.TXT", "regions"},    {"DATA15.TXT", "triangles"},  {"gr.txt", "model edges"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    UnitSquare().Write(dir.path());
    const std::string text = dir.Read(c.file);
    // Start of the last record: the search begins before the final line feed and so finds the one
    // ending the line above. For two lines of 7 bytes it starts at 12, finds 6 and gives 7.
    const size_t last = text.rfind('\n', text.size() - 2) + 1;
    dir.Write(c.file, text + "\r\n  \r\n");  // blank lines after the records are no damage
    const SolverMesh mesh = ReadSolverMesh(dir.path());
    // Both readers run for each file, so the extra line is met whichever of them reads it.
    ReadBoundaryTables(dir.path(), mesh);
    dir.Write(c.file, text + text.substr(last));
    try {
      ReadBoundaryTables(dir.path(), ReadSolverMesh(dir.path()));
      ADD_FAILURE() << "accepted";
    } catch (const SolverInputError& e) {
      std::string name = c.file;
      // Messages give the name in capitals even where the file on disk is in small letters. The
      // cast keeps toupper defined for negative char values.
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_NE(std::string(e.what()).find(name + ": 1 more line after the last of its " + c.what), std::string::npos)
          << e.what();
    }
  }
}

TEST(ReadBoundaryTables, RefusesVerticesOutsideTheMesh) {
  TempDir dir;
  testing::SolverInputModel m = UnitSquare();
  m.model_edges[0].un_on = 1;
  m.model_edges[0].v2 = 40;
  m.Write(dir.path());
  // One mesh serves all three parts, since the later writes change conditions only.
  const SolverMesh mesh = ReadSolverMesh(dir.path());
  EXPECT_THROW(ReadBoundaryTables(dir.path(), mesh), SolverInputError);
  m = UnitSquare();
  m.vertex_conditions.push_back({17, {1, 0, 0, 0}, {}, {1, 0}});
  m.Write(dir.path());
  EXPECT_THROW(ReadBoundaryTables(dir.path(), mesh), SolverInputError);
  m = UnitSquare();
  m.model_edges.pop_back();  // markers of the left side now name no row
  m.Write(dir.path());
  // The tables alone read well with three rows left; only comparing the mesh's markers with NGR
  // shows that the fourth is missing.
  const BoundaryTables tables = ReadBoundaryTables(dir.path(), mesh);
  EXPECT_THROW(CheckEdgeMarkers(mesh, tables.NGR), SolverInputError);
}

TEST(ReadComplexBoundaryTables, JoinsRealAndImaginaryPartsAndChecksTheAcousticKind) {
  TempDir dir;
  testing::SolverInputModel m = UnitSquare();
  m.model_edges[1].sigma_n_kind = 1;
  m.model_edges[1].sigma_n[1] = 3;
  m.model_edges[1].sigma_n_im[1] = -4;
  m.model_edges[2].acoustic_kind = 2;
  testing::TestVertexCondition v;
  v.vertex = 3;
  v.kinds[3] = 2;
  v.values[3] = 5;
  v.values_im[3] = 6;
  v.normal[0] = 0.6;
  v.normal[1] = 0.8;
  m.vertex_conditions = {v};
  m.Write(dir.path());
  const SolverMesh mesh = ReadSolverMesh(dir.path());
  const ComplexBoundaryTables tables = ReadComplexBoundaryTables(dir.path(), mesh);
  // Model edge index 1 is row 2 of the table, and its two parts join as 3 - 4i.
  EXPECT_EQ(tables.GRUSF(2, kGrusfSigmaN2), std::complex<double>(3, -4));
  EXPECT_EQ(tables.GR(3, kGrAcousticKind), 2);
  // Rows of GRVF follow the order of the conditions, not the vertex numbers: vertex 3 is in row 1.
  EXPECT_EQ(tables.GRVF(1, kGrvfFty), std::complex<double>(5, 6));
  EXPECT_EQ(tables.GRVF(1, kGrvfNormalY), std::complex<double>(0.8, 0));  // directions from the real parts only
  m.model_edges[2].acoustic_kind = 3;
  m.Write(dir.path());
  EXPECT_THROW(ReadComplexBoundaryTables(dir.path(), mesh), SolverInputError);
}

TEST(WriteRefinedMesh, WritesTheFiveMeshFiles) {
  TempDir dir;
  testing::SolverInputModel m = UnitSquare();
  // Sides of 2 put the middle of the bottom side at a whole coordinate, so its text is exact.
  m.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  m.Write(dir.path());
  SolverMesh mesh = ReadSolverMesh(dir.path());
  NodeGraph graph;
  MTRINC(mesh, graph);
  WriteRefinedMesh(dir.path(), mesh);
  const std::string data21 = dir.Read("DATA21.TXT");
  EXPECT_EQ(data21.substr(0, 7), "    9\r\n");
  // Node 5, the middle of edge 1 (bottom side): (1, 0, 0).
  EXPECT_NE(data21.find(" 0.10000000000000E+01  0.00000000000000E+00  0.00000000000000E+00 \r\n"), std::string::npos);
  // The edge row reads end, end, middle node, marker; the middle of edge 1 is node 4 + 1 = 5.
  EXPECT_EQ(dir.Read("DATA22.TXT").substr(0, 27), "    5\r\n    1    2    5    1");
  EXPECT_EQ(dir.Read("DATA24.TXT"), "    1\r\n T T F F F F\r\n");
  EXPECT_EQ(dir.Read("DATA25.TXT"), "    1\r\n    1\r\n");
}

// What the solvers write, the post-processors read back unchanged: the mid-edge
// nodes with their coordinates and their place in the edge rows.
TEST(ReadRefinedMesh, ReadsBackWhatTheSolversWrite) {
  TempDir dir;
  const testing::TestRegion piezo{testing::PiezoFlags(), 0, testing::Pzt4Material()};
  testing::SolverInputModel m = testing::RectangleModel(0, 0, 3, 1, 3, 1, piezo);
  m.regions.push_back({testing::ElasticFlags(), 0, testing::IsotropicMaterial(2e11, 0.3, 7800)});
  // The fifth triangle goes to the elastic region, so that a mix-up of regions or of their flags
  // would show in MATEL or REGDOF.
  m.triangle_regions[4] = 2;
  m.Write(dir.path());
  SolverMesh written = ReadSolverMesh(dir.path());
  NodeGraph graph;
  MTRINC(written, graph);
  WriteRefinedMesh(dir.path(), written);
  const SolverMesh read = ReadRefinedMesh(dir.path());
  // Sizes are asserted, not just expected, because the loops below index both meshes by them.
  ASSERT_EQ(read.NFULL(), written.NFULL());
  ASSERT_EQ(read.NE, written.NE);
  ASSERT_EQ(read.NT, written.NT);
  ASSERT_EQ(read.NREG, 2);
  for (int n = 1; n <= read.NFULL(); ++n)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(read.COORD(n, j), written.COORD(n, j), 1e-14) << "node " << n;
  for (int e = 1; e <= read.NE; ++e)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(read.IEDGE(e, j), written.IEDGE(e, j)) << "edge " << e;
  for (int t = 1; t <= read.NT; ++t) {
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(read.ITRI(t, j), written.ITRI(t, j)) << "triangle " << t;
    EXPECT_EQ(read.MATEL(t), written.MATEL(t));
  }
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(read.REGDOF(2, k), written.REGDOF(2, k));
}

}  // namespace
}  // namespace morvis::solvers
