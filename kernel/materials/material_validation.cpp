#include "kernel/materials/material_validation.h"

#include <cmath>
#include <utility>

#include "kernel/materials/material_rules.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr const char* kMatrixText = "Недопустимое значение %s(%d,%d)=%s: %s должна быть положительно определённой";

std::string PoissonRatioText(double nu) {
  return FormatText("Недопустимый коэффициент Пуассона NU=%g: матрица упругости должна быть положительно "
                    "определённой (-1 < NU < 0.5)",
                    {nu});
}

// Two stored values are the same value (a NaN left as it was is no change).
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void AddScalar(std::vector<MaterialPropertyChange>& changes, const char* prop, double stored, double edited) {
  if (!SameValue(stored, edited)) changes.push_back({prop, -1, -1, edited, FloatToStr(edited)});
}

template <std::size_t R, std::size_t C>
void AddMatrix(std::vector<MaterialPropertyChange>& changes, const char* prop,
               const std::array<std::array<double, C>, R>& stored, const std::array<std::array<double, C>, R>& edited) {
  for (std::size_t i = 0; i < R; ++i)
    for (std::size_t j = 0; j < C; ++j)
      if (!SameValue(stored[i][j], edited[i][j]))
        changes.push_back({prop, static_cast<int>(i + 1), static_cast<int>(j + 1), edited[i][j],
                           FloatToStr(edited[i][j])});
}

}  // namespace

std::string MaterialValueRefusal(const MaterialPropertyChange& change) {
  const std::string& prop = change.prop;
  const double value = change.value;
  if (prop == "TYPE") return {};
  // The base holds doubles: a value beyond them would be stored as an
  // infinity.
  if (!std::isfinite(value))
    return FormatText("Недопустимое значение %s=%s: нужно конечное число", {prop, change.text});
  // A value the solver input files cannot carry would reach the solvers as
  // 0 or not at all (DENS=1E-320 is no density).
  if (!MaterialMagnitudeSound(value)) return ExchangeRangeRefusal(prop, change.text);
  if (prop == "NU" && !PoissonRatioPossible(value)) return PoissonRatioText(value);
  const auto positive = [&](const char* what) {
    return FormatText("Недопустимое значение %s=%s: %s должна быть больше нуля", {prop, change.text, what});
  };
  if (prop == "DENS" && !(value > 0)) return positive("плотность");
  if (prop == "VEL" && !(value > 0)) return positive("скорость звука");
  if (prop == "VISC" && value < 0)
    return FormatText("Недопустимое значение VISC=%s: вязкость не может быть отрицательной", {change.text});
  if (prop == "E" && !(value > 0))
    return FormatText("Недопустимое значение E=%s: модуль Юнга должен быть больше нуля", {change.text});
  return {};
}

std::string MaterialRecordRefusal(const MaterialPropertyChange& change, const MaterialRecord& record) {
  // E rebuilds the stiffness with the record's NU, which may be one it has
  // no value for.
  if (change.prop == "E" && !PoissonRatioPossible(record.NU)) return PoissonRatioText(record.NU);
  if (change.prop == "CM" && !KeepsPositiveDefinitePossible(record.CM, change.row, change.col))
    return FormatText(kMatrixText, {change.prop, change.row, change.col, change.text, std::string("матрица упругости")});
  if (change.prop == "EPSM" && !KeepsPositiveDefinitePossible(record.EPSM, change.row, change.col))
    return FormatText(kMatrixText, {change.prop, change.row, change.col, change.text,
                                    std::string("матрица диэлектрической проницаемости")});
  return {};
}

std::string MaterialDerivedRefusal(const MaterialPropertyChange& change, const MaterialRecord& normalised) {
  const auto out_of_range = [&](const std::string& derived, double v) {
    return !ExchangeWritable(v)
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

std::vector<MaterialPropertyChange> MaterialChanges(const MaterialRecord& stored, const MaterialRecord& edited) {
  std::vector<MaterialPropertyChange> changes;
  if (stored.TYPE != edited.TYPE) {
    const bool named = edited.TYPE >= 0 && edited.TYPE < static_cast<int>(kMaterialTypeKeywords.size());
    changes.push_back({"TYPE", -1, -1, static_cast<double>(edited.TYPE),
                       named ? kMaterialTypeKeywords[static_cast<std::size_t>(edited.TYPE)] : std::to_string(edited.TYPE)});
  }
  // MPROP's scalar properties, in its order.
  static constexpr std::pair<const char*, double MaterialRecord::*> kScalars[] = {
      {"DENS", &MaterialRecord::DENS}, {"E", &MaterialRecord::E},       {"NU", &MaterialRecord::NU},
      {"ALPHA", &MaterialRecord::ALPHA}, {"BETA", &MaterialRecord::BETA}, {"ZETA", &MaterialRecord::ZETA},
      {"VISC", &MaterialRecord::VISC}, {"V", &MaterialRecord::V},       {"VEL", &MaterialRecord::VEL}};
  for (const auto& [prop, field] : kScalars) AddScalar(changes, prop, stored.*field, edited.*field);
  AddMatrix(changes, "CM", stored.CM, edited.CM);
  AddMatrix(changes, "EM", stored.EM, edited.EM);
  AddMatrix(changes, "EPSM", stored.EPSM, edited.EPSM);
  return changes;
}

std::string MaterialEditRefusal(const MaterialRecord& stored, const MaterialRecord& edited,
                                MaterialPropertyChange* refused) {
  const std::vector<MaterialPropertyChange> changes = MaterialChanges(stored, edited);
  MaterialRecord normalised = edited;
  NormalizeMaterialValues(normalised);
  // Each change as MPROP meets it, in MPROP's order of properties: the value
  // alone, the record holding it, then what the record derives from it (so
  // a stiffness the editor rebuilt from E is judged as E's, not as typed).
  for (const MaterialPropertyChange& change : changes) {
    std::string refusal = MaterialValueRefusal(change);
    if (refusal.empty()) refusal = MaterialRecordRefusal(change, edited);
    if (refusal.empty()) refusal = MaterialDerivedRefusal(change, normalised);
    if (refusal.empty()) continue;
    if (refused != nullptr) *refused = change;
    return refusal;
  }
  // A new record (nothing stored yet) saved with its density never typed
  // would be kept with 0, which MPROP refuses and every dynamic task needs.
  if (IsMaterialRecordEmpty(stored) && !(edited.DENS > 0)) {
    const MaterialPropertyChange density{"DENS", -1, -1, edited.DENS, FloatToStr(edited.DENS)};
    if (refused != nullptr) *refused = density;
    return MaterialValueRefusal(density);
  }
  return {};
}

}  // namespace morvis
