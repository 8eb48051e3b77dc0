/*
 * Derives the quantities of one output code, such as stresses, principal values or energies, from
 * the strains and field that the base pass stored. CodeQuantities does this for a single Gauss
 * point, and GroupAtGaussPoints repeats it over the solid elements to fill one table per quantity.
 * DistinctCodes reduces a list of requested codes to those a pass should handle.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/number_text.h"
#include "postprocessors/field/constitutive_law.h"
#include "postprocessors/field/energy_coupling.h"
#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/principal_values.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::field {
template <class T>
void CodeQuantities(int code, const FieldInput& input, const BaseFields<T>& fields, int J, int I,
                    T q[kMaxGroupSize]) {
  const ModelGeometry g = fields.geometry;
  const bool axisymmetric = g == ModelGeometry::kAxisymmetric;
  const int n = StrainCount(g);
  // The base values as stored: strains with the tensor shear, then the field.
  T stored[kMaxGroupSize];
  for (int c = 0; c < n + 2; ++c) stored[c] = fields.base[static_cast<size_t>(c)](J, I);
  // The base group is returned as stored, with the tensor shear, and needs no material constants.
  if (code == kBaseCode) {
    for (int c = 0; c < n + 2; ++c) q[c] = stored[c];
    return;
  }
  const int region = input.mesh.MATEL(J);
  const solvers::RegionConstants& m = CONSTB(input, J);
  T S[5], E[3];
  for (int c = 1; c <= n; ++c) S[c] = stored[c - 1];
  // The law takes the engineering shear: one of 0.004 was stored as 0.002 and is 0.004 again here.
  // The array stored keeps the tensor value for the principal strains.
  S[n] *= 2.0;  // engineering shear
  E[1] = stored[n];
  E[2] = stored[n + 1];

  switch (code) {
    case kStressInductionCode: {
      T stress[5], D[3];
      StressAt(m, S, E, stress);
      InductionAt(m, S, E, D);
      // Stresses fill the first n places and the two induction components follow, so with n = 4
      // the induction is in q[4] and q[5].
      for (int c = 1; c <= n; ++c) q[c - 1] = stress[c];
      q[n] = D[1];
      q[n + 1] = D[2];
      break;
    }
    case kPrincipalStrainCode:  // of the tensor (stored shear)
      // In the axisymmetric layout the second component is passed last, after the shear, which is
      // fourth in the array; the plane layout passes its three in order.
      if (axisymmetric)
        AxisymmetricPrincipalValues(stored[0], stored[2], stored[3], stored[1], q);
      else
        PlanePrincipalValues(stored[0], stored[1], stored[2], q);
      break;
    case kPrincipalStressCode: {
      T stress[5];
      StressAt(m, S, E, stress);
      if (axisymmetric)
        AxisymmetricPrincipalValues(stress[1], stress[3], stress[4], stress[2], q);
      else
        PlanePrincipalValues(stress[1], stress[2], stress[3], q);
      break;
    }
    case kStiffnessEnergyCode:
      StiffnessFormEnergies(m, g, S, E, q);
      break;
    case kComplianceEnergyCode:
      // The compliance table is looked up by region number, while m was fetched by element.
      ComplianceFormEnergies(m, OneBased(input.compliance, region), g, S, E, q);
      break;
    default:
      throw std::logic_error("no field quantities for code " + std::to_string(code));
  }

  // Only as many places of q as the code has names are checked. An infinite or NaN result is
  // reported with its element and region, so that the constants behind it can be found.
  const std::vector<std::string_view>& names = GroupNames(g, code);
  for (size_t k = 0; k < names.size(); ++k)
    if (!IsFiniteValue(q[k]))
      throw solvers::SolverNumericError("element " + std::to_string(J) + " (region " + std::to_string(region) +
                                        "), Gauss point " + std::to_string(I) + ": " + std::string(names[k]) + " = " +
                                        ValueText(q[k]) + " has no finite value for these constants");
}

template <class T>
std::vector<GaussValues<T>> GroupAtGaussPoints(int code, const FieldInput& input, const BaseFields<T>& fields) {
  const int NEL = input.mesh.NT;
  const size_t group = GroupNames(fields.geometry, code).size();
  std::vector<GaussValues<T>> values(group, GaussValues<T>(NEL, 3, T{}));
  T q[kMaxGroupSize];
  for (int J = 1; J <= NEL; ++J) {
    // Skipped elements keep the zeros the tables were filled with.
    if (!OneBased(fields.solid, J)) continue;
    for (int I = 1; I <= 3; ++I) {
      CodeQuantities(code, input, fields, J, I, q);
      for (size_t k = 0; k < group; ++k) values[k](J, I) = q[k];
    }
  }
  return values;
}

// Keeps the order of first appearance and drops repeats and codes outside first..last, both ends
// included: {5, 1, 9, 5} with the range 1 to 5 gives {5, 1}.
std::vector<int> DistinctCodes(const std::vector<int>& codes, int first, int last) {
  std::vector<int> distinct;
  for (int code : codes)
    if (code >= first && code <= last && std::find(distinct.begin(), distinct.end(), code) == distinct.end())
      distinct.push_back(code);
  return distinct;
}

template void CodeQuantities(int, const FieldInput&, const BaseFields<double>&, int, int, double[kMaxGroupSize]);
template void CodeQuantities(int, const FieldInput&, const BaseFields<Complex>&, int, int, Complex[kMaxGroupSize]);
template std::vector<GaussValues<double>> GroupAtGaussPoints(int, const FieldInput&, const BaseFields<double>&);
template std::vector<GaussValues<Complex>> GroupAtGaussPoints(int, const FieldInput&, const BaseFields<Complex>&);

}  // namespace morvis::field
