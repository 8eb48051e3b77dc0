/*
 * Turns the text of a material table into records in table order, or throws at the first error.
 * Each line left after comments and blanks are stripped either opens or closes a material, sets
 * its type, or supplies numbers. Numbers gather until the next keyword line, and only then are
 * they counted and stored in the open record. END derives what the table left out, normalises the
 * record and moves it to the result. All of this state lives in the reader, so every table gets a
 * fresh one.
 */
#include "kernel/materials/tools/material_table.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "kernel/materials/material_rules.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr double kVacuumPermittivity = 8.8541878128e-12;  // F/m, CODATA 2018

// How many numbers each numeric property takes.
const std::map<std::string, std::size_t>& NumericProperties() {
  // A matrix counts all its elements. A property added here also needs a branch in FinishProperty,
  // or its numbers would be counted and then dropped.
  static const std::map<std::string, std::size_t> properties = {
      {"DENS", 1}, {"E", 1},     {"NU", 1},  {"V", 1},     {"ALPHA", 1},    {"BETA", 1}, {"ZETA", 1},
      {"VISC", 1}, {"VEL", 1},   {"CM", 36}, {"EM", 18},   {"EPSM", 9},     {"EPSM_REL", 9}};
  return properties;
}

const std::map<std::string, std::int32_t>& TypeNames() {
  static const std::map<std::string, std::int32_t> types = {{"ISOTROPIC", kIsotropicMaterial},
                                                            {"ANISOTROPIC", kAnisotropicMaterial},
                                                            {"PIEZOELECTRIC", kPiezoelectricMaterial},
                                                            {"PIEZOCERAMICS", kPiezoceramicMaterial},
                                                            {"ACOUSTIC", kAcousticMedium}};
  return types;
}

[[noreturn]] void Fail(int line, const std::string& message) {
  throw MaterialTableError("line " + std::to_string(line) + ": " + message);
}

// Takes v row by row and needs Rows * Cols values in it, which FinishProperty has checked. For the
// 18 numbers of EM (6 by 3), v[7] lands in m[2][1].
template <std::size_t Rows, std::size_t Cols>
void Fill(std::array<std::array<double, Cols>, Rows>& m, const std::vector<double>& v, double scale) {
  for (std::size_t r = 0; r < Rows; ++r)
    for (std::size_t c = 0; c < Cols; ++c) m[r][c] = v[r * Cols + c] * scale;
}

class TableReader {
 public:
  std::vector<MaterialRecord> Read(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (std::getline(lines, raw)) {
      ++line_;
      // Without a '#', find gives npos and substr keeps the whole line. Since the cut comes first,
      // a material name cannot contain '#'.
      const std::string content = Trim(raw.substr(0, raw.find('#')));
      if (!content.empty()) Line(content);
    }
    // Also catches a property still waiting for its numbers to be stored, as a property is open
    // only inside a material.
    if (material_) Fail(line_, "material " + material_->Name + " has no END");
    return std::move(materials_);
  }

 private:
  void Line(const std::string& content) {
    std::istringstream words(content);
    std::string first;
    words >> first;
    if (ParseReal(first)) {  // the numbers of a matrix go on
      if (!material_ || key_.empty()) Fail(line_, "numbers without a property");
      Numbers(content);
      return;
    }
    // Must run before the keyword is handled: END checks and moves the record, so the last
    // property has to be in it by then.
    FinishProperty();
    if (first == "MATERIAL") {
      if (material_) Fail(line_, "MATERIAL inside material " + material_->Name);
      // The name is the rest of the line, so it may contain spaces.
      Begin(Trim(content.substr(first.size())));
    } else if (first == "END") {
      if (!material_) Fail(line_, "END outside a material");
      End();
    } else if (!material_) {
      Fail(line_, first + " outside a material");
    } else if (first == "TYPE") {
      std::string type, extra;
      words >> type >> extra;
      const auto it = TypeNames().find(type);
      if (it == TypeNames().end() || !extra.empty()) Fail(line_, "unknown material type \"" + type + "\"");
      material_->TYPE = it->second;
    } else if (NumericProperties().count(first) != 0) {
      if (!given_.insert(first).second) Fail(line_, first + " given twice");
      key_ = first;
      key_line_ = line_;
      Numbers(content.substr(first.size()));
    } else {
      Fail(line_, "unknown property \"" + first + "\"");
    }
  }

  void Numbers(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
      const std::optional<long double> v = ParseReal(word);
      if (!v) Fail(line_, "\"" + word + "\" is not a number");
      values_.push_back(static_cast<double>(*v));
    }
  }

  void Begin(const std::string& name) {
    if (name.empty()) Fail(line_, "MATERIAL without a name");
    if (LimitMaterialName(name) != name) Fail(line_, "material name longer than 200 characters");
    // Compares by key, not spelling, so "A" and "a" clash. The keys last for the whole table,
    // while given_ starts anew with each material.
    if (!keys_.insert(MaterialNameKey(name)).second) Fail(line_, "material " + name + " given twice");
    // Properties the table does not give keep their default values.
    material_ = DefaultMaterialRecord();
    material_->Name = name;
    given_.clear();
  }

  void FinishProperty() {
    if (key_.empty()) return;
    const std::size_t expected = NumericProperties().at(key_);
    // The count must match before values_.front() is read, as a property line without numbers
    // leaves the list empty.
    if (values_.size() != expected)
      Fail(key_line_, key_ + " takes " + std::to_string(expected) + " numbers, " + std::to_string(values_.size()) +
                          " given");
    MaterialRecord& m = *material_;
    const double v = values_.front();
    if (key_ == "DENS") m.DENS = v;
    else if (key_ == "E") m.E = v;
    else if (key_ == "NU") m.NU = v;
    else if (key_ == "V") m.V = v;
    else if (key_ == "ALPHA") m.ALPHA = v;
    else if (key_ == "BETA") m.BETA = v;
    else if (key_ == "ZETA") m.ZETA = v;
    else if (key_ == "VISC") m.VISC = v;
    else if (key_ == "VEL") m.VEL = v;
    else if (key_ == "CM") Fill(m.CM, values_, 1.0);
    else if (key_ == "EM") Fill(m.EM, values_, 1.0);
    else if (key_ == "EPSM") Fill(m.EPSM, values_, 1.0);
    else if (key_ == "EPSM_REL") Fill(m.EPSM, values_, kVacuumPermittivity);
    // An empty key means no property is open, so bare numbers after a TYPE line are refused.
    key_.clear();
    values_.clear();
  }

  void End() {
    MaterialRecord& m = *material_;
    // Both fill the same matrix, so the later one would silently overwrite the earlier.
    if (given_.count("EPSM") && given_.count("EPSM_REL")) Fail(line_, "both EPSM and EPSM_REL given");
    // Either modulus is enough, the other staying at its default. A CM given in the table wins
    // over both, and NU is then not range-checked here.
    const bool isotropic_moduli = given_.count("E") || given_.count("NU");
    if (isotropic_moduli && !given_.count("CM")) {
      if (!PoissonRatioPossible(m.NU)) Fail(line_, "NU of " + m.Name + " is outside -1 < NU < 0.5");
      m.CM = IsotropicStiffness(m.E, m.NU);
    }
    if (!NormalizeMaterialValues(m)) Fail(line_, "acoustic medium " + m.Name + " needs DENS and VEL");
    materials_.push_back(std::move(m));
    material_.reset();
  }

  int line_ = 0;
  int key_line_ = 0;
  std::optional<MaterialRecord> material_;
  std::string key_;
  std::vector<double> values_;
  std::set<std::string> given_;
  std::set<std::string> keys_;
  std::vector<MaterialRecord> materials_;
};

}  // namespace

std::vector<MaterialRecord> ReadMaterialTable(std::string_view text) { return TableReader().Read(text); }

}  // namespace morvis
