/*
 * Filters the holes out of the area list, returning pointers to the areas, not copies; if area 2
 * of three is a hole, area 3 becomes region 2, at vector index 1.
 */
#include "kernel/exchange/region_list.h"

#include "kernel/document/project/object_2d.h"

namespace morvis {

std::vector<const SubAreaPoint*> RegionAreas(const Composite_List& areas) {
  std::vector<const SubAreaPoint*> regions;
  for (int i = 1; i < areas.Count(); ++i) {
    const SubAreaPoint& area = areas.GetItem(i);
    if (!area.IsHole) regions.push_back(&area);
  }
  return regions;
}

std::vector<const SubAreaPoint*> RegionAreas(const Object_2D& document) { return RegionAreas(document.Areas); }

}  // namespace morvis
