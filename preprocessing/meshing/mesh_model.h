#pragma once
// MESH's work on a document, below the command: whether the areas can be
// meshed, and meshing them by the route the task type asks for.
#include <string>
#include <string_view>

#include "preprocessing/meshing/mesh_outcome.h"

namespace morvis {

class Object_2D;

/// The task type whose mesher plug-in meshes the document itself (BuildMesh2D).
inline constexpr std::string_view kPluginMeshedTaskType = "QMG";
/// Caption and message prefix of the meshing failures.
inline constexpr std::string_view kTriangulatorName = "MORVIS triangulator";

/// Status 0, or 2 with "MORVIS triangulator:  Области не заданы." when the
/// document has no area that is not a hole, or with a message naming every
/// area that is not a hole and has no material (and the material it names
/// that the base lacks).
int CheckAreasForMeshing(const Object_2D& document, std::string& message);

/// Meshes the document: the task type "QMG" through its mesher plug-in,
/// every other one through the Triangle exchange (RunTriangleMesher). The
/// caller has made "solvers" the current folder.
MeshOutcome MeshModel(Object_2D& document, bool load);

/// After a successful Triangle run of a LAYERS task: the layered solver's
/// files of the plane mesh (regions.txt, data11-13, DATA15, fiesta.tmp) are
/// written into the current folder, then the layered mesh
/// (preprocessing/layered) replaces the 2-D mesh. A failure clears the mesh
/// and passes on, except a stop request, which ends the build with status 2
/// and its message; other task classes and "QMG" are left alone.
MeshOutcome MeshLayeredTask(Object_2D& document);

/// The plug-in route: the task's mesher plug-in fills the mesh lists of the
/// document it is handed (an Object_2D*). Status 2 when there is no plug-in,
/// it declines, or it leaves no element; on success the document is meshed,
/// not solved, and its mesh counts as 3-node.
MeshOutcome RunPluginMesher(Object_2D& document);

}  // namespace morvis
