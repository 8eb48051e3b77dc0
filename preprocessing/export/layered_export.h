#pragma once
// EXPORTG3D's files for the layered-export program: the solid description
// (key=value blocks, one per area polygon of every layer; Windows-1251 text,
// as that program reads) and ROAREA.TXT (the edges of the same polygons)
// beside it, in "solvers" unless the name says where. The polygons are those of the flattened source geometry
// of the LAYERS task.
#include <filesystem>
#include <string>
#include <string_view>

namespace morvis {

class Object_2D;
class Skew_field;
class Skew_fields;
class TMV_Layers;

inline constexpr std::string_view kDefaultSolidDescriptionName = "G3D.3DC";
inline constexpr std::string_view kRoareaFileName = "ROAREA.TXT";

/// The two texts of an export (UTF-8, CR LF), filled block by block.
struct LayeredExportTexts {
  std::string description;
  std::string edges;
};

/// Appends the blocks of source polygon `polygon_index` exported at `layer`,
/// inside geometry polygon `geometry` (its AreaIndex is the material entry).
/// Throws std::runtime_error "Число ребер отлично от числа точек в
/// ExportSingleSkew" when the polygon's vertex and edge counts differ.
void ExportSingleSkew(int polygon_index, Skew_field& polygon, int layer, const Skew_field& geometry,
                      const TMV_Layers& layers, LayeredExportTexts& texts);

/// Appends the blocks of every source polygon whose seed point lies in a
/// geometry polygon at the height of `layer`; adds their number to `counter`.
void ExportLayerFields(int& counter, Skew_fields& source, Skew_fields& geometry, const TMV_Layers& layers,
                       int layer, LayeredExportTexts& texts);

/// Where a solid description named `file_name` goes: an absolute name as it
/// stands, a relative one in "solvers" (folders in it included); its folder
/// found without regard to case.
std::filesystem::path SolidDescriptionPath(std::string_view file_name);

/// Writes the solid description to SolidDescriptionPath(`file_name`) and
/// ROAREA.TXT beside it from the flattened source geometry of `document`,
/// built in a copy so that the document's own source lists stay as they are.
/// False with `error` (for the log; the command has its own message) when
/// there is no area polygon to export (nothing is written then, and files of
/// an earlier export stay), the geometry cannot be exported, a stop is
/// requested (platform/stop_request.h), or a file cannot be written (its path
/// and why; a folder that is not there is not made). ROAREA.TXT that cannot
/// be written after the description was stays as it was, and the
/// description the export replaced comes back (where there was none, the new
/// one goes).
bool ExportG3D(const Object_2D& document, std::string_view file_name, std::string* error = nullptr);

}  // namespace morvis
