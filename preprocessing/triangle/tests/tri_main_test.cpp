// The mesher helper end to end: .pol and triangle.ini in, checked files out,
// compared with Triangle's own front end on the same file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>

#include "preprocessing/triangle/switch_line.h"
#include "triangle_test_support.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

constexpr double kPi = 3.14159265358979323846;

// The same .pol through tri_main and through Triangle's front end with the
// switches tri_main hands to the library: the same mesh.
void ExpectSameAsReference(const TempDir& dir, std::string_view switch_line, const TriangleMesh& mesh) {
  if (testing::ReferenceTriangleProgram().empty()) GTEST_SKIP() << "Triangle's front end is not installed";
  const MesherSwitches switches = MesherSwitchesFor(CheckSwitchLine(switch_line));
  const MeshFilesRead reference = testing::ReferenceMesh(dir / "reference", switches.switches, dir.Read("a_poly.pol"));
  ASSERT_TRUE(reference.ok) << reference.message;
  EXPECT_EQ(mesh.nodes.size(), reference.mesh.nodes.size());
  EXPECT_EQ(mesh.edges.size(), reference.mesh.edges.size());
  EXPECT_EQ(mesh.triangles.size(), reference.mesh.triangles.size());
  EXPECT_EQ(testing::NodeSet(mesh), testing::NodeSet(reference.mesh));
  EXPECT_EQ(testing::EdgeSet(mesh), testing::EdgeSet(reference.mesh));
  EXPECT_EQ(testing::TriangleSet(mesh), testing::TriangleSet(reference.mesh));
}

// Distance of point p from the line through a and b, relative to |ab|.
double OffLine(const MeshNode& p, const PlanePoint& a, const PlanePoint& b) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  return std::fabs(dx * (p.y - static_cast<double>(a.y)) - dy * (p.x - static_cast<double>(a.x))) /
         (dx * dx + dy * dy);
}

// Every marked edge lies on the segment its marker names.
void ExpectMarkersNameTheirSegments(const PlanarGraph& graph, const TriangleMesh& mesh) {
  for (const MeshEdge& edge : mesh.edges) {
    if (edge.marker == 0) continue;
    ASSERT_GE(edge.marker, 1);
    ASSERT_LE(edge.marker, static_cast<int>(graph.segments.size()));
    const auto& segment = graph.segments[edge.marker - 1];
    const PlanePoint& a = graph.points[segment[0] - 1];
    const PlanePoint& b = graph.points[segment[1] - 1];
    EXPECT_LT(OffLine(mesh.nodes[edge.first - 1], a, b), 1e-9) << "edge marked " << edge.marker;
    EXPECT_LT(OffLine(mesh.nodes[edge.second - 1], a, b), 1e-9) << "edge marked " << edge.marker;
  }
}

TEST(TriMain, SquareWithPlainSwitchesGivesTwoTriangles) {
  TempDir dir;
  const PlanarGraph square = testing::Square10();
  testing::WriteExchange(dir.path(), "-p-A-e", square);
  const testing::Meshed meshed = testing::RunAndRead(dir.path());
  ASSERT_TRUE(meshed.run.ok) << meshed.run.message;
  ASSERT_TRUE(meshed.read.ok) << meshed.read.message;
  const TriangleMesh& mesh = meshed.read.mesh;

  ASSERT_EQ(mesh.nodes.size(), 4u);
  ASSERT_EQ(mesh.edges.size(), 5u);
  ASSERT_EQ(mesh.triangles.size(), 2u);
  // The input points keep their numbers.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mesh.nodes[i].x, static_cast<double>(square.points[i].x));
    EXPECT_EQ(mesh.nodes[i].y, static_cast<double>(square.points[i].y));
  }
  // Four sides carry the markers 1..4 of their segments, the diagonal none.
  std::multiset<int> markers;
  for (const MeshEdge& edge : mesh.edges) markers.insert(edge.marker);
  EXPECT_EQ(markers, (std::multiset<int>{0, 1, 2, 3, 4}));
  ExpectMarkersNameTheirSegments(square, mesh);
  for (const MeshTriangle& triangle : mesh.triangles) {
    EXPECT_EQ(triangle.region, 1);
    EXPECT_DOUBLE_EQ(std::fabs(testing::Area(mesh, triangle)), 50.0);
    for (int edge : triangle.edges) EXPECT_GE(edge, 1);  // all three edges are in the edge file
  }
  ExpectSameAsReference(dir, "-p-A-e", mesh);
  EXPECT_FALSE(fs::exists(dir / "a_poly.nod.part"));
}

TEST(TriMain, QualityAndAreaSwitchesRefineAsTheReferenceDoes) {
  TempDir dir;
  const PlanarGraph square = testing::Square10();
  const std::string line = "-p-q30-a2.5-a-A-e";
  testing::WriteExchange(dir.path(), line, square);
  const testing::Meshed meshed = testing::RunAndRead(dir.path());
  ASSERT_TRUE(meshed.run.ok) << meshed.run.message;
  ASSERT_TRUE(meshed.read.ok) << meshed.read.message;
  const TriangleMesh& mesh = meshed.read.mesh;

  EXPECT_GE(mesh.triangles.size(), 40u);  // 100 / 2.5
  double total = 0;
  for (const MeshTriangle& triangle : mesh.triangles) {
    const double area = std::fabs(testing::Area(mesh, triangle));
    EXPECT_LE(area, 2.5 + 1e-12);
    total += area;
  }
  EXPECT_NEAR(total, 100.0, 1e-9);
  ExpectMarkersNameTheirSegments(square, mesh);
  ExpectSameAsReference(dir, line, mesh);
}

TEST(TriMain, HolesAndRegionsWithTheirOwnAreas) {
  // The square split at x = 5 into two areas; a hole (1..3)^2 in the left one.
  PlanarGraph graph;
  graph.points = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}, {1, 1}, {3, 1}, {3, 3}, {1, 3}};
  graph.segments = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {2, 5}, {7, 8}, {8, 9}, {9, 10}, {10, 7}};
  graph.holes = {{2, 2}};
  graph.regions = {{4, 5, 0.5}, {7, 5, 4}};
  TempDir dir;
  const std::string line = "-p-a-A-e";
  testing::WriteExchange(dir.path(), line, graph);
  const testing::Meshed meshed = testing::RunAndRead(dir.path());
  ASSERT_TRUE(meshed.run.ok) << meshed.run.message;
  ASSERT_TRUE(meshed.read.ok) << meshed.read.message;
  const TriangleMesh& mesh = meshed.read.mesh;

  double left = 0, right = 0;
  for (const MeshTriangle& t : mesh.triangles) {
    double cx = 0, cy = 0;
    for (int n : t.nodes) {
      cx += mesh.nodes[n - 1].x / 3;
      cy += mesh.nodes[n - 1].y / 3;
    }
    EXPECT_FALSE(cx > 1 && cx < 3 && cy > 1 && cy < 3) << "a triangle inside the hole";
    const double area = std::fabs(testing::Area(mesh, t));
    if (cx < 5) {
      EXPECT_EQ(t.region, 1);
      EXPECT_LE(area, 0.5 + 1e-12);
      left += area;
    } else {
      EXPECT_EQ(t.region, 2);
      EXPECT_LE(area, 4 + 1e-12);
      right += area;
    }
  }
  EXPECT_NEAR(left, 50 - 4, 1e-9);
  EXPECT_NEAR(right, 50, 1e-9);
  ExpectMarkersNameTheirSegments(graph, mesh);
  ExpectSameAsReference(dir, line, mesh);
}

TEST(TriMain, MoreThan255SegmentsKeepTheirMarkers) {
  // A 300-gon: markers past 255 must not wrap.
  constexpr int kSides = 300;
  PlanarGraph graph;
  for (int k = 0; k < kSides; ++k)
    graph.points.push_back({10 * std::cos(2 * kPi * k / kSides), 10 * std::sin(2 * kPi * k / kSides)});
  for (int k = 0; k < kSides; ++k) graph.segments.push_back({k + 1, (k + 1) % kSides + 1});
  graph.regions = {{0, 0, 0}};
  TempDir dir;
  testing::WriteExchange(dir.path(), "-p-A-e", graph);
  const testing::Meshed meshed = testing::RunAndRead(dir.path());
  ASSERT_TRUE(meshed.run.ok) << meshed.run.message;
  ASSERT_TRUE(meshed.read.ok) << meshed.read.message;

  std::set<int> markers;
  for (const MeshEdge& edge : meshed.read.mesh.edges)
    if (edge.marker != 0) markers.insert(edge.marker);
  ASSERT_EQ(markers.size(), static_cast<size_t>(kSides));
  EXPECT_EQ(*markers.begin(), 1);
  EXPECT_EQ(*markers.rbegin(), kSides);
  ExpectMarkersNameTheirSegments(graph, meshed.read.mesh);
}

TEST(TriMain, SwitchesThatBreakTheNumberingAreNotPassed) {
  // z would number from 0, o write 6-node triangles, B drop the markers,
  // c mark the hull with 1: the result must still be what morvis reads.
  TempDir dir;
  const PlanarGraph square = testing::Square10();
  testing::WriteExchange(dir.path(), "-z-o-B-c", square);
  const testing::Meshed meshed = testing::RunAndRead(dir.path());
  ASSERT_TRUE(meshed.run.ok) << meshed.run.message;
  ASSERT_TRUE(meshed.read.ok) << meshed.read.message;
  EXPECT_EQ(meshed.read.mesh.triangles.size(), 2u);
  ExpectMarkersNameTheirSegments(square, meshed.read.mesh);
  EXPECT_NE(meshed.run.output.find("\"cBzo\""), std::string::npos) << meshed.run.output;
}

// A failed run leaves no output files, also none of an earlier run.
void ExpectNoOutputFiles(const TempDir& dir) {
  for (const char* name : {"a_poly.nod", "a_poly.edg", "a_poly.ele", "a_poly.nod.part", "a_poly.edg.part",
                           "a_poly.ele.part"})
    EXPECT_FALSE(fs::exists(dir / name)) << name;
}

void WriteStaleOutput(const TempDir& dir) {
  dir.Write("a_poly.nod", "4 2 0 1\n");
  dir.Write("a_poly.edg", "5 1\n");
  dir.Write("a_poly.ele", "2 3 1\n");
}

TEST(TriMain, BadInputFailsWithAMessageAndNoFiles) {
  struct Case {
    const char* what;
    const char* ini;  // triangle.ini text; nullptr: none
    const char* pol;  // a_poly.pol text; nullptr: the square
    const char* message_part;
    bool names_output = true;  // the ini names a_poly.pol, so its old output must go
  };
  const char* kGoodIni = "Current Project\r\n-p-A-e\r\na_poly.pol\r\n";
  // The square with its region's maximum area 1.00000000000000E+0001 cut to
  // 1.0000: read, it would give a mesh ten times as fine.
  const std::string square = std::string(testing::kSquarePol);
  const std::string cut_area = square.substr(0, square.rfind("1.0000") + 6);
  const Case cases[] = {
      {"last record cut", "Current Project\r\n-p-a-A-e\r\na_poly.pol\r\n", cut_area.c_str(),
       "a_poly.pol, строка 18: запись обрезана"},
      {"no triangle.ini", nullptr, nullptr, "Ошибка доступа к файлу triangle.ini", false},
      {"zero area", "Current Project\r\n-p-a0-a-A-e\r\na_poly.pol\r\n", nullptr, "ключ a"},
      {"unknown switch", "Current Project\r\n-p-x-A-e\r\na_poly.pol\r\n", nullptr, "\"x\""},
      {"pol outside the folder", "Current Project\r\n-p-A-e\r\n../a_poly.pol\r\n", nullptr, "../a_poly.pol", false},
      {"no pol name", "Current Project\r\n-p-A-e\r\n", nullptr, "третья строка", false},
      {"missing pol", "Current Project\r\n-p-A-e\r\nother.pol\r\n", nullptr, "Ошибка доступа к файлу other.pol",
       false},
      {"segment to a missing point", kGoodIni,
       "4 2 0 1\n1 0 0\n2 1 0\n3 1 1\n4 0 1\n4 1\n1 1 2 1\n2 2 3 2\n3 3 9 3\n4 4 1 4\n0\n", "a_poly.pol, строка 9"},
      {"short point list", kGoodIni, "4 2 0 1\n1 0 0\n2 1 0\n", "Файл преждевременно закончился: a_poly.pol"},
      {"not a number", kGoodIni, "3 2 0 1\n1 0 0\n2 1,5 0\n3 1 1\n0 1\n0\n", "неверное число: 1,5"},
      // The library itself crashes on identical points.
      {"mesher crashes", kGoodIni, "3 2 0 1\n1 1 1\n2 1 1\n3 1 1\n0 1\n0\n", "Программа триангуляции"},
      {"points on a line", kGoodIni, "3 2 0 1\n1 0 0\n2 1 1\n3 2 2\n0 1\n0\n", "ни одного треугольника"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing::WriteExchange(dir.path(), "-p-A-e", testing::Square10());
    if (c.pol) dir.Write("a_poly.pol", c.pol);
    if (c.ini) dir.Write("triangle.ini", c.ini);
    else fs::remove(dir / "triangle.ini");
    WriteStaleOutput(dir);
    const testing::Meshed meshed = testing::RunAndRead(dir.path());
    EXPECT_FALSE(meshed.run.ok) << c.what;
    EXPECT_NE(meshed.run.message.find(c.message_part), std::string::npos) << c.what << ": " << meshed.run.message;
    if (c.names_output) ExpectNoOutputFiles(dir);
  }
}

TEST(TriMain, AMesherOutOfMemoryIsStoppedAndSaidSo) {
  // A 10 x 10 square with triangles of area 1e-6 needs a hundred million of
  // them: far past either bound below, reached in well under a second. The
  // run says what ran out; nothing in it is about the angle (there is no q).
  struct Case {
    const char* what;
    bool address_space_limit;  // the library's own allocation fails under ulimit -v
    const char* message;
  };
  for (const Case& c : {Case{"resident memory watched by morvis", false,
                             "Триангулятору не хватило памяти (out of memory, предел 48 МБ)"},
                        Case{"the library's allocation refused", true,
                             "Триангулятору не хватило памяти (out of memory: система не выделила ему больше)"}}) {
    SCOPED_TRACE(c.what);
#if defined(__SANITIZE_ADDRESS__)
    if (c.address_space_limit) continue;  // the sanitizer's shadow memory does not fit under ulimit -v
#endif
    TempDir dir;
    testing::WriteExchange(dir.path(), "-p-a0.000001-a-A-e-Q", testing::Square10());
    MesherRunOptions options;
    if (c.address_space_limit) {
      options.program = dir.Write("limited.sh", "#!/bin/sh\nulimit -v 60000\nexec '" +
                                                    testing::TriMainProgram().string() + "'\n");
      fs::permissions(options.program, fs::perms::owner_exec, fs::perm_options::add);
    } else {
      options.memory_limit = 48u << 20;
    }
    const testing::Meshed meshed = testing::RunAndRead(dir.path(), options);
    ASSERT_FALSE(meshed.run.ok);
    EXPECT_TRUE(meshed.run.out_of_memory);
    EXPECT_EQ(meshed.run.message, c.message);
    ExpectNoOutputFiles(dir);
  }
}

// The mesher's bound: half of the machine's memory, or of the container's
// limit when that is smaller, or what a resource limit of the process leaves
// when that is less.
TEST(MesherMemory, HalfTheMachineOrTheRoomALimitLeaves) {
  constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
  const auto figures = [](std::uint64_t physical, std::optional<std::uint64_t> address_space,
                          std::uint64_t address_space_used, std::optional<std::uint64_t> data = std::nullopt,
                          std::uint64_t data_used = 0, std::optional<std::uint64_t> cgroup = std::nullopt) {
    MemoryFigures memory;
    memory.physical = physical;
    memory.address_space = address_space;
    memory.address_space_used = address_space_used;
    memory.data = data;
    memory.data_used = data_used;
    memory.cgroup = cgroup;
    return memory;
  };
  const auto with_bound = [](MemoryFigures memory, std::uint64_t bound) {
    memory.bound_set = bound;
    return memory;
  };
  struct Case {
    const char* what;
    MemoryFigures memory;
    std::uint64_t limit;
  };
  const Case cases[] = {
      {"no limit", figures(24 * GiB, std::nullopt, GiB), 12 * GiB},
      {"an address-space limit above half", figures(24 * GiB, 20 * GiB, GiB), 12 * GiB},
      {"ulimit -v 4 GiB with 1 GiB in use", figures(24 * GiB, 4 * GiB, GiB), 3 * GiB},
      {"ulimit -d 2 GiB", figures(24 * GiB, 8 * GiB, GiB, 2 * GiB, GiB / 2), GiB + GiB / 2},
      {"a limit already used up", figures(24 * GiB, GiB, 2 * GiB), 0},
      {"the machine's memory not known", figures(0, std::nullopt, 0), 2 * GiB},
      {"a container of 4 GiB on a machine of 24", figures(24 * GiB, std::nullopt, GiB, std::nullopt, 0, 4 * GiB),
       2 * GiB},
      {"a container limit above the machine", figures(24 * GiB, std::nullopt, GiB, std::nullopt, 0, 64 * GiB),
       12 * GiB},
      {"a container of 8 GiB and ulimit -v 4 GiB with 1 GiB in use",
       figures(24 * GiB, 4 * GiB, GiB, std::nullopt, 0, 8 * GiB), 3 * GiB},
      {"a container of 6 GiB, the machine's memory not known", figures(0, std::nullopt, 0, std::nullopt, 0, 6 * GiB),
       3 * GiB},
      {"MORVIS_MEMORY_BOUND_MB sets less", with_bound(figures(24 * GiB, std::nullopt, GiB), 100 << 20), 100 << 20},
      {"MORVIS_MEMORY_BOUND_MB never sets more", with_bound(figures(24 * GiB, std::nullopt, GiB), 20 * GiB), 12 * GiB},
      {"MORVIS_MEMORY_BOUND_MB below a limit's room", with_bound(figures(24 * GiB, 4 * GiB, GiB), 2 * GiB), 2 * GiB},
  };
  for (const Case& c : cases) EXPECT_EQ(MesherMemoryLimitFor(c.memory), c.limit) << c.what;
}

// The same through this process's own figures: started under ulimit -v, the
// default bound is at most what the limit leaves.
TEST(MesherMemory, TheDefaultBoundFollowsTheProcesssLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves address space far past any limit set here";
#else
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // What the process has mapped now, and half a gigabyte more.
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    const std::uint64_t mapped = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    limit.rlim_cur = mapped + (std::uint64_t{512} << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    const std::uint64_t bound = DefaultMesherMemoryLimit();
    ::_exit(bound <= (std::uint64_t{512} << 20) && bound > (std::uint64_t{256} << 20) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// Stand-ins for a mesher that hangs, crashes or cannot be found.
fs::path FakeMesher(const TempDir& dir, const std::string& body) {
  const fs::path program = dir.Write("fake/tri_main", "#!/bin/sh\n" + body + "\n");
  fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  return program;
}

TEST(TriMain, AHungOrCrashingMesherIsReportedAndCleanedUp) {
  struct Case {
    const char* what;
    const char* body;  // nullptr: no program at all
    const char* message_part;
    bool timed_out = false;
    bool out_of_memory = false;  // the caller adds why the mesh grew so large
  };
  const std::string holder = std::string("exec '") + MEMORY_HOLDER_PROGRAM + "' 44 9";
  const Case cases[] = {
      {"hangs", "echo '1 2 0 1' > a_poly.nod.part; exec sleep 60", "прервана: она длилась дольше 1.5 с", true},
      {"crashes", "echo 'Error: internal'; kill -s SEGV $$", "сигнал 11"},
      // Nothing here killed it; small as it was, no cause is guessed.
      {"killed by signal 9", "echo '1 2 0 1' > a_poly.nod.part; kill -s KILL $$",
       "Программа триангуляции остановлена системой (сигнал 9)", false, false},
      // Near its bound of 56 MB: most likely the system's out-of-memory killer.
      {"killed by signal 9 near its bound", holder.c_str(),
       "Программа триангуляции остановлена системой (сигнал 9), вероятнее всего, из-за нехватки памяти (out of "
       "memory: она занимала 4",
       false, true},
      {"missing", nullptr, "Не удалось запустить"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing::WriteExchange(dir.path(), "-p-A-e", testing::Square10());
    MesherRunOptions options;
    options.program = c.body ? FakeMesher(dir, c.body) : dir / "fake" / "absent";
    options.time_limit = 1500ms;
    options.memory_limit = std::uint64_t{56} << 20;
    const auto start = std::chrono::steady_clock::now();
    const MesherRun run = RunTriMain(dir.path(), options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.what;
    EXPECT_FALSE(run.ok) << c.what;
    EXPECT_NE(run.message.find(c.message_part), std::string::npos) << c.what << ": " << run.message;
    if (!c.out_of_memory) {
      EXPECT_EQ(run.message.find("памяти"), std::string::npos) << c.what << ": " << run.message;
    }
    EXPECT_EQ(run.timed_out, c.timed_out) << c.what;
    EXPECT_EQ(run.out_of_memory, c.out_of_memory) << c.what;
    ExpectNoOutputFiles(dir);
  }
}

}  // namespace
}  // namespace morvis
