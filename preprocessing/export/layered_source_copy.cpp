/*
 * Copies a drawing's vertices, edges, areas, layers and area polygons into a fresh document and
 * flattens the layers there, never writing to the input.
 */
#include "preprocessing/export/layered_source_copy.h"

#include "kernel/document/project/object_2d.h"
#include "preprocessing/layered/layered_source.h"

namespace morvis {

std::unique_ptr<Object_2D> MakeLayeredSourceCopy(const Object_2D& document) {
  auto copy = std::make_unique<Object_2D>();
  copy->SetTaskClass(document.GetTaskClass());
  copy->Clear();
  copy->Vertices.Assign(document.Vertices);
  copy->Edges.Assign(document.Edges);
  copy->Areas.Assign(document.Areas);
  // A cleared document still has a layer 0; left in, it would shift each copied layer up by one.
  copy->Layers.Clear();
  for (int i = 0; i < document.Layers.Count(); ++i) {
    const TMV_Layer* layer = document.Layers.GetLayer(i);
    copy->Layers.Add(layer->Thickness, layer->SubLayers);
  }
  CopySkewFields(copy->Fields, document.Fields);
  ChangeSourceAsLayers(*copy);
  return copy;
}

}  // namespace morvis
