#pragma once
// Keeps the material indexes of an area list in step with the material base:
// when the base deletes or packs records, each area's MaterialIndex follows
// its record to its new number, or becomes -1 when the record is gone. The
// area list itself sends no notices, so whoever owns it (the document) owns
// one of these for it.
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/notices/link_container.h"
#include "kernel/materials/material_object.h"

namespace morvis {

class AreaMaterialIndexFollower : public ILinkEndPoint {
 public:
  /// Subscribes to `base`; `areas` must outlive this object.
  AreaMaterialIndexFollower(MaterialObject& base, Composite_List& areas);
  virtual ~AreaMaterialIndexFollower() = default;

  void CallEvent(int kind, const tMappingList* mapping) override;
  /// The base went away (program end): the indexes simply stay.
  void LoseLink() override {}

 private:
  Composite_List& areas_;
  tLinkSink sink_;
};

}  // namespace morvis
