// ADDAREA, AUTOAREAS, AREAM, AREAS: areas and holes from seed points, all
// enclosed areas at once, materials and degree-of-freedom switches.
//
// An area lives twice in the document: as a seed record in the area list and
// as a polygon in the area polygons. The polygon an area command builds is
// linked to its record (as loading a project links them), so that the views
// take the area's colour and hole flag from the record.
#include <array>
#include <optional>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/commands/area_search.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"
#include "kernel/services/user_services.h"
#include "platform/text_case.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

constexpr const char* kBadAreaIndex = "Неверный индекс области";
constexpr const char* kMaterialNotFound = "Материал не найден!";
// Colours of new areas with a material, by the area count mod 4 ($BBGGRR).
constexpr std::array<std::int32_t, 4> kAreaColors = {0xFF0000, 0x008000, 0x808000, 0xC0C0C0};
constexpr std::array<const char*, 6> kSwitchNames = {"UX", "UY", "UZ", "PHI", "XI", "T"};

// The material of that name by the one lookup rule of the kernel
// (material_lookup.h), which every other place that names a material uses.
void GiveMaterial(SubAreaPoint& area, const std::string& name, const FoundMaterial& match) {
  area.MaterialName = name;
  area.IsHole = 0;
  area.Material = match.Record;
  area.MaterialIndex = match.Index;
}

// The polygons of area i take its colour and hole flag again.
void RelinkFields(Object_2D& document, int area) {
  for (int f = 0; f < document.Fields.Count(); ++f) {
    Skew_field* field = document.Fields.GetItem(f);
    if (field->AreaIndex() == area) field->SetAreaIndex(area);
  }
}

int AreaIndexParameter(const Object_2D& document, tCommandParametersList& parameters, std::string& message) {
  const int index = IntegerParameter(parameters, "INDEX");
  if (index < 1 || index >= document.Areas.Count()) {
    message = kBadAreaIndex;
    return -1;
  }
  return index;
}

// Why no polygon was built around a seed point.
const char* FieldSearchMessage(int code) {
  switch (code) {
    case kDuplicateHere:
      return "Область в этой точке уже задана";
    case kWalkNotClosed:
      return "Контур вокруг точки не замкнут";
    default:
      return "Точка не лежит внутри замкнутого контура";
  }
}

}  // namespace

int Cmd_ADDAREA(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int,
                std::string& result) {
  Object_2D* document = CurrentDocument;
  const long double x = ModelRealParameter(parameters, "X");
  const long double y = ModelRealParameter(parameters, "Y");
  const long double z = TextParameter(parameters, "Z") == kNotGiven ? document->GetCurrentLayer()
                                                                     : IntegerParameter(parameters, "Z");
  const std::string material = TextParameter(parameters, "MATERIAL");
  // HOLE=FALSE without a material: an area still to get one, as the areas
  // view adds it (grey, "Материал не задан").
  const bool plain_area = material == kNotGiven && TextParameter(parameters, "HOLE") != kNotGiven &&
                          !BoolParameter(parameters, "HOLE");
  const int field = document->Fields.AddFieldAtPoint({x, y, z});
  if (field < 0) {
    message = FieldSearchMessage(field);
    return kCommandFailed;
  }
  document->Fields.Select(field);
  const int index = document->Areas.AddAreaPoint(false, plain_area ? "\tБез имени" : "Без имени", x, y, z);
  SubAreaPoint& area = document->Areas.GetItem(index);
  area.MaterialName = "Материал не задан";
  int status = kCommandDone;
  if (plain_area) {
    area.Color = kDefaultAreaColor;
  } else if (material == kNotGiven) {
    area.IsHole = 1;
  } else if (const auto match = FindMaterialByName(GlobalMaterialBase(), material)) {
    GiveMaterial(area, material, *match);
    area.Color = kAreaColors[static_cast<size_t>(document->Areas.Count()) % kAreaColors.size()];
  } else {
    message = kMaterialNotFound;
    status = kCommandHint;
  }
  document->Fields.GetItem(field)->SetAreaIndex(index);
  flags = kRefreshAreas;
  result = ScalarXml(std::to_string(index));
  return status;
}

int Cmd_AUTOAREAS(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  return SearchAreasForCommand(*CurrentDocument, message);
}

int Cmd_AREAM(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const int index = AreaIndexParameter(*document, parameters, message);
  if (index < 0) return kCommandFailed;
  const std::string material = TextParameter(parameters, "MATERIAL");
  flags = kRefreshAreas;
  SubAreaPoint& area = document->Areas.GetItem(index);
  if (material == kNotGiven) {
    area.IsHole = 1;
  } else if (const auto match = FindMaterialByName(GlobalMaterialBase(), material)) {
    GiveMaterial(area, material, *match);
  } else {
    message = kMaterialNotFound;
    return kCommandHint;
  }
  RelinkFields(*document, index);
  return kCommandDone;
}

int Cmd_AREAS(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const int index = AreaIndexParameter(*document, parameters, message);
  if (index < 0) return kCommandFailed;
  const bool on = BoolParameter(parameters, "SWITCH");
  const std::string name = TextParameter(parameters, "PARAM");
  for (size_t k = 0; k < kSwitchNames.size(); ++k) {
    if (name != kSwitchNames[k]) continue;
    document->Areas.GetItem(index).DofFlags[k] = on ? 1 : 0;
    flags = kRefreshAreas;
    return kCommandDone;
  }
  message = "Неверный тип значения\r\nОжидается:\r\nUX, UY, UZ, PHI, XI, T";
  return kCommandFailed;
}

}  // namespace morvis
