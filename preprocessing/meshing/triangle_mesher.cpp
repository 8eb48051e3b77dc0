#include "preprocessing/meshing/triangle_mesher.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/model_units.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/text_case.h"
#include "preprocessing/layered/layered_source.h"
#include "preprocessing/meshing/conversion/poly_export.h"
#include "preprocessing/meshing/mesh_size_bound.h"
#include "preprocessing/meshing/mesh_store.h"
#include "preprocessing/meshing/solve_memory.h"
#include "preprocessing/triangle/area_bound.h"
#include "preprocessing/triangle/mesh_files_writer.h"
#include "preprocessing/triangle/mesher_geometry.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

void AddRemark(MeshOutcome& outcome, const std::string& remark) {
  outcome.status = kCommandHint;
  outcome.message += (outcome.message.empty() ? "" : "\r\n") + remark;
}

int TrianglesOutsideAreas(const Object_2D& document) {
  int count = 0;
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    const ElementData* element = document.MeshElements.GetItem(e);
    if (element != nullptr && element->Region <= 0) ++count;
  }
  return count;
}

// The areas whose own maximum triangle area the switch line's overall
// maximum overrides (it is smaller), said with the bound kept: the areas
// panel shows the area's own value, the switches persist between projects.
std::string OverriddenAreaBounds(const Composite_List& areas, const SwitchLineCheck& line, int unit) {
  const std::string unit_name = std::string(LengthUnitShownName(unit)) + "²";
  std::string overridden;
  for (int a = 1; a < areas.Count(); ++a) {
    const SubAreaPoint& area = areas.GetItem(a);
    const double own = static_cast<double>(area.MaxTriangleArea);
    if (area.IsHole || own <= 0 || AreaBoundOf(line, own).source != AreaTriangleBound::Source::kOverall) continue;
    overridden += (overridden.empty() ? "" : ", ") +
                  FormatText("\"%s\" (%s %s)", {area.Name, FormatSwitchNumber(own), unit_name});
  }
  if (overridden.empty()) return {};
  return FormatText(
      "Площадь треугольников ограничена ключом триангулятора MAXAREA: не более %s %s, меньше "
      "максимальной площади элемента, заданной областям: %s",
      {FormatSwitchNumber(line.max_area.value_or(0)), unit_name, overridden});
}

// What SOLVE will say of this mesh's memory, as MESH's remark: the same
// estimate against the same bound, so that a mesh taken here and refused
// there is told now. "" when the solve fits or the task has no solver
// program (a layered task's mesh goes to no solver of the package).
std::string SolveMemoryWarning(const Object_2D& document, std::uint64_t bound) {
  std::string ignored, solver, program;
  ReadTaskSolverNames(document.TaskType, ignored, solver, program);
  if (Trim(solver).empty() || Trim(program).empty()) return {};
  const std::string refused = SolveMemoryRefusal(
      document, EstimateSolveMemory(document, SolveKindOf(document.TaskType)), bound, Trim(program));
  return refused.empty() ? refused : "Сетка построена, но SOLVE её не решит. " + refused;
}

}  // namespace

MeshOutcome RunTriangleMesher(Object_2D& document, bool load, std::string_view base,
                              const MesherRunOptions& run_options) {
  const fs::path folder = SolversFolderPath();
  const std::string pol_name = std::string(base) + ".pol";

  // The switches are checked before anything is written: a line the mesher
  // could loop or exit on never reaches it.
  const MesherSwitchSettings settings = LoadMesherSwitches(folder / kTriangleIniName);
  if (!settings.ok) return MeshFailed(settings.message);
  // The helper meshes the file triangle.ini names; any other file than the
  // one written here would give a mesh of some other model.
  if (!load && !SameText(settings.pol_name, pol_name))
    return MeshFailed(FormatText("В файле %s указан файл %s, а модель записывается в %s",
                                 {kTriangleIniName, settings.pol_name, pol_name}));

  // A LAYERS task meshes all its layers flattened into one plane; the new
  // source lists stay only when the run succeeds.
  const bool layered = document.GetTaskClass() == kLayersTask;
  std::optional<ScopedLayeredSource> layered_source;
  if (layered) layered_source.emplace(document);
  const std::string overridden =
      OverriddenAreaBounds(layered ? *document.SourceAreas : document.Areas, settings.check, document.GetLengthUnit());
  PlanarGraph graph;
  try {
    graph = BuildPolyGraph(layered ? *document.SourceVertices : document.Vertices,
                           layered ? *document.SourceEdges : document.Edges,
                           layered ? *document.SourceAreas : document.Areas, settings.default_max_area);
  } catch (const PolyExportError& e) {
    return MeshFailed(e.what());
  }
  // Points the mesher cannot tell apart, or numbers it would overflow on,
  // crash it: refused here with the points named.
  MeshSizeEstimate estimate;
  if (!load) {
    std::vector<std::array<double, 2>> points;
    points.reserve(graph.points.size());
    for (const PlanePoint& p : graph.points) points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    if (std::string why = CheckMesherGeometry(points); !why.empty()) return MeshFailed(why);
    // Area bounds that ask for more triangles than the machine can hold, in
    // the mesher or in morvis after it (on every level of a layered task),
    // would run the mesher into its memory bound or morvis out of memory:
    // refused before the mesher starts.
    const std::string& given = settings.mesher.switches;
    bool bare_a = false;  // an a that no number follows: the areas' own maxima
    for (size_t at = given.find('a'); at != std::string::npos; at = given.find('a', at + 1)) {
      const char next = at + 1 < given.size() ? given[at + 1] : '\0';
      if (!(std::isdigit(static_cast<unsigned char>(next)) || next == '.')) bare_a = true;
    }
    const MeshAreaBounds bounds{.area_switch = given.find('a') != std::string::npos,
                                .own_bounds = bare_a,
                                .global_max_area = settings.default_max_area};
    estimate = EstimateTriangleCount(layered ? *document.SourceVertices : document.Vertices,
                                     layered ? *document.SourceEdges : document.Edges,
                                     layered ? *document.SourceAreas : document.Areas, document.Layers, bounds);
    // A layered task's mesh goes on to a copy on every level.
    if (layered) estimate.levels = document.LayerCount();
    if (std::string why = MeshSizeRefusal(estimate, run_options.memory_limit); !why.empty()) return MeshFailed(why);
  }
  std::string error;
  if (!WritePolyFile(folder / pol_name, graph, error)) return MeshFailed(error);

  if (!load) {
    const std::string name(base);
    DeleteMatchingNoCase(folder, {name + std::string(kNodeExtension), name + std::string(kEdgeExtension),
                                  name + std::string(kElementExtension)});
    MesherRunOptions options = run_options;
    options.on_wait = [] { Services().ProcessEvents(); };
    const MesherRun run = RunTriMain(folder, options);
    // The run says what ran out; the model and the switches say why.
    if (run.out_of_memory)
      return MeshFailed(run.message + ": " +
                        MesherMemoryCause(estimate, options.memory_limit, settings.check.min_angle));
    if (run.timed_out)
      return MeshFailed(run.message + ": " + MesherTimeCause(estimate, options.time_limit, settings.check.min_angle));
    if (!run.ok) return MeshFailed(run.message);
  }

  if (!ReadTriangleOutput(document, folder, base, error)) return MeshFailed(error);

  // What the .pol file gave the areas without their own bound is now theirs.
  if (settings.default_max_area > 0)
    for (int a = 0; a < document.Areas.Count(); ++a) {
      SubAreaPoint& area = document.Areas.GetItem(a);
      if (area.MaxTriangleArea == 0) area.MaxTriangleArea = settings.default_max_area;
    }

  if (layered_source) layered_source->Commit();
  MeshOutcome outcome;
  if (!load && !overridden.empty()) AddRemark(outcome, overridden);
  if (!load && !settings.mesher.dropped.empty())
    AddRemark(outcome, FormatText("Ключи \"%s\" не передаются триангулятору", {settings.mesher.dropped}));
  if (const int outside = TrianglesOutsideAreas(document); outside > 0)
    AddRemark(outcome, FormatText("Треугольников вне заданных областей: %d (нет точки области внутри контура)",
                                  {outside}));
  if (!layered)
    if (const std::string warning = SolveMemoryWarning(document, run_options.memory_limit); !warning.empty())
      AddRemark(outcome, warning);
  return outcome;
}

}  // namespace morvis
