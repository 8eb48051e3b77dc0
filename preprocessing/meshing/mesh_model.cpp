#include "preprocessing/meshing/mesh_model.h"

#include "kernel/document/format/sdo_format.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/mesh_files.h"
#include "kernel/exchange/solver_input_error.h"
#include "kernel/tasks/current_plugin.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "platform/text_case.h"
#include "preprocessing/export/layered_export.h"
#include "preprocessing/export/regions_file.h"
#include "preprocessing/layered/layered_mesh.h"
#include "preprocessing/meshing/triangle_mesher.h"

namespace morvis {

int CheckAreasForMeshing(const Object_2D& document, std::string& message) {
  bool any_area = false;
  std::string without_material;  // "2 (PZT-4 ...), 3"
  for (int a = 1; a < document.Areas.Count(); ++a) {
    const SubAreaPoint& area = document.Areas.GetItem(a);
    if (area.IsHole) continue;
    any_area = true;
    if (area.MaterialIndex != -1) continue;
    // A name the area still carries is a material the base no longer has
    // (deleted, renamed) or never had.
    const std::string& name = area.MaterialName;
    const bool named = !Trim(name).empty() && name != kNoMaterialName;
    without_material += (without_material.empty() ? "" : ", ") + std::to_string(a) +
                        (named ? FormatText(" (материала \"%s\" нет в базе материалов)", {name}) : std::string());
  }
  // Holes alone give triangles of no area, which no solver can take.
  if (!any_area) {
    message = std::string(kTriangulatorName) + ":  Области не заданы.";
    return kCommandFailed;
  }
  if (without_material.empty()) return kCommandDone;
  message = std::string(kTriangulatorName) + ":  Области без материала: " + without_material +
            ". Задайте им материал (AREAM) или добавьте его в базу материалов.";
  return kCommandFailed;
}

MeshOutcome RunPluginMesher(Object_2D& document) {
  LoadTriangulatorForTask(document.TaskType);
  Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  if (plugin == nullptr) return MeshFailed(FormatText("Триангулятор для задачи (%s) не найден", {document.TaskType}));
  // The plug-in's result alone is not trusted: a mesh must be there.
  if (!plugin->BuildMesh2D(&document) || document.MeshElements.Count() <= 1)
    return MeshFailed(FormatText("Триангулятор задачи (%s) не построил сетку", {document.TaskType}));
  document.MeshVertices.SetBaseCount(0);
  document.MeshEdges.SetBaseCount(0);
  document.Meshed = true;
  document.Solved = false;  // results of another mesh do not fit this one
  return {};
}

MeshOutcome MeshModel(Object_2D& document, bool load) {
  if (SameText(document.TaskType, kPluginMeshedTaskType)) return RunPluginMesher(document);
  return RunTriangleMesher(document, load);
}

namespace {

// What the layered solver reads of the plane mesh, written (into the current
// folder, "solvers") before the mesh becomes layered.
void WriteLayeredSolverFiles(Object_2D& document) {
  if (!WriteRegionsFile(document)) throw SolverInputFileError("Error writing regions.txt");
  WriteData11(document);
  WriteData12(document);
  WriteData13(document);
  WriteData15(document);
  std::string error;
  if (!ExportG3D(document, "fiesta.tmp", &error)) {
    if (StopRequested()) throw LayeredMeshStopped();  // the export ends at a stop too
    throw SolverInputFileError("Error writing fiesta.tmp", error);
  }
}

}  // namespace

MeshOutcome MeshLayeredTask(Object_2D& document) {
  if (document.GetTaskClass() != kLayersTask || SameText(document.TaskType, kPluginMeshedTaskType)) return {};
  try {
    WriteLayeredSolverFiles(document);
    BuildLayeredMeshModel(document);
  } catch (const LayeredMeshStopped& stopped) {
    document.ClearMesh();  // never a 2-D mesh passed off as the layered one
    return MeshFailed(stopped.what());
  } catch (...) {
    document.ClearMesh();
    throw;
  }
  return {};
}

}  // namespace morvis
