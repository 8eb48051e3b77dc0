#include "solving/solve/check_mesh.h"

#include "kernel/document/object_2d.h"
#include "kernel/materials/material_rules.h"
#include "platform/format_text.h"

namespace morvis {

int CheckMeshAndMaterials(const Object_2D& document, std::string& message) {
  if (document.MeshVertices.Count() <= 1) {
    message = "MORVIS triangulator:  Область не триангулирована";
    return 2;
  }
  for (int i = 1; i < document.Areas.Count(); ++i) {
    const SubAreaPoint& area = document.Areas.GetItem(i);
    if (area.IsHole) continue;
    if (!IsMaterialRecordEmpty(area.Material) && MaterialHasDensity(area.Material) && area.MaterialIndex != -1)
      continue;
    message = "MORVIS solver:  " + FormatText("Для области \"%s\" не задан материал, либо задан неверно.", {area.Name});
    return 2;
  }
  return 0;
}

}  // namespace morvis
