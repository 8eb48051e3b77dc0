// MESH through the Triangle exchange: what reaches the document for a square,
// holes and regions, curved edges and many edges, compared with Triangle's
// own program where it can be; reading old results; failures that leave the
// document as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "meshing_test_support.h"
#include "preprocessing/triangle/tests/triangle_test_support.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::AddArea;
using testing::AddHole;
using testing::AddPolygon;
using testing::DocumentMesh;
using testing::MeshingTest;
using testing::PolygonArea;
using testing::StateOf;

double TriangleArea(const TriangleMesh& mesh, const MeshTriangle& t) { return testing::Area(mesh, t); }

std::array<double, 2> Centroid(const TriangleMesh& mesh, const MeshTriangle& t) {
  std::array<double, 2> c{0, 0};
  for (int n : t.nodes) {
    c[0] += mesh.nodes[n - 1].x / 3;
    c[1] += mesh.nodes[n - 1].y / 3;
  }
  return c;
}

// The node numbers of an element's edges are its corners, in the order
// N1-N2, N2-N3, N1-N3.
void ExpectElementEdgesMatchCorners(const TriangleMesh& mesh) {
  for (const MeshTriangle& t : mesh.triangles) {
    const std::array<std::array<int, 2>, 3> corners{{{t.nodes[0], t.nodes[1]}, {t.nodes[1], t.nodes[2]},
                                                     {t.nodes[0], t.nodes[2]}}};
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(t.edges[k], 1);
      const MeshEdge& e = mesh.edges[t.edges[k] - 1];
      EXPECT_EQ(std::minmax(e.first, e.second), std::minmax(corners[k][0], corners[k][1]));
    }
  }
}

using MeshCommand = MeshingTest;

TEST_F(MeshCommand, TheSquareWithTheMesherDefaults) {
  DrawSquare();
  document.Solved = true;
  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.flags, 15);

  const TriangleMesh mesh = DocumentMesh(document);
  EXPECT_EQ(mesh.nodes.size(), 4u);
  ASSERT_EQ(mesh.edges.size(), 5u);
  ASSERT_EQ(mesh.triangles.size(), 2u);
  // Each side carries its geometry edge's number; the diagonal lies on none.
  std::map<std::array<double, 4>, int> markers;
  for (const MeshEdge& e : mesh.edges) {
    std::array<double, 2> a{mesh.nodes[e.first - 1].x, mesh.nodes[e.first - 1].y};
    std::array<double, 2> b{mesh.nodes[e.second - 1].x, mesh.nodes[e.second - 1].y};
    if (b < a) std::swap(a, b);
    markers[{a[0], a[1], b[0], b[1]}] = e.marker;
  }
  EXPECT_EQ(markers[(std::array<double, 4>{0, 0, 10, 0})], 1);
  EXPECT_EQ(markers[(std::array<double, 4>{10, 0, 10, 10})], 2);
  EXPECT_EQ(markers[(std::array<double, 4>{0, 10, 10, 10})], 3);
  EXPECT_EQ(markers[(std::array<double, 4>{0, 0, 0, 10})], 4);
  EXPECT_EQ(std::count_if(mesh.edges.begin(), mesh.edges.end(), [](const MeshEdge& e) { return e.marker == 0; }), 1);
  for (const MeshTriangle& t : mesh.triangles) {
    EXPECT_EQ(t.region, 1);
    EXPECT_DOUBLE_EQ(std::fabs(TriangleArea(mesh, t)), 50);
  }
  ExpectElementEdgesMatchCorners(mesh);
  EXPECT_TRUE(document.Meshed);
  EXPECT_FALSE(document.Solved);
  EXPECT_EQ(document.MeshElements.GetItem(1)->Type, 1);
}

TEST_F(MeshCommand, AQualityMeshMatchesTriangleItself) {
  if (testing::ReferenceTriangleProgram().empty()) GTEST_SKIP() << "Triangle's own program is not installed";
  DrawSquare(2);
  WriteSwitches("-p-q32-a-A-e");
  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;
  const TriangleMesh mesh = DocumentMesh(document);
  EXPECT_GT(mesh.triangles.size(), 50u);

  const MeshFilesRead reference =
      testing::ReferenceMesh(env_.app_dir() / "reference", "pq32aAe", SolversFile("a_poly.pol"));
  ASSERT_TRUE(reference.ok) << reference.message;
  TriangleMesh expected = reference.mesh;
  for (MeshNode& node : expected.nodes) node.marker = 0;  // the document keeps no node markers
  EXPECT_EQ(testing::NodeSet(mesh), testing::NodeSet(expected));
  EXPECT_EQ(testing::EdgeSet(mesh), testing::EdgeSet(expected));
  EXPECT_EQ(testing::TriangleSet(mesh), testing::TriangleSet(expected));
  for (const MeshTriangle& t : mesh.triangles) EXPECT_LE(std::fabs(TriangleArea(mesh, t)), 2.0);
  ExpectElementEdgesMatchCorners(mesh);
}

// A 10 x 10 outer area (bound 4) with a square hole 1..3 and an inner area
// 5..9 of its own material (bound 0.5).
TEST_F(MeshCommand, HolesAndRegionsWithTheirMaterialsAndBounds) {
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  AddPolygon(document, {{{1, 1}}, {{3, 1}}, {{3, 3}}, {{1, 3}}});
  AddPolygon(document, {{{5, 5}}, {{9, 5}}, {{9, 9}}, {{5, 9}}});
  AddArea(document, 0.5L, 0.5L, 4);
  AddHole(document, 2, 2);
  const int inner = AddArea(document, 7, 7, 0.5L);
  document.Areas.GetItem(inner).MaterialIndex = 1;
  WriteSwitches("-p-q25-a-A-e");
  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;

  const TriangleMesh mesh = DocumentMesh(document);
  std::map<int, double> area_of_region;
  for (const MeshTriangle& t : mesh.triangles) {
    const double area = std::fabs(TriangleArea(mesh, t));
    const auto c = Centroid(mesh, t);
    EXPECT_FALSE(c[0] > 1 && c[0] < 3 && c[1] > 1 && c[1] < 3) << "a triangle in the hole";
    const bool in_inner = c[0] > 5 && c[0] < 9 && c[1] > 5 && c[1] < 9;
    EXPECT_EQ(t.region, in_inner ? 2 : 1);  // the inner area is the second that is not a hole
    EXPECT_LE(area, t.region == 2 ? 0.5 : 4.0);
    area_of_region[t.region] += area;
  }
  EXPECT_NEAR(area_of_region[1], 100 - 4 - 16, 1e-9);
  EXPECT_NEAR(area_of_region[2], 16, 1e-9);
}

TEST_F(MeshCommand, AnAreaWithoutItsOwnBoundTakesTheSwitchValue) {
  DrawSquare(0);
  WriteSwitches("-p-a3-a-A-e");
  ASSERT_EQ(Run("MESH").status, 0);
  EXPECT_NE(SolversFile("a_poly.pol").find("\r\n1  5.00000000000000E+0000  5.00000000000000E+0000 1  "
                                           "3.00000000000000E+0000\r\n"),
            std::string::npos);
  EXPECT_EQ(document.Areas.GetItem(1).MaxTriangleArea, 3);
  const TriangleMesh mesh = DocumentMesh(document);
  for (const MeshTriangle& t : mesh.triangles) EXPECT_LE(std::fabs(TriangleArea(mesh, t)), 3.0);
}

// The 10 x 10 square's own bound is 8: an overall switch value below it
// bounds the mesh instead and MESH says so (the areas panel shows the own
// value); a larger one, or switch a without a number, leaves the own bound,
// and switch a off leaves every triangle unbounded.
TEST_F(MeshCommand, SaysWhenTheSwitchesOverrideAnAreasOwnBound) {
  struct Case {
    const char* switches;
    double largest;      // no triangle larger
    const char* remark;  // in the message, with status 1; none: status 0
  };
  const Case cases[] = {
      {"-p-a2-a-A-e", 2,
       "Площадь треугольников ограничена ключом триангулятора MAXAREA: не более 2 мм², меньше "
       "максимальной площади элемента, заданной областям: \"square\" (8 мм²)"},
      {"-p-a20-a-A-e", 8, nullptr},
      {"-p-a-A-e", 8, nullptr},
      {"-p-A-e", 50, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    document.Clear();
    ASSERT_TRUE(document.SetLengthUnit(1));
    DrawSquare(8);
    document.Areas.GetItem(1).Name = "square";
    WriteSwitches(c.switches);
    const auto out = Run("MESH");
    ASSERT_NE(out.status, 2) << out.message;
    EXPECT_EQ(out.status, c.remark ? 1 : 0) << out.message;
    if (c.remark) {
      EXPECT_EQ(out.message, c.remark);
    }
    const TriangleMesh mesh = DocumentMesh(document);
    double largest = 0;
    for (const MeshTriangle& t : mesh.triangles) largest = std::max(largest, std::fabs(TriangleArea(mesh, t)));
    EXPECT_LE(largest, c.largest + 1e-9);
    EXPECT_GT(largest, c.largest / 4);  // the bound that held, not a finer one
  }
}

// The curve of edge 1 from (0,0) to (4,0), control points (0,4) and (4,4),
// in four pieces; the region lies between it and y = -4.
TEST_F(MeshCommand, ACurvedEdgeIsMeshedAlongItsPieces) {
  const int first = AddPolygon(document, {{{0, 0}}, {{4, 0}}, {{4, -4}}, {{0, -4}}});
  EdgeConditions& curve = document.Edges.GetItem(first)->Conditions;
  curve.IsBezier = 1;
  curve.ApproxStep = 4;
  curve.Ctrl1X = 0, curve.Ctrl1Y = 4, curve.Ctrl2X = 4, curve.Ctrl2Y = 4;
  AddArea(document, 2, -2);
  ASSERT_EQ(Run("MESH").status, 0);

  const TriangleMesh mesh = DocumentMesh(document);
  ASSERT_EQ(mesh.nodes.size(), 7u);  // the four key points and the three inner points of the curve
  std::map<int, int> pieces_of_edge;
  for (const MeshEdge& e : mesh.edges) ++pieces_of_edge[e.marker];
  EXPECT_EQ(pieces_of_edge[1], 4);
  // The edges after the curve keep their own numbers.
  EXPECT_EQ(pieces_of_edge[2], 1);
  EXPECT_EQ(pieces_of_edge[3], 1);
  EXPECT_EQ(pieces_of_edge[4], 1);
  double total = 0;
  for (const MeshTriangle& t : mesh.triangles) total += std::fabs(TriangleArea(mesh, t));
  const long double expected =
      PolygonArea({{{0, 0}}, {{0, -4}}, {{4, -4}}, {{4, 0}}, {{3.375L, 2.25L}}, {{2, 3}}, {{0.625L, 2.25L}}});
  EXPECT_NEAR(total, static_cast<double>(expected), 1e-12);
}

// A strip whose bottom is cut into 300 edges: mesh edges on geometry edges
// beyond 255 still name them, so their conditions land where they were set.
TEST_F(MeshCommand, MoreThan255EdgesKeepTheirNumbers) {
  std::vector<std::array<long double, 2>> outline;
  for (int k = 0; k <= 300; ++k) outline.push_back({static_cast<long double>(k), 0});
  outline.push_back({300, 10});
  outline.push_back({0, 10});
  AddPolygon(document, outline);
  AddArea(document, 150, 5, 0);
  document.Edges.GetItem(300)->Conditions.UnOn = 1;
  ASSERT_EQ(document.Edges.Count() - 1, 303);
  ASSERT_EQ(Run("MESH").status, 0);

  const TriangleMesh mesh = DocumentMesh(document);
  std::map<int, int> count;
  for (const MeshEdge& e : mesh.edges) {
    ++count[e.marker];
    if (e.marker == 0) continue;
    // Both ends lie on the geometry edge the marker names.
    const EdgeData* geometry = document.Edges.GetItem(e.marker);
    const Point3 a = document.Vertices.GetPoint(geometry->V1);
    const Point3 b = document.Vertices.GetPoint(geometry->V2);
    for (int node : {e.first, e.second}) {
      const MeshNode& p = mesh.nodes[node - 1];
      const long double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      EXPECT_EQ(cross, 0) << "mesh edge with marker " << e.marker;
      EXPECT_LE(std::min(a.x, b.x), p.x);
      EXPECT_GE(std::max(a.x, b.x), p.x);
    }
  }
  for (int g = 1; g <= 303; ++g) EXPECT_EQ(count[g], 1) << "geometry edge " << g;
  for (const MeshEdge& e : mesh.edges)
    EXPECT_EQ(document.Edges.GetItem(e.marker)->Conditions.UnOn, e.marker == 300 ? 1 : 0);
}

TEST_F(MeshCommand, RemarksComeAsAHint) {
  struct Case {
    const char* name;
    const char* switches;
    bool seed_inner;
    const char* remark;
  };
  const Case cases[] = {
      {"a switch the mesher is not given", "-p-c", true, "Ключи \"c\" не передаются триангулятору"},
      {"a closed region without an area", "-p", false,
       "Треугольников вне заданных областей: 2 (нет точки области внутри контура)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document.Clear();
    AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
    AddPolygon(document, {{{4, 4}}, {{6, 4}}, {{6, 6}}, {{4, 6}}});
    AddArea(document, 1, 1);
    if (c.seed_inner) AddArea(document, 5, 5);
    WriteSwitches(c.switches);
    const auto out = Run("MESH");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.message, c.remark);
    EXPECT_TRUE(document.Meshed);
  }
}

// A MESH killed halfway leaves the mesher's output under its temporary
// names (and a side file of the graph it was writing): the next MESH removes
// them before the mesher starts, and so does one that only loads. Before,
// they stayed until the next mesher run had ended, and a load kept them.
TEST_F(MeshCommand, WhatAKilledRunLeftHalfWrittenGoesWhenTheNextOneStarts) {
  DrawSquare();
  const fs::path solvers = env_.solvers();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);  // a process that is gone
  const std::vector<std::string> leftovers = {"a_poly.nod.part", "a_poly.edg.part", "a_poly.ele.part",
                                              "a_poly.pol." + std::to_string(child) + ".saving"};
  for (const bool load : {false, true}) {
    SCOPED_TRACE(load);
    for (const std::string& name : leftovers) std::ofstream(solvers / name, std::ios::binary) << "half";
    // The mesher lists the folder as it finds it.
    ReplaceMesher("ls > seen.txt; exit 1");
    const auto out = Run(load ? "MESH,LOAD=TRUE" : "MESH");
    EXPECT_EQ(out.status, 2);
    for (const std::string& name : leftovers) {
      EXPECT_FALSE(fs::exists(solvers / name)) << name;
      if (!load) {
        EXPECT_EQ(SolversFile("seen.txt").find(name), std::string::npos) << name;
      }
    }
  }
}

TEST_F(MeshCommand, LoadReadsTheFilesLeftBehindWithoutRunningTheMesher) {
  DrawSquare();
  ReplaceMesher("touch ran");
  const fs::path solvers = env_.solvers();
  {
    std::ofstream(solvers / "a_poly.nod", std::ios::binary) << "3 2 0 1\n1 0 0 1\n2 10 0 1\n3 0 10 4\n";
    std::ofstream(solvers / "a_poly.edg", std::ios::binary) << "3 1\n1 1 2 1\n2 2 3 0\n3 3 1 4\n";
    std::ofstream(solvers / "a_poly.ele", std::ios::binary) << "1 3 1\n1 1 2 3 1\n";
  }
  const auto out = Run("MESH,LOAD=TRUE");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_FALSE(fs::exists(solvers / "ran"));
  EXPECT_FALSE(SolversFile("a_poly.pol").empty());  // written all the same
  const TriangleMesh mesh = DocumentMesh(document);
  ASSERT_EQ(mesh.nodes.size(), 3u);
  ASSERT_EQ(mesh.edges.size(), 3u);
  EXPECT_EQ(mesh.edges[2].marker, 4);
  ASSERT_EQ(mesh.triangles.size(), 1u);
  EXPECT_EQ(mesh.triangles[0].edges, (std::array<int, 3>{1, 2, 3}));
  EXPECT_TRUE(document.Meshed);
}

// Every failure: status 2, a message, and the mesh, the flags and the areas
// of the document as they were before.
TEST_F(MeshCommand, AFailureLeavesTheDocumentAsItWas) {
  struct Case {
    const char* name;
    std::function<void(MeshCommand&)> arrange;
    const char* line;
    std::string expected;  // part of the message
  };
  const std::vector<Case> cases = {
      {"zero area bound", [](MeshCommand& t) { t.WriteSwitches("-p-a0-a"); }, "MESH",
       "Максимальная площадь элемента (ключ a) должна быть больше нуля: 0"},
      {"unknown switch", [](MeshCommand& t) { t.WriteSwitches("-p-x"); }, "MESH",
       "Неизвестный ключ триангуляции \"x\""},
      {"a minimum angle the mesher does not reach", [](MeshCommand& t) { t.WriteSwitches("-p-q45-a"); }, "MESH",
       "Минимальный угол (ключ q) должен быть от 0 до 34 градусов: 45"},
      // Geometry the mesher would crash on never reaches it.
      {"corners 1e-308 apart",
       [](MeshCommand& t) {
         t.document.Vertices.GetItem(2)->X = 1e-308L;
         t.ReplaceMesher("touch ran; exit 1");
       },
       "MESH", "Точки (0; 0) и (1E-308; 0) отстоят друг от друга всего на 1E-308"},
      {"a corner at 1e308",
       [](MeshCommand& t) {
         t.document.Vertices.GetItem(3)->X = 1e308L;
         t.ReplaceMesher("touch ran; exit 1");
       },
       "MESH", "лежит дальше 1E60 от начала координат"},
      {"crashing mesher", [](MeshCommand& t) { t.ReplaceMesher("kill -SEGV $$"); }, "MESH",
       "Программа триангуляции аварийно завершилась (сигнал 11)"},
      {"mesher gives up", [](MeshCommand& t) { t.ReplaceMesher("echo 'не могу' >&2; exit 1"); }, "MESH",
       "Программа триангуляции завершилась с ошибкой (код 1):\nне могу"},
      {"switch file names another graph", [](MeshCommand& t) { t.WriteSwitches("-p", "other.pol"); }, "MESH",
       "В файле triangle.ini указан файл other.pol, а модель записывается в a_poly.pol"},
      {"no switch file", [](MeshCommand& t) { fs::remove(t.env_.solvers() / "triangle.ini"); }, "MESH",
       "Ошибка доступа к файлу triangle.ini"},
      {"graph cannot be written",
       [](MeshCommand& t) {
         fs::remove(t.env_.solvers() / "a_poly.pol");
         fs::create_directory(t.env_.solvers() / "a_poly.pol");
         t.ReplaceMesher("touch ran");
       },
       "MESH", "Ошибка доступа к файлу a_poly.pol"},
      {"short element file",
       [](MeshCommand& t) {
         const fs::path s = t.env_.solvers();
         std::ofstream(s / "a_poly.nod", std::ios::binary) << "3 2 0 1\n1 0 0 1\n2 10 0 1\n3 0 10 4\n";
         std::ofstream(s / "a_poly.edg", std::ios::binary) << "3 1\n1 1 2 1\n2 2 3 0\n3 3 1 4\n";
         std::ofstream ele(s / "a_poly.ele", std::ios::binary);
         ele << "12 3 1\n";
         for (int k = 1; k <= 10; ++k) ele << k << " 1 2 3 1\n";
       },
       "MESH,LOAD=TRUE", "Файл преждевременно закончился: a_poly.ele номер строки:11"},
      {"edge given twice",
       [](MeshCommand& t) {
         const fs::path s = t.env_.solvers();
         std::ofstream(s / "a_poly.nod", std::ios::binary) << "3 2 0 1\n1 0 0 1\n2 10 0 1\n3 0 10 4\n";
         std::ofstream(s / "a_poly.edg", std::ios::binary) << "3 1\n1 1 2 1\n2 2 1 0\n3 3 1 4\n";
         std::ofstream(s / "a_poly.ele", std::ios::binary) << "1 3 1\n1 1 2 3 1\n";
       },
       "MESH,LOAD=TRUE", "Ребро 2 между узлами 2 и 1 в сетке повторяется"},
      {"area without material", [](MeshCommand& t) { t.document.Areas.GetItem(1).MaterialIndex = -1; }, "MESH",
       "MORVIS triangulator:  Области без материала: 1. Задайте им материал (AREAM) или добавьте его в базу "
       "материалов."},
      {"areas whose material left the base",
       [](MeshCommand& t) {
         for (const char* name : {"PZT-4", "STEEL"}) {
           const int a = AddArea(t.document, 2, 2, 10);
           t.document.Areas.GetItem(a).MaterialName = name;
           t.document.Areas.GetItem(a).MaterialIndex = std::string(name) == "STEEL" ? 0 : -1;
         }
         AddHole(t.document, 3, 3);
         t.document.Areas.GetItem(1).MaterialIndex = -1;
       },
       "MESH",
       "MORVIS triangulator:  Области без материала: 1, 2 (материала \"PZT-4\" нет в базе материалов). Задайте им "
       "материал (AREAM) или добавьте его в базу материалов."},
      {"holes only", [](MeshCommand& t) { t.document.Areas.GetItem(1).IsHole = 1; }, "MESH",
       "MORVIS triangulator:  Области не заданы."},
      {"no mesher plug-in",
       [](MeshCommand& t) {
         t.env_.WriteTaskFile("[BROKEN]\r\nTriangulator=missing.slv\r\n");
         t.document.TaskType = "BROKEN";
       },
       "MESH", "Триангулятор для задачи (BROKEN) не найден"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document.SetTaskClass(kPlaneTask);
    document.Clear();
    document.TaskType = "STATPLANE";
    DrawSquare(0);
    fs::remove_all(env_.solvers() / "a_poly.pol");
    // The task file only: copying over a plug-in that is loaded would break it.
    fs::copy_file(fs::path(MORVIS_PROGRAM_DIR) / "morvis_tasks.ini", env_.app_dir() / "morvis_tasks.ini",
                  fs::copy_options::overwrite_existing);
    fs::remove(env_.app_dir() / "tri_main");
    fs::create_symlink(TRI_MAIN_PROGRAM, env_.app_dir() / "tri_main");
    WriteSwitches("-p-a20-a");
    ASSERT_EQ(Run("MESH").status, 0);
    document.Areas.GetItem(1).MaxTriangleArea = 0;
    document.Solved = true;
    c.arrange(*this);
    const testing::DocumentState before = StateOf(document);

    const auto out = Run(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.message.find(c.expected), std::string::npos) << out.message;
    EXPECT_TRUE(StateOf(document) == before);
    EXPECT_FALSE(fs::exists(env_.solvers() / "ran"));
  }
}

}  // namespace
}  // namespace morvis
