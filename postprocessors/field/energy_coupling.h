#pragma once
// Energy densities and electromechanical coupling coefficients at a point,
// from the strain S (engineering shear) and the field E, with the region's
// constants c, e, eps and its compliance c^-1 (field_input.h). Every energy is
// the full product, halved last; over a complex amplitude the products are
// never conjugated (scalar_values.h).
//
// Stiffness form:
//   Emelast = S.(c S)/2   Emelech = E.(eps E)/2   Emmix = E.(e S)/2
//   Emix = Emelast + Emelech
//   kmix  = |Emmix| / sqrt(Emelast Emelech)
//   khomv = kmix / sqrt(1 + kmix^2)
// Compliance form, with T = c S - e^T E, G = c^-1 e^T, eps~ = eps + e G:
//   Ehelast = T.(c^-1 T)/2   Ehelech = E.(eps~ E)/2   Ehmix = T.(G E)/2
//   khom  = |Ehmix| / sqrt(Ehelast Ehelech)
//   kmixv = khom / sqrt(1 - khom^2)
// The two coefficients of one form convert into those of the other: where a
// single strain and a single field component take part, khomv equals khom
// and kmixv equals kmix. For a stable material (c and eps positive definite)
// and a real state khom < 1, while kmix takes any value >= 0; a complex
// state gives complex coefficients, the roots principal.
//
// A vanishing energy product gives a coefficient of 0: below 1e-60 in
// magnitude in the axisymmetric programs, exactly zero in the plane ones.
#include "postprocessors/field/scalar_values.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::field {

using solvers::ModelGeometry;

/// Emelast, Emelech, Emmix, Emix, kmix, khomv. T is double or Complex.
template <class T>
void StiffnessFormEnergies(const solvers::RegionConstants& m, ModelGeometry geometry, const T S[5], const T E[3],
                           T out[6]);

/// Ehelast, Ehelech, Ehmix, khom, kmixv; `compliance` is c^-1 (ns x ns).
template <class T>
void ComplianceFormEnergies(const solvers::RegionConstants& m, const solvers::Table2<double>& compliance,
                            ModelGeometry geometry, const T S[5], const T E[3], T out[5]);

}  // namespace morvis::field
