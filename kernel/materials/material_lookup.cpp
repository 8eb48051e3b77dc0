#include "kernel/materials/material_lookup.h"

#include <vector>

#include "kernel/materials/material_rules.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr const char* kNoMaterialMark = " (=0)";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The name an area looks its material up by: without the mark of a
// material that was missing.
std::string LookupName(const std::string& name) {
  return EndsWith(name, kNoMaterialMark) ? name.substr(0, name.size() - std::string(kNoMaterialMark).size()) : name;
}

std::optional<FoundMaterial> FindIn(MaterialObject& base, const std::vector<MaterialListEntry>& names,
                                    const std::string& name) {
  for (const MaterialListEntry& entry : names) {
    if (!SameMaterialName(entry.Name, name)) continue;
    FoundMaterial found;
    found.Index = entry.Index;
    base.SetCurrentIndex(entry.Index);
    if (!base.ReadCurrent(found.Record)) return std::nullopt;
    return found;
  }
  return std::nullopt;
}

// Appends the area's copy to the base; the record number, or -1.
int AddToBase(MaterialObject& base, const SubAreaPoint& area, const std::string& name) {
  MaterialRecord record = area.Material;
  record.Deleted = 0;
  record.Name = name;  // so that the next load finds it by this name
  return base.AppendRecord(record);
}

}  // namespace

std::optional<FoundMaterial> FindMaterialByName(MaterialObject* base, const std::string& name) {
  if (base == nullptr || !base->Opened()) return std::nullopt;
  return FindIn(*base, base->GetNames(), name);
}

void MatchAreaMaterials(MaterialObject* base, Composite_List& areas) {
  std::optional<std::vector<MaterialListEntry>> read;
  if (base != nullptr && base->Opened()) read = base->ReadNames();
  // A base that cannot be read says nothing about what it lacks: the areas
  // keep the names they were loaded with, so the link comes back with it.
  const bool usable = read.has_value();
  std::vector<MaterialListEntry> names = read.value_or(std::vector<MaterialListEntry>{});
  for (int i = 1; i < areas.Count(); ++i) {
    SubAreaPoint& area = areas.GetItem(i);
    area.MaterialIndex = -1;
    const std::string name = LookupName(area.MaterialName);
    std::optional<FoundMaterial> found;
    if (usable) found = FindIn(*base, names, name);
    if (found) {
      area.MaterialIndex = found->Index;
      area.MaterialName = found->Record.Name;
      area.Material = std::move(found->Record);
    } else if (usable && !IsMaterialRecordEmpty(area.Material)) {
      const std::string question =
          FormatText("Использован материал \"%s\", остутствующий в базе. Добавить в базу?", {name});
      if (Services().MessageBox(question, "База данных материалов", MessageButtons::OkCancel,
                                MessageKind::Question) == MessageAnswer::Ok) {
        const int index = AddToBase(*base, area, name);
        if (index >= 0) {
          area.MaterialIndex = index;
          base->SetCurrentIndex(index);
          base->ReadCurrent(area.Material);
          area.MaterialName = name;
          names = base->GetNames();  // later areas of this material find it now
        }
      }
    }
    // The mark is added once: a project saved and loaded again keeps one.
    if (usable && area.MaterialIndex < 0 && !EndsWith(area.MaterialName, kNoMaterialMark))
      area.MaterialName += kNoMaterialMark;
    area.Material.Name = LimitMaterialName(area.MaterialName);
  }
}

void RelinkAreaMaterials(MaterialObject* base, Composite_List& areas, bool linked_only) {
  std::optional<std::vector<MaterialListEntry>> read;
  if (base != nullptr && base->Opened()) read = base->ReadNames();
  for (int i = 1; i < areas.Count(); ++i) {
    SubAreaPoint& area = areas.GetItem(i);
    if (linked_only && area.MaterialIndex < 0) continue;
    area.MaterialIndex = -1;
    std::optional<FoundMaterial> found;
    if (read) found = FindIn(*base, *read, LookupName(area.MaterialName));
    if (found) {
      area.MaterialIndex = found->Index;
      area.MaterialName = found->Record.Name;
      area.Material = std::move(found->Record);
    }
    area.Material.Name = LimitMaterialName(area.MaterialName);
  }
}

}  // namespace morvis
