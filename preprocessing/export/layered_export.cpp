#include "preprocessing/export/layered_export.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/command/execution/command_stop.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "platform/write_failure.h"
#include "preprocessing/export/export_files.h"
#include "preprocessing/export/layered_source_copy.h"

namespace morvis {
namespace {

// Long exports end at a stop request (SIGTERM, Ctrl+C) with the stop's message.
void StopWhenRequested() {
  if (StopRequested()) throw std::runtime_error(kStoppedMessage);
}

}  // namespace

void ExportSingleSkew(int polygon_index, Skew_field& polygon, int layer, const Skew_field& geometry,
                      const TMV_Layers& layers, LayeredExportTexts& texts) {
  const Simple_VertexList& chain = polygon.Vertices();
  const Simple_EdgeList& sides = polygon.Edges();
  const int m = chain.Count();
  if (m != sides.Count()) throw std::runtime_error("Число ребер отлично от числа точек в ExportSingleSkew");
  const Skew_fields* owner = polygon.Owner();
  const Vertex_List& vertices = *owner->Vertices();
  Edge_List& edges = *owner->Edges();
  const TMV_Layer* stack_layer = layers.GetLayer(layer);
  const long double thickness = stack_layer->Thickness;
  const long double bottom = layers.TotalThickness(layer);

  std::string& d = texts.description;
  d += "Тип объекта=50\r\n";
  d += "Номер объекта=" + std::to_string(polygon_index) + "\r\n";
  d += "Слой=" + std::to_string(layer) + "\r\n";
  d += polygon.IsHole() != 0 ? "Дырка=1\r\n" : "Дырка=0\r\n";
  d += "Матерьял=" + std::to_string(geometry.AreaIndex()) + "\r\n";
  d += "Число точек в основании=" + std::to_string(m) + "\r\n";
  for (int k = 0; k < m; ++k) {
    const std::int32_t a = chain.Items()[static_cast<size_t>(k)].VertexIndex;
    const std::int32_t b = chain.Items()[static_cast<size_t>((k + 1) % m)].VertexIndex;
    const Point3 p = vertices.GetPoint(a);
    d += FormatText("x=%14.8f y=%14.8f z=%14.8f b=1 n=%4d", {p.x, p.y, bottom, edges.FindEdge(a, b, false)}) +
         "\r\n";
  }
  d += "Вектор оси\r\nx=0 y=0 z=1\r\n";
  d += FormatText("Высота по вектору оси = %14.8f", {thickness}) + "\r\n\r\n";
  d += "Число \"дырок\" в основании=0\r\n";
  d += "Число точек в основании=0\r\n";
  d += "Число \"дырок\" в крышке=0\r\n";
  d += "Число точек в основании=0\r\n";
  const std::int32_t s = stack_layer->SubLayers;
  // A count from a project file: bounded before it fills the text.
  if (s < 0 || s > kMaxSubLayers)
    throw std::runtime_error(FormatText("слой %d: подслоёв %d (не больше %d)", {layer + 1, s, kMaxSubLayers}));
  d += "Число высот=" + std::to_string(s);
  for (int k = 1; k <= s; ++k) d += FormatText("  =%8.6f", {bottom + k * thickness / (s + 1)});
  d += "# - символ конца высот\r\n\r\n\r\n\r\n";

  texts.edges += std::to_string(sides.Count()) + "\r\n";
  for (const SkewEdge& side : sides.Items()) {
    const EdgeData* edge = edges.GetItem(side.EdgeIndex);
    texts.edges += FormatText("%4d %4d %4d", {side.EdgeIndex, edge->V1, edge->V2}) + "\r\n";
  }
}

void ExportLayerFields(int& counter, Skew_fields& source, Skew_fields& geometry, const TMV_Layers& layers,
                       int layer, LayeredExportTexts& texts) {
  for (int i = 0; i < source.Count(); ++i) {
    StopWhenRequested();
    Skew_field* polygon = source.GetItem(i);
    int found = -1;
    if (!polygon->LocateIn(geometry, layer, found) || found < 0) continue;
    ExportSingleSkew(i, *polygon, layer, *geometry.GetItem(found), layers, texts);
    ++counter;
  }
}

std::filesystem::path SolidDescriptionPath(std::string_view file_name) {
  const std::filesystem::path name{std::string(file_name)};
  const std::filesystem::path file = name.is_absolute() ? name : SolversFolderPath() / name;
  // Names arrive upper-cased: the folders that exist as they are on disk,
  // which the messages then show.
  return PathAsOnDisk(file);
}

bool ExportG3D(const Object_2D& document, std::string_view file_name, std::string* error) {
  std::string reason;
  bool ok = false;
  bool written = false;
  std::optional<std::string> earlier;  // the description the export replaces
  const std::filesystem::path description = SolidDescriptionPath(file_name);
  // The pair is read together: the edges go beside the description.
  const std::filesystem::path edges = description.parent_path() / std::string(kRoareaFileName);
  try {
    const std::unique_ptr<Object_2D> copy = MakeLayeredSourceCopy(document);
    StopWhenRequested();  // the copy may have ended early
    if (copy->SourceFields == nullptr) throw std::runtime_error("исходная геометрия слоёв не построена");
    LayeredExportTexts texts;
    int counter = 0;
    for (int a = 0; a < copy->Layers.Count(); ++a)
      ExportLayerFields(counter, *copy->SourceFields, copy->Fields, copy->Layers, a, texts);
    // Empty files would read as a model without a body; an earlier export stays.
    if (counter == 0) throw std::runtime_error("нет ни одной области для экспорта (задайте области: ADDAREA)");
    // Each beside and renamed, so a failed write keeps its file as it was.
    earlier = ReadFileNoCase(description);
    if (const FileReplaceOutcome first = ReplaceFileContents(description, Utf8ToCp1251(texts.description)); !first) {
      reason = description.string() + ": " + WriteFailureReason(description, first);
    } else {
      written = true;
      const FileReplaceOutcome second = ReplaceFileContents(edges, texts.edges);
      if (!second)
        reason = edges.string() + ": " + WriteFailureReason(edges, second);
      else
        ok = true;
    }
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // A new description beside edges it was not written with is no pair for
  // the outside program to read: the earlier description comes back (a file
  // the user named may be theirs), or, where there was none or it cannot,
  // the new one goes. The edges file is the one the failed write left, that
  // is the one there before (or none): it stays as it was. Files of an
  // earlier export stay when nothing was written.
  if (!ok && written && !(earlier && ReplaceFileContents(description, *earlier))) RemovePartialFile(description);
  if (error != nullptr) *error = reason;
  return ok;
}

}  // namespace morvis
