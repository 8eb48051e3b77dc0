#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/number_text.h"
#include "postprocessors/field/constitutive_law.h"
#include "postprocessors/field/energy_coupling.h"
#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/principal_values.h"
#include "solvers/common/solver_error.h"

namespace morvis::field {

void CodeQuantities(int code, const FieldInput& input, const BaseFields& fields, int J, int I,
                    double q[kMaxGroupSize]) {
  const ModelGeometry g = fields.geometry;
  const bool axisymmetric = g == ModelGeometry::kAxisymmetric;
  const int n = StrainCount(g);
  // The base values as stored: strains with the tensor shear, then the field.
  double stored[kMaxGroupSize];
  for (int c = 0; c < n + 2; ++c) stored[c] = fields.base[static_cast<size_t>(c)](J, I);
  if (code == kBaseCode) {
    for (int c = 0; c < n + 2; ++c) q[c] = stored[c];
    return;
  }
  const int region = input.mesh.MATEL(J);
  const solvers::RegionConstants& m = CONSTB(input, J);
  double S[5], E[3];
  for (int c = 1; c <= n; ++c) S[c] = stored[c - 1];
  S[n] *= 2;  // engineering shear
  E[1] = stored[n];
  E[2] = stored[n + 1];

  switch (code) {
    case 1: {  // stress, then induction
      double T[5], D[3];
      StressAt(m, S, E, T);
      InductionAt(m, S, E, D);
      for (int c = 1; c <= n; ++c) q[c - 1] = T[c];
      q[n] = D[1];
      q[n + 1] = D[2];
      break;
    }
    case 2:  // principal strains of the tensor (stored shear)
      if (axisymmetric)
        AxisymmetricPrincipalValues(stored[0], stored[2], stored[3], stored[1], q);
      else
        PlanePrincipalValues(stored[0], stored[1], stored[2], q);
      break;
    case 3: {  // principal stresses
      double T[5];
      StressAt(m, S, E, T);
      if (axisymmetric)
        AxisymmetricPrincipalValues(T[1], T[3], T[4], T[2], q);
      else
        PlanePrincipalValues(T[1], T[2], T[3], q);
      break;
    }
    case 4:
      StiffnessFormEnergies(m, g, S, E, q);
      break;
    case 5:
      ComplianceFormEnergies(m, input.compliance[static_cast<size_t>(region - 1)], g, S, E, q);
      break;
    default:
      throw std::logic_error("no field quantities for code " + std::to_string(code));
  }

  const std::vector<std::string_view>& names = GroupNames(g, code);
  for (size_t k = 0; k < names.size(); ++k)
    if (!std::isfinite(q[k]))
      throw solvers::SolverNumericError("element " + std::to_string(J) + " (region " + std::to_string(region) +
                                        "), Gauss point " + std::to_string(I) + ": " + std::string(names[k]) + " = " +
                                        FloatToStr(q[k]) + " has no finite value for these constants");
}

std::vector<int> DistinctCodes(const std::vector<int>& codes, int first, int last) {
  std::vector<int> distinct;
  for (int code : codes)
    if (code >= first && code <= last && std::find(distinct.begin(), distinct.end(), code) == distinct.end())
      distinct.push_back(code);
  return distinct;
}

}  // namespace morvis::field
