#include "kernel/materials/mprop_command.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>

#include "kernel/materials/material_base.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/material_rules.h"
#include "platform/app_dir.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr std::array<const char*, 13> kPropertyNames = {"TYPE", "DENS", "E",    "NU", "ALPHA", "BETA", "ZETA",
                                                        "VISC", "V",    "VEL",  "CM", "EM",    "EPSM"};
constexpr std::array<const char*, 5> kTypeNames = {"ISOTROPIC", "ANISOTROPIC", "PIEZOELECTRIC", "PIEZOCERAMICS",
                                                   "ACOUSTIC"};
constexpr const char* kBadParameter = "Неверный параметер";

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

constexpr const char* kMatrixText = "Недопустимое значение %s(%d,%d)=%s: %s должна быть положительно определённой";

std::string PoissonRatioText(double nu) {
  return FormatText("Недопустимый коэффициент Пуассона NU=%g: матрица упругости должна быть положительно "
                    "определённой (-1 < NU < 0.5)",
                    {nu});
}

// What one MPROP call changes, checked before the base is touched.
struct PropertyChange {
  std::string prop;
  std::string text;  // the value as given
  double value = 0;
  int row = -1, col = -1;  // 1-based, matrices only
};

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
    message = kBadParameter;
    return 2;
  }
  change.text = value;
  change.value = static_cast<double>(*real);
  // The base holds doubles: a value beyond them would be stored as an
  // infinity.
  if (!std::isfinite(change.value)) {
    message = FormatText("Недопустимое значение %s=%s: нужно конечное число", {change.prop, value});
    return 2;
  }
  // A value the solver input files cannot carry would reach the solvers as
  // 0 or not at all (DENS=1E-320 is no density).
  if (!MaterialMagnitudeSound(change.value)) {
    message =
        FormatText("Недопустимое значение %s=%s: нужен 0 или число от 1E-99 до 1E+99 по модулю", {change.prop, value});
    return 2;
  }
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
  if (change.prop == "NU" && !PoissonRatioPossible(change.value)) {
    message = PoissonRatioText(change.value);
    return 2;
  }
  const auto positive = [&](const char* what) {
    message = FormatText("Недопустимое значение %s=%s: %s должна быть больше нуля", {change.prop, value, what});
    return 2;
  };
  if (change.prop == "DENS" && !(change.value > 0)) return positive("плотность");
  if (change.prop == "VEL" && !(change.value > 0)) return positive("скорость звука");
  if (change.prop == "VISC" && change.value < 0) {
    message = FormatText("Недопустимое значение VISC=%s: вязкость не может быть отрицательной", {value});
    return 2;
  }
  if (change.prop == "E" && !(change.value > 0)) {
    message = FormatText("Недопустимое значение E=%s: модуль Юнга должен быть больше нуля", {value});
    return 2;
  }
  return 0;
}

// The change applied to `record` leaves values no material can have: the
// reason, naming the property; empty when it does not.
std::string ImpossibleResult(const PropertyChange& change, const MaterialRecord& record) {
  if (change.prop == "CM" && !KeepsPositiveDefinitePossible(record.CM, change.row, change.col))
    return FormatText(kMatrixText, {change.prop, change.row, change.col, change.text, std::string("матрица упругости")});
  if (change.prop == "EPSM" && !KeepsPositiveDefinitePossible(record.EPSM, change.row, change.col))
    return FormatText(kMatrixText, {change.prop, change.row, change.col, change.text,
                                    std::string("матрица диэлектрической проницаемости")});
  return {};
}

// What the record derives from the change (the isotropic stiffness from E
// and NU, an acoustic medium's damping) must be a value the solvers can be
// given: the reason naming the derived value, empty when every one is.
std::string DerivedValueRefusal(const PropertyChange& change, const MaterialRecord& normalised) {
  const auto out_of_range = [&](const std::string& derived, double v) {
    return !std::isfinite(v) || std::fabs(v) >= kLargestMaterialMagnitude
               ? FormatText(
                     "Недопустимое значение %s=%s: из него следует %s=%g, а нужно конечное число меньше "
                     "1E+100 по модулю",
                     {change.prop, change.text, derived, v})
               : std::string();
  };
  std::string refusal;
  if (change.prop == "E" || change.prop == "NU")
    for (std::size_t i = 0; i < 6 && refusal.empty(); ++i)
      for (std::size_t j = 0; j < 6 && refusal.empty(); ++j)
        refusal = out_of_range(FormatText("CM(%d,%d)", {i + 1, j + 1}), normalised.CM[i][j]);
  if (normalised.TYPE == kAcousticMedium && refusal.empty()) refusal = out_of_range("ALPHA", normalised.ALPHA);
  if (normalised.TYPE == kAcousticMedium && refusal.empty()) refusal = out_of_range("BETA", normalised.BETA);
  return refusal;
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
    message = kBadParameter;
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
  if (change.prop == "E" && !PoissonRatioPossible(record.NU)) {
    message = PoissonRatioText(record.NU);
    return 2;
  }
  Apply(change, record);
  message = ImpossibleResult(change, record);
  if (!message.empty()) return 2;

  // Step 6: the base shows the box about an acoustic medium's β when it
  // writes; the areas get the same normalised values.
  NormalizeMaterialValues(record);
  message = DerivedValueRefusal(change, record);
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
