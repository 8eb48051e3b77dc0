#include "kernel/exchange/region_list.h"

#include "kernel/document/project/object_2d.h"

namespace morvis {

std::vector<const SubAreaPoint*> RegionAreas(const Object_2D& document) {
  std::vector<const SubAreaPoint*> regions;
  for (int i = 1; i < document.Areas.Count(); ++i) {
    const SubAreaPoint& area = document.Areas.GetItem(i);
    if (!area.IsHole) regions.push_back(&area);
  }
  return regions;
}

}  // namespace morvis
