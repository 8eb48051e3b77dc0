#include "kernel/materials/mprop_command.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/material_rules.h"
#include "kernel/materials/material_validation.h"
#include "platform/app_dir.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr const auto& kPropertyNames = kMaterialPropertyNames;
constexpr const auto& kTypeNames = kMaterialTypeKeywords;

template <std::size_t N>
std::string Joined(const std::array<const char*, N>& names) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) text += (i ? ", " : "") + std::string(names[i]);
  return text;
}

template <std::size_t N>
int Position(const std::array<const char*, N>& names, const std::string& name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

// An integer parameter, -1 when it is not a number (the default "#").
int IndexValue(const std::string& text) {
  const std::optional<long long> v = ParseInteger(text);
  return v && *v >= INT_MIN && *v <= INT_MAX ? static_cast<int>(*v) : -1;
}

bool InRange(int v, int high) { return v >= 1 && v <= high; }

// What one MPROP call changes, checked before the base is touched.
using PropertyChange = MaterialPropertyChange;

void Apply(const PropertyChange& change, MaterialRecord& record) {
  const std::string& p = change.prop;
  const auto r = static_cast<std::size_t>(change.row - 1), c = static_cast<std::size_t>(change.col - 1);
  if (p == "TYPE") record.TYPE = static_cast<std::int32_t>(change.value);
  else if (p == "DENS") record.DENS = change.value;
  else if (p == "ALPHA") record.ALPHA = change.value;
  else if (p == "BETA") record.BETA = change.value;
  else if (p == "ZETA") record.ZETA = change.value;
  else if (p == "VISC") record.VISC = change.value;
  else if (p == "V") record.V = change.value;
  else if (p == "VEL") record.VEL = change.value;
  else if (p == "CM") record.CM[r][c] = change.value;
  else if (p == "EM") record.EM[r][c] = change.value;
  else if (p == "EPSM") record.EPSM[r][c] = change.value;
  else if (p == "E" || p == "NU") {
    (p == "E" ? record.E : record.NU) = change.value;
    record.CM = IsotropicStiffness(record.E, record.NU);
  }
}

// Steps 1 to 3: the property, its value and its indexes. 0 when they are
// sound, else 2 with the message set.
int ReadChange(tCommandParametersList& parameters, PropertyChange& change, std::string& message) {
  change.prop = parameters.Value("PROP");
  if (Position(kPropertyNames, change.prop) < 0) {
    message = "Неправильное значение PROP.\r\nВозможные значения:\r\n" + Joined(kPropertyNames);
    return 2;
  }
  change.row = IndexValue(parameters.Value("INDEX1"));
  change.col = IndexValue(parameters.Value("INDEX2"));
  const std::string& value = parameters.Value("VALUE");
  if (change.prop == "TYPE") {
    const int type = Position(kTypeNames, value);
    if (type < 0) {
      message = "Неверный тип материала\r\nВозможные значения:\r\n" + Joined(kTypeNames);
      return 2;
    }
    change.value = type;
    return 0;
  }
  const std::optional<long double> real = ParseReal(value);
  if (!real) {
    message = BadParameterValue(parameters, "VALUE", "a number").what();
    return 2;
  }
  change.text = value;
  change.value = static_cast<double>(*real);
  if (change.prop == "CM" && !(InRange(change.row, 6) && InRange(change.col, 6))) {
    message = "Неверный индекс элемента (вне 1..6)";
    return 2;
  }
  if (change.prop == "EM" && !(InRange(change.row, 6) && InRange(change.col, 3))) {
    message = "Неверный индекс элемента (вне 1..6,1..3)";
    return 2;
  }
  if (change.prop == "EPSM" && !(InRange(change.row, 3) && InRange(change.col, 3))) {
    message = "Неверный индекс элемента (вне 1..3)";
    return 2;
  }
  // The rules the material editor applies too (material_validation.h).
  message = MaterialValueRefusal(change);
  return message.empty() ? 0 : 2;
}

// The record MPROP works on: the first live record of the name (the one
// rule of material_lookup.h), else a deleted one of the name, which comes
// back to life; -1 when the base has none.
int FindRecord(const std::vector<MaterialRecord>& records, const std::string& name) {
  int deleted = -1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!SameMaterialName(records[i].Name, name)) continue;
    if (records[i].Deleted == 0) return static_cast<int>(i);
    if (deleted < 0) deleted = static_cast<int>(i);
  }
  return deleted;
}

}  // namespace

int Cmd_MPROP(MaterialObject* base, Composite_List& areas, tCommandParametersList& parameters,
              std::string& message) {
  std::string name;
  PropertyChange change;
  try {
    name = parameters.Value("NAME");
    if (ReadChange(parameters, change, message) != 0) return 2;
  } catch (const std::exception&) {
    message = kBadParameterMessage;
    return 2;
  }
  // Two names the code page cannot tell apart would become one record, and
  // so would two long names equal in what a record holds of them.
  if (!MaterialNameFitsBase(name)) {
    message = MaterialNameCodePageText(name);
    return 2;
  }
  if (LimitMaterialName(name) != name) {
    message = FormatText("Имя материала длиннее %d символов (столько вмещает запись базы материалов): \"%s\"",
                         {static_cast<int>(kMaterialNameLimit), name});
    return 2;
  }
  if (base == nullptr || !base->Opened()) {
    message = MaterialFileAccessText(base ? base->FileName() : AppDirPath() / kMaterialBaseFileName);
    return 2;
  }

  // Step 4, under the base's lock until the record is written: another
  // program's MPROP can neither take the same new place nor add the same
  // name meanwhile.
  MaterialBaseLock lock(*base);
  if (!lock.locked()) {
    message = MaterialFileAccessText(base->FileName());
    return 2;
  }
  const std::optional<std::vector<MaterialRecord>> records = base->ReadAllStored();
  if (!records) {
    message = base->LastError();
    return 2;
  }
  int index = FindRecord(*records, name);
  MaterialRecord record;
  if (index >= 0) {
    record = (*records)[static_cast<std::size_t>(index)];
    record.Deleted = 0;
  } else {
    record = DefaultMaterialRecord();
    record.Name = name;
  }

  // Step 5: E rebuilds the stiffness with the stored NU, which may be one it
  // has no value for. Nothing is written unless every check passes.
  Apply(change, record);
  message = MaterialRecordRefusal(change, record);
  if (!message.empty()) return 2;

  // Step 6: the base shows the box about an acoustic medium's β when it
  // writes; the areas get the same normalised values.
  NormalizeMaterialValues(record);
  message = MaterialDerivedRefusal(change, record);
  if (!message.empty()) return 2;
  if (index < 0) {
    index = base->AppendRecord(record);
    if (index < 0) {
      message = base->LastError();
      return 2;
    }
  } else {
    base->SetCurrentIndex(index);
    if (!base->WriteCurrent(record)) {
      message = base->LastError();
      return 2;
    }
  }

  // Step 7.
  for (int i = 1; i < areas.Count(); ++i) {
    SubAreaPoint& area = areas.GetItem(i);
    if (SameMaterialName(area.MaterialName, name)) area.Material = record;
  }
  return 0;
}

}  // namespace morvis
