// Probing a large result: ELEV over 1 001 points and VALUE at single points
// on a 6-node mesh of about `unknowns` unknowns (3 per node), against a look
// at every element (the search without the grid) in the same run.
//   result_probe_benchmark [unknowns] [runs]     (default 1e6 and 3)
//
// The mesh is a jittered grid of squares cut into triangles, converted to 6
// nodes as SOLVE does. Its DEFORM.TXT is written into a scratch folder and
// read back with ReadDeformFile, whose time is the yardstick of the grid's
// build. Every figure is the median of `runs` runs; the answers of the grid
// and of the scan are compared point by point.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/program_startup.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "platform/exchange_numbers.h"
#include "platform/number_text.h"
#include "preprocessing/commands/mesh_point_locator.h"
#include "preprocessing/commands/result_probe.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "solving/results/deform_file.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

template <class Work>
double Median(int runs, Work work) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const Clock::time_point start = Clock::now();
    work();
    times.push_back(Seconds(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The field every node carries: smooth, so that ELEV's values look like a result.
long double FieldU(long double x, long double y) { return 1e-6L * std::sin(x) * std::cos(0.7L * y); }

// cells x cells squares of side 1 with the inner nodes jittered, two
// triangles each, then converted to 6 nodes.
void BuildMesh(Object_2D& document, int cells) {
  std::mt19937 random(47);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  document.ClearMesh();
  const int first = document.MeshVertices.Count();
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const bool inner = i > 0 && i < cells && j > 0 && j < cells;
      document.MeshVertices.AddVertex(i + (inner ? jitter(random) : 0), j + (inner ? jitter(random) : 0), 0);
    }
  const auto node = [&](int i, int j) { return first + j * (cells + 1) + i; };
  const auto edge = [&](int a, int b) { return document.MeshEdges.FindEdge(a, b, true); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
      document.MeshElements.AddElement(a, b, c, edge(a, b), edge(b, c), edge(a, c), 1, 1);
      document.MeshElements.AddElement(a, c, d, edge(a, c), edge(c, d), edge(a, d), 1, 1);
    }
  BuildQuadraticMesh(document);
  document.Meshed = true;
  document.Solved = true;
}

// DEFORM.TXT as the solvers write it: node, u, v, phi per line.
void WriteDeform(const Object_2D& document, const fs::path& path) {
  const int nodes = document.MeshVertices.Count() - 1;
  const int width = IntegerFieldWidth(1, nodes);
  std::ofstream out(path, std::ios::binary);
  if (width != 5) out << kWideIntegersMark << "\r\n";
  for (int k = 1; k <= nodes; ++k) {
    const VertexData* v = document.MeshVertices.GetItem(k);
    out << IntToStrRight(k, width) << ' ' << FormatSolverReal(FieldU(v->X, v->Y)) << ' '
        << FormatSolverReal(-0.5L * FieldU(v->Y, v->X)) << ' ' << FormatSolverReal(100 * v->Y) << "\r\n";
  }
}

bool Command(const std::string& line, std::string& result) {
  std::string message;
  int flags = 0;
  const int status = ExecuteCommandLine(GlobalDocument(), line, result, message, flags, 0, 0);
  if (status == 2) std::fprintf(stderr, "%s: %s\n", line.c_str(), message.c_str());
  return status != 2;
}

}  // namespace

int main(int argc, char** argv) {
  const double unknowns = argc > 1 ? static_cast<double>(ParseReal(argv[1]).value_or(1e6L)) : 1e6;
  const int runs = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
  // 6-node nodes of c x c squares: (2c + 1)², three unknowns each.
  const int cells = std::max(2, static_cast<int>(std::lround((std::sqrt(unknowns / 3) - 1) / 2)));
  std::string pattern = (fs::temp_directory_path() / "morvis-probe-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;

  InitializeProgram();
  Object_2D& document = *GlobalDocument();
  BuildMesh(document, cells);
  const int nodes = document.MeshVertices.Count() - 1;
  const int elements = document.MeshElements.Count() - 1;
  std::printf("mesh: %d nodes (%d unknowns), %d elements; median of %d runs\n", nodes, 3 * nodes, elements, runs);

  WriteDeform(document, folder / "DEFORM.TXT");
  const double read = Median(runs, [&] { ReadDeformFile(folder / "DEFORM.TXT", document); });
  const double build = Median(runs, [&] { MeshPointLocator(document.MeshVertices, document.MeshElements); });
  {
    const MeshPointLocator grid(document.MeshVertices, document.MeshElements);
    std::printf("grid: %d x %d cells, %zu entries, %zu elements offered everywhere\n", grid.Columns(), grid.Rows(),
                grid.Entries(), grid.OfferedEverywhere());
  }
  std::printf("reading DEFORM.TXT          %9.4f s\n", read);
  std::printf("building the grid           %9.4f s   (%.1f %% of the read)\n", build, 100 * build / read);

  // A segment across the body, its ends outside it: ELEV's points, 1 001 of them.
  const long double x1 = -0.5L, y1 = 0.3L * cells, x2 = cells + 0.5L, y2 = 0.8L * cells;
  const int steps = 1000;
  std::vector<std::pair<long double, long double>> points;
  for (int k = 0; k <= steps; ++k)
    points.emplace_back(x1 + k * ((x2 - x1) / steps), y1 + k * ((y2 - y1) / steps));
  bool found = false;
  InterpolateResultAtPoint(document, 0, found, 0, 0);  // the grid of this mesh, built once

  std::string result;
  const std::string elev = "ELEV," + FloatToStr(x1) + "," + FloatToStr(y1) + "," + FloatToStr(x2) + "," +
                           FloatToStr(y2) + ",STEPS=" + std::to_string(steps) + ",R=U";
  bool ok = true;
  const double elev_command = Median(runs, [&] { ok = Command(elev, result) && ok; });
  long double sum = 0;
  const double elev_grid = Median(runs, [&] {
    for (const auto& [x, y] : points) sum += InterpolateResultAtPoint(document, 0, found, x, y);
  });
  int differ = 0;
  const double elev_scan = Median(runs, [&] {
    for (const auto& [x, y] : points) {
      bool by_grid = false, by_scan = false;
      const long double scan = InterpolateResultByScan(document, 0, by_scan, x, y);
      const long double grid = InterpolateResultAtPoint(document, 0, by_grid, x, y);
      differ += by_grid != by_scan || grid != scan;
    }
  }) - elev_grid;
  // Today's ELEV: the scan's points plus what the command adds around them.
  const double elev_today = elev_scan + (elev_command - elev_grid);
  std::printf("ELEV, 1 001 points, command  %9.4f s   (the points alone %.4f s)\n", elev_command, elev_grid);
  std::printf("ELEV by the scan             %9.4f s   (the points alone %.4f s)\n", elev_today, elev_scan);
  std::printf("  ratio                      %9.0f x\n", elev_today / elev_command);

  // VALUE at single points inside the body.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> over(0.1, cells - 0.1);
  std::vector<std::string> values;
  for (int k = 0; k < 1000; ++k) values.push_back("VALUE," + FloatToStr(over(random)) + "," + FloatToStr(over(random)) + ",R=1");
  const double value_command = Median(runs, [&] {
    for (const std::string& line : values) ok = Command(line, result) && ok;
  }) / static_cast<double>(values.size());
  const int scanned = 20;
  const double value_scan = Median(runs, [&] {
    for (int k = 0; k < scanned; ++k) sum += InterpolateResultByScan(document, 1, found, over(random), over(random));
  }) / scanned;
  // Today's VALUE: the scan in place of the grid's search in the command.
  const double value_today = value_scan + value_command - elev_grid / static_cast<double>(points.size());
  std::printf("VALUE, command, per point    %9.1f us\n", 1e6 * value_command);
  std::printf("VALUE by the scan, per point %9.1f us   (ratio %.0f x)\n", 1e6 * value_today, value_today / value_command);
  std::printf("points where grid and scan differ: %d%s\n", differ, sum == 12345 ? " " : "");

  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return ok && differ == 0 ? 0 : 1;
}
