/*
 * Triangulates a graph held in memory by sending it through the mesher's files. The input is
 * checked and renumbered, written with the switch line into a temporary folder, meshed by
 * RunTriMain, read back and renumbered again. Callers count points from 0 and the files from 1, so
 * each crossing shifts the indices by one. Every refusal goes through Refuse, and the folder
 * disappears on each return.
 */
#include "preprocessing/triangle/planar_triangulation.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "platform/format_text.h"
#include "preprocessing/triangle/mesh_files_reader.h"
#include "preprocessing/triangle/poly_writer.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPolName = "plane.pol";
// The results are looked for under the stem of kPolName, so change the two together.
constexpr std::string_view kBase = "plane";

// A private folder for one exchange, removed with everything in it.
class ExchangeFolder {
 public:
  // Does not throw when the folder cannot be made: path_ stays empty, which the caller must test
  // and the destructor respects.
  ExchangeFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "morvis-plane-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ExchangeFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // A copy would own the same folder, and the first of the two destroyed would delete it under the
  // other.
  ExchangeFolder(const ExchangeFolder&) = delete;
  ExchangeFolder& operator=(const ExchangeFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline splits at the line feed only, so the carriage return of a CRLF ending is still
    // there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Takes the result gathered so far, so mesher messages already stored in it reach the caller
// together with the refusal.
PlanarTriangulation Refuse(PlanarTriangulation result, std::string message) {
  result.ok = false;
  result.message = std::move(message);
  return result;
}

}  // namespace

PlanarTriangulation TriangulatePlanarGraph(const PlanarTriangulationInput& input, std::string_view switches,
                                           const MesherRunOptions& options) {
  PlanarTriangulation result;
  const int count = static_cast<int>(input.points.size());
  PlanarGraph graph;
  for (const auto& p : input.points) graph.points.push_back({p[0], p[1]});
  for (const auto& s : input.segments) {
    // Checked while still counted from 0: with 4 points, 0 to 3 are valid and become 1 to 4 below.
    if (s[0] < 0 || s[0] >= count || s[1] < 0 || s[1] >= count)
      return Refuse(std::move(result), FormatText("Отрезок %d-%d ссылается на несуществующую точку (точек %d)",
                                                  {s[0], s[1], count}));
    graph.segments.push_back({s[0] + 1, s[1] + 1});
  }
  for (const auto& h : input.holes) graph.holes.push_back({h[0], h[1]});

  // Must live until the mesh has been read, since its destructor deletes the files.
  const ExchangeFolder folder;
  if (folder.path().empty()) return Refuse(std::move(result), "Не удалось создать временную папку для триангуляции");
  std::string error;
  TriangulatorParams params;
  params.switch_line = std::string(switches);
  if (!params.SaveIni(folder.path() / kTriangleIniName, kPolName, error) ||
      !WritePolyFile(folder.path() / kPolName, graph, error, PolyNumberFormat::kRoundTrip))
    return Refuse(std::move(result), error);

  const MesherRun run = RunTriMain(folder.path(), options);
  // Stored before the run is judged, so a failed run still shows what the mesher printed.
  result.mesher_messages = Lines(run.output);
  if (!run.ok) return Refuse(std::move(result), run.message);
  const MeshFilesRead read = ReadTriangleMeshFiles(folder.path(), kBase);
  if (!read.ok) return Refuse(std::move(result), read.message);

  for (const MeshNode& node : read.mesh.nodes) {
    result.points.push_back({node.x, node.y});
    result.point_markers.push_back(node.marker);
  }
  for (const MeshEdge& edge : read.mesh.edges) {
    // Back to counting from 0: the file's edge 1-2 becomes 0-1.
    result.edges.push_back({edge.first - 1, edge.second - 1});
    result.edge_markers.push_back(edge.marker);
  }
  for (const MeshTriangle& triangle : read.mesh.triangles)
    result.triangles.push_back({triangle.nodes[0] - 1, triangle.nodes[1] - 1, triangle.nodes[2] - 1});
  result.ok = true;
  return result;
}

}  // namespace morvis
