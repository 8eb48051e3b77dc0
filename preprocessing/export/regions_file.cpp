/*
 * Builds the text of regions.txt and writes it. A layered task gets the layer count, then a line
 * per layer with its thickness, sub-layers and regions, which are found by testing element
 * centroids against the area polygons at that layer. A "3D" task gets no file, and other classes
 * get one fixed layer listing the areas by number.
 */
#include "preprocessing/export/regions_file.h"

#include <algorithm>
#include <exception>

#include "kernel/document/project/object_2d.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/file_replace.h"

namespace morvis {

std::vector<std::int32_t> RegionsOfLayer(Object_2D& document, int layer) {
  std::vector<std::int32_t> regions;
  const Element_List_Old& elements = document.MeshElements;
  const Vertex_List& nodes = document.MeshVertices;
  for (int h = 1; h < elements.Count(); ++h) {
    const ElementData* e = elements.GetItem(h);
    // Region 0 (and below) is a triangle of no area.
    if (e->Region <= 0 || std::find(regions.begin(), regions.end(), e->Region) != regions.end()) continue;
    const Point3 a = nodes.GetPoint(e->N1), b = nodes.GetPoint(e->N2), c = nodes.GetPoint(e->N3);
    // The height is the layer index, not a sum of thicknesses: polygons of layer 1 lie at z = 1
    // whatever layer 0 measures.
    const Point3 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, static_cast<long double>(layer)};
    // A region is recorded only on a hit, so one whose first centroid misses is tried again with
    // its later elements.
    const int field = document.Fields.FindFieldAt(centroid, false);
    // A hole of this layer holds no material, so its region is not in it.
    if (field >= 0 && document.Fields.GetItem(field)->IsHole() == 0) regions.push_back(e->Region);
  }
  return regions;
}

std::string FormatRegionsText(Object_2D& document) {
  std::string text;
  if (document.GetTaskClass() == k3DTask) return text;
  if (document.GetTaskClass() == kLayersTask) {
    const int count = document.Layers.Count();
    text += std::to_string(count) + "\r\n";
    // The file numbers layers from 1, the lists from 0.
    for (int k = 1; k <= count; ++k) {
      const TMV_Layer* layer = document.Layers.GetLayer(k - 1);
      const std::vector<std::int32_t> regions = RegionsOfLayer(document, k - 1);
      text += IntToStrRight(k, 4) + " " + FormatSdoReal(layer->Thickness) + " " + std::to_string(layer->SubLayers) +
              " " + IntToStrRight(static_cast<long long>(regions.size()), 3) + " ";
      for (const std::int32_t r : regions) text += std::to_string(r) + " ";
      text += "\r\n";
    }
    return text;
  }
  // Record 0 is not an area: a list of 4 records gives "1 1 0 3 1 2 3 ".
  const int areas = document.Areas.Count() - 1;
  text += "1\r\n1 1 0 " + std::to_string(areas) + " ";
  for (int n = 1; n <= areas; ++n) text += std::to_string(n) + " ";
  text += "\r\n";
  return text;
}

bool WriteRegionsFile(Object_2D& document, const std::filesystem::path& file) {
  // Refused before the write, since the empty text of this class would otherwise replace an
  // existing file.
  if (document.GetTaskClass() == k3DTask) return false;
  // Beside and renamed: a failure keeps the file as it was.
  try {
    return static_cast<bool>(ReplaceFileContents(file, FormatRegionsText(document)));
  } catch (const std::exception&) {
    return false;  // a thickness that cannot be written, or an index fault
  }
}

bool WriteRegionsFile(Object_2D& document) { return WriteRegionsFile(document, kRegionsFileName); }

}  // namespace morvis
