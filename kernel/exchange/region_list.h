#pragma once
// The regions of a solve: the areas of the geometry area list (items 1 and
// up) that are not holes, in list order. Region r of every per-region file is
// the r-th of them, which is also the number the mesher gives its elements.
#include <vector>

namespace morvis {

class Composite_List;
class Object_2D;
struct SubAreaPoint;

std::vector<const SubAreaPoint*> RegionAreas(const Composite_List& areas);
std::vector<const SubAreaPoint*> RegionAreas(const Object_2D& document);

}  // namespace morvis
