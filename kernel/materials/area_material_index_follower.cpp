/*
 * On a mapping notice that changes indexes, passes each area's non-negative MaterialIndex through
 * the lookup and stores the result. Negative indexes mean no material and stay as they are;
 * notices of other kinds are ignored.
 */
#include "kernel/materials/area_material_index_follower.h"

namespace morvis {

AreaMaterialIndexFollower::AreaMaterialIndexFollower(MaterialObject& base, Composite_List& areas)
    : areas_(areas), sink_(*this, "AreaMaterialIndexFollower") {
  sink_.LinkTo(base.Links());
}

void AreaMaterialIndexFollower::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kMappingEvent) return;
  const MappingLookup lookup(mapping);
  if (!lookup.ChangesIndexes()) return;
  for (int i = 0; i < areas_.Count(); ++i) {
    SubAreaPoint& area = areas_.GetItem(i);
    if (area.MaterialIndex >= 0) area.MaterialIndex = lookup.Resolve(area.MaterialIndex);
  }
}

}  // namespace morvis
