#pragma once
// EXPORTG3DLAYERS: one mesher input per layer ("Layer<n>.pol") and one for
// the whole flattened model ("Alls.pol"), each meshed at once with fixed
// switches, then the layered-export program run on them in "solvers". The
// switch file triangle.ini is the same afterwards as before.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvis {

class Object_2D;
class Vertex_List;
class Edge_List;
class Composite_List;

/// The program as the layered export names it; this build also takes "layx".
inline constexpr std::string_view kLayeredExportProgramName = "LAYX.EXE";

/// The layered-export program: "LAYX.EXE" or "layx" (any case) in "solvers",
/// else in the program folder. It is outside the package; nothing is looked
/// up on the search path, so only a program put beside morvis is started.
std::optional<std::filesystem::path> FindLayeredExportProgram();

/// The whole model in the layout of the mesher input (as Save_POLY).
bool SaveModelPoly(const std::filesystem::path& file, const Vertex_List& vertices, const Edge_List& edges,
                   const Composite_List& areas, std::string& error);

/// The part of the model at height `layer`: the vertices whose z equals it
/// exactly, the edges with both ends among them (an edge leaving the layer is
/// left out), the holes and areas whose seed z equals it.
bool SaveLayerPoly(const std::filesystem::path& file, const Vertex_List& vertices, const Edge_List& edges,
                   int layer, const Composite_List& areas, std::string& error);

/// Writes and meshes "Layer<layer>.pol" from the drawing. False with `error`
/// when the file cannot be written or the mesher fails.
bool ExportLayerPoly(const Object_2D& document, int layer, std::string& error);

/// Writes and meshes "Alls.pol" from the flattened source geometry (built in
/// a copy of the drawing). False with `error` as above.
bool ExportAllPoly(const Object_2D& document, std::string& error);

/// Every layer, then the whole model; with `run` the busy indicator shows the
/// progress and the layered-export program is run on the files ("Alls",
/// "Layer0", "Layer1", ...). False with `error` when a file or mesher run
/// fails (the later ones are skipped), when the program is not there, or when
/// it fails.
bool ExportLayersAndRun(const Object_2D& document, bool run, std::string& error);

}  // namespace morvis
