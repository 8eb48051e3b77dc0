#pragma once
// Matching the materials of a loaded project's areas with the material base.
#include <optional>
#include <string>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_object.h"

namespace morvis {

struct FoundMaterial {
  int Index = -1;         // record number in the base
  MaterialRecord Record;  // as read (normalised); Record.Name is the name as the base writes it
};

/// The one lookup of a material by name, for every caller: the first live
/// record whose name is the same by SameMaterialName (trimmed, without
/// regard to case). A base that holds two such records says so when it is
/// opened. Nothing when there is none, or no usable base.
std::optional<FoundMaterial> FindMaterialByName(MaterialObject* base, const std::string& name);

/// Gives every area (items 1 and up) its material from the base, as loading a
/// project does: MaterialIndex := the record found by name (the area takes
/// the name as the base writes it and a fresh copy of the record). An area
/// whose material is missing but whose copy carries data (IsMaterialRecordEmpty
/// false) offers "Использован материал \"<name>\", остутствующий в базе.
/// Добавить в базу?" (caption "База данных материалов"); OK appends the copy
/// to the base and uses it. An area left without a material gets " (=0)"
/// after its material name, once; the mark is no part of the name looked
/// up, so the area finds its material again once the base has it. When the
/// base cannot be read at all, nothing can be matched and every area keeps
/// the material name it had (MaterialIndex -1). Every copy is then named
/// after its area's material name (at most 200 characters).
void MatchAreaMaterials(MaterialObject* base, Composite_List& areas);

/// The same matching without a word to the user, for a project this session
/// has matched already (an undo snapshot of it): an area whose material the
/// base has gets it (index, the base's spelling, a fresh copy); any other
/// keeps its name as it is, unmarked, with MaterialIndex -1. Nothing is
/// asked and nothing is added to the base. `linked_only`: an area that has
/// no material of the base (MaterialIndex -1) is left as it is.
void RelinkAreaMaterials(MaterialObject* base, Composite_List& areas, bool linked_only = false);

}  // namespace morvis
