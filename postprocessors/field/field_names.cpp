/*
 * Maps a mask code and a geometry to the quantity names of that group, and builds file names from
 * them. The names live in two constant tables, one per geometry, from which lookups return
 * references.
 */
#include "postprocessors/field/field_names.h"

#include <stdexcept>

namespace morvis::field {
namespace {

using Names = std::vector<std::string_view>;

// The row position is the mask code, so rows must follow the enum, and the order within a row must
// match the order in which the quantities are computed.
const Names kAxisymmetric[] = {
    {"Srr", "Soo", "Szz", "Srz", "Er", "Ez"},
    {"Trr", "Too", "Tzz", "Trz", "Dr", "Dz"},
    {"E1", "E2", "E3", "Ei", "Ee"},
    {"T1", "T2", "T3", "Ti", "Te"},
    {"Emelast", "Emelech", "Emmix", "Emix", "kmix", "khomv"},
    {"Ehelast", "Ehelech", "Ehmix", "khom", "kmixv"},
};

const Names kPlane[] = {
    {"Sxx", "Syy", "Sxy", "Ex", "Ey"},
    {"Txx", "Tyy", "Txy", "Dx", "Dy"},
    {"E1", "E2", "Ei", "Ee"},
    {"T1", "T2", "Ti", "Te"},
    {"Emelast", "Emelech", "Emmix", "Emix", "kmix", "khomv"},
    {"Ehelast", "Ehelech", "Ehmix", "khom", "kmixv"},
};

}  // namespace

const std::vector<std::string_view>& GroupNames(ModelGeometry geometry, int code) {
  // Guards the array index below, since both tables have rows for codes 0 to 5 only.
  if (code < kFirstCode || code > kLastCode) throw std::out_of_range("no field group for this code");
  return geometry == ModelGeometry::kAxisymmetric ? kAxisymmetric[code] : kPlane[code];
}

std::string ElementFileName(std::string_view name) { return "EL_" + std::string(name) + ".txt"; }
std::string NodalFileName(std::string_view name) { return "UZ_" + std::string(name) + ".txt"; }

const char* GaussCoordinateFileName(ModelGeometry geometry) {
  return geometry == ModelGeometry::kAxisymmetric ? "EL_rz.txt" : "EL_xy.txt";
}

}  // namespace morvis::field
