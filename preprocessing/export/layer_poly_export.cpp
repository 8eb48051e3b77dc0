/*
 * Cuts the drawing into one mesher input per layer plus one for the flattened model, meshes each
 * in the solvers folder and starts the layered-export program on the results. ExportLayersAndRun
 * drives this under the folder lock. ExportLayerPoly and ExportAllPoly both go through
 * MeshPolyWithLayerSwitches, which sets temporary switches, writes the input and waits for the
 * mesher before the next file begins. The first failure ends the run and comes back as false with
 * an error text.
 */
#include "preprocessing/export/layer_poly_export.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/run/console_runner.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "preprocessing/export/layered_source_copy.h"
#include "preprocessing/meshing/conversion/poly_export.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// The layered export meshes with its own switches: quality 15°, area 100, no
// Steiner points.
constexpr double kLayerMinAngle = 15;
constexpr double kLayerMaxArea = 100;
constexpr double kLayerSteinerPoints = 0;
constexpr std::string_view kSwitchBackupName = "TRIANGLE.BAK";
constexpr std::string_view kAllsBaseName = "Alls";

// Keeps triangle.ini as it was: a copy goes to TRIANGLE.BAK, and the file is
// put back (or removed, when there was none) however the run ends.
class MesherSwitchBackup {
 public:
  // Must be constructed before the temporary switches are written, since it reads the file as it
  // stands then. The destructor restores from the text in memory; the copy on disk is not read
  // back here.
  explicit MesherSwitchBackup(const fs::path& folder) : ini_(PathForWrite(folder / std::string(kTriangleIniName))) {
    saved_ = ReadFileNoCase(ini_);
    if (saved_) WriteFileNoCase(folder / std::string(kSwitchBackupName), *saved_);
  }
  ~MesherSwitchBackup() {
    if (saved_) {
      ReplaceFileContents(ini_, *saved_);
    } else {
      // There was no switch file before, so the temporary one goes; with the error code, a file
      // that was never written does not raise an exception.
      std::error_code ignored;
      fs::remove(ini_, ignored);
    }
  }
  MesherSwitchBackup(const MesherSwitchBackup&) = delete;
  MesherSwitchBackup& operator=(const MesherSwitchBackup&) = delete;
  const fs::path& ini() const { return ini_; }

 private:
  fs::path ini_;
  std::optional<std::string> saved_;
};

// Writes the mesher input through `write` under temporary switches and meshes
// it in "solvers".
template <class Writer>
bool MeshPolyWithLayerSwitches(const std::string& base, std::string& error, Writer write) {
  const fs::path folder = SolversFolderPath();
  const std::string pol_name = base + ".pol";
  // Being a local, it restores the switches on each return below, and only after the mesher has
  // finished with them.
  MesherSwitchBackup backup(folder);
  if (!WriteTriangleIni(pol_name, backup.ini(), kLayerMinAngle, kLayerMaxArea, kLayerSteinerPoints, error))
    return false;
  if (!write(folder / pol_name, error)) return false;
  MesherRunOptions options;
  // Keeps the program handling its events while the mesher runs.
  options.on_wait = [] { Services().ProcessEvents(); };
  const MesherRun run = RunTriMain(folder, options);
  if (!run.ok) {
    error = pol_name + ": " + run.message;
    return false;
  }
  return true;
}

// The records of `areas` whose seed lies at height `layer`, after a
// placeholder, as the area section of a layer file counts them.
void CopyLayerAreas(const Composite_List& areas, int layer, Composite_List& target) {
  // Entry 0 is a filler: the loop below, like the vertex and edge loops of SaveLayerPoly, starts
  // at 1.
  target.AddAreaPoint(true, "", 0, 0, 0);
  for (int a = 1; a < areas.Count(); ++a) {
    const SubAreaPoint& area = areas.GetItem(a);
    // The comparison is exact: for layer 2 a seed at z = 2 is taken, one at 2.5 is not.
    if (area.Z == static_cast<long double>(layer)) target.Add(std::make_unique<SubAreaPoint>(area));
  }
}

}  // namespace

// The folder counts before the name: "layx" in solvers wins over "LAYX.EXE" in the program folder.
// The result is made absolute so that it holds whatever the current folder is at the start of the
// program.
std::optional<fs::path> FindLayeredExportProgram() {
  for (const fs::path& folder : {SolversFolderPath(), AppDirPath()}) {
    for (const std::string_view name : {kLayeredExportProgramName, std::string_view("layx")}) {
      try {
        const std::optional<fs::path> found = FindPathNoCase(folder / std::string(name));
        std::error_code ignored;
        if (found && fs::is_regular_file(*found, ignored)) return fs::absolute(*found, ignored);
      } catch (const AmbiguousPathError&) {
        // Two case-variants: which one is meant cannot be told; look on.
      }
    }
  }
  return std::nullopt;
}

bool SaveModelPoly(const fs::path& file, const Vertex_List& vertices, const Edge_List& edges,
                   const Composite_List& areas, std::string& error) {
  // Areas keep their own maximum triangle area; 0 stays "no bound".
  return Save_POLY(file, vertices, edges, areas, 0, error);
}

bool SaveLayerPoly(const fs::path& file, const Vertex_List& vertices, const Edge_List& edges, int layer,
                   const Composite_List& areas, std::string& error) {
  Vertex_List layer_vertices;
  layer_vertices.AddVertex(0, 0, 0);
  // Maps a vertex number of the drawing to its number in the layer, -1 for empty slots and other
  // heights. With vertex 1 at z = 0 and vertices 2 and 3 at z = 1, layer 1 numbers them 1 and 2:
  // edge 2-3 is written as 1-2, and edge 1-2 is dropped because its first end maps to -1.
  std::vector<int> number(static_cast<size_t>(vertices.Count()), -1);
  for (int i = 1; i < vertices.Count(); ++i) {
    if (vertices.GetItem(i) == nullptr) continue;
    const Point3 p = vertices.GetPoint(i);
    if (p.z == static_cast<long double>(layer)) number[static_cast<size_t>(i)] = layer_vertices.AddPoint(p);
  }
  Edge_List layer_edges(&layer_vertices);
  layer_edges.AddEdge(0, 0);
  for (int g = 1; g < edges.Count(); ++g) {
    const EdgeData* edge = edges.GetItem(g);
    // The ends are checked against the vertex count before they index the number table, which has
    // exactly that many entries.
    if (edge == nullptr || edge->V1 < 0 || edge->V2 < 0 || edge->V1 >= vertices.Count() ||
        edge->V2 >= vertices.Count())
      continue;
    const int a = number[static_cast<size_t>(edge->V1)], b = number[static_cast<size_t>(edge->V2)];
    // Edges whose ends share one layer number are left out, and of edges joining the same pair the
    // first keeps its conditions.
    if (a > 0 && b > 0 && a != b && !layer_edges.EdgeExists(a, b))
      layer_edges.AddEdgeWithAttributes(a, b, edge->Conditions);
  }
  Composite_List layer_areas;
  CopyLayerAreas(areas, layer, layer_areas);
  return Save_POLY(file, layer_vertices, layer_edges, layer_areas, 0, error);
}

bool ExportLayerPoly(const Object_2D& document, int layer, std::string& error) {
  return MeshPolyWithLayerSwitches("Layer" + std::to_string(layer), error,
                                   [&](const fs::path& file, std::string& why) {
                                     return SaveLayerPoly(file, document.Vertices, document.Edges, layer,
                                                          document.Areas, why);
                                   });
}

bool ExportAllPoly(const Object_2D& document, std::string& error) {
  return MeshPolyWithLayerSwitches(std::string(kAllsBaseName), error, [&](const fs::path& file, std::string& why) {
    // The flattened geometry is built in a copy, so the drawing stays unchanged; the copy lives
    // until the file is written.
    const std::unique_ptr<Object_2D> copy = MakeLayeredSourceCopy(document);
    if (copy->SourceVertices == nullptr || copy->SourceEdges == nullptr || copy->SourceAreas == nullptr) {
      why = "no source geometry was built";
      return false;
    }
    return SaveModelPoly(file, *copy->SourceVertices, *copy->SourceEdges, *copy->SourceAreas, why);
  });
}

bool ExportLayersAndRun(const Object_2D& document, bool run, std::string& error) {
  error.clear();
  // The layer files, the mesher's runs and the export program's run in
  // "solvers" belong to this process alone: another one sharing the program
  // folder waits.
  const FolderLock lock = LockSolversFolder("LAYX");
  if (!lock.held()) {
    error = lock.failure();
    return false;
  }
  if (run) Services().ShowProgress(10);
  bool ok = true;
  try {
    // The layer index doubles as the height to cut at: three layers give cuts at z = 0, 1 and 2.
    // Testing ok first skips the remaining layers after a failure.
    for (int n = 0; ok && n < document.Layers.Count(); ++n) ok = ExportLayerPoly(document, n, error);
    if (run) Services().ShowProgress(40);
    ok = ok && ExportAllPoly(document, error);
  } catch (const std::exception& e) {
    // Exceptions become an ordinary failure here, so that the progress display is still closed
    // below.
    error = e.what();
    ok = false;
  }
  // Without run the work ends here even on success, and no progress was shown.
  if (!ok || !run) {
    if (run) Services().CloseProgress();
    return ok;
  }

  // Looked up only once all files are written and meshed, so a missing program still leaves them
  // in place.
  const std::optional<fs::path> program = FindLayeredExportProgram();
  if (!program) {
    Services().CloseProgress();
    error = "программа послойного экспорта " + std::string(kLayeredExportProgramName) +
            " не найдена ни в папке solvers, ни в папке программы; файлы слоев записаны, но не обработаны";
    return false;
  }
  ConsoleRunRequest request;
  request.program = *program;
  request.arguments.push_back(std::string(kAllsBaseName));
  // Base names without extension, the whole model first: two layers give Alls, Layer0, Layer1.
  for (int n = 0; n < document.Layers.Count(); ++n) request.arguments.push_back("Layer" + std::to_string(n));
  ConsoleRunOutcome outcome;
  Services().ShowProgress(70);
  try {
    ScopedSolversFolder in_solvers;
    ok = RunConsoleProgram(std::string(kLayeredExportProgramName), request, &outcome);
  } catch (const std::exception& e) {
    // A thrown error is stored where the runner reports its own, so both end in the same message
    // below.
    outcome.failure = e.what();
    ok = false;
  }
  if (!ok) {
    Services().CloseProgress();
    error = std::string(kLayeredExportProgramName) + ": " + outcome.failure;
    return false;
  }
  Services().ShowProgress(100);
  // The gauge stays full a moment, so the end of the run can be seen.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Services().CloseProgress();
  return true;
}

}  // namespace morvis
