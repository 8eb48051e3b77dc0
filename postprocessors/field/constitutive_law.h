#pragma once
// The piezoelectric law in stress-charge form at one point, with the reduced
// constants of the element's region (material_constants.h):
//   T = c S - e^T E      (stress, N components, shear from engineering shear)
//   D = e S + eps E      (electric induction, 2 components)
// S and E as six_node_kinematics.h lays them out (1-based). Templates over
// the scalar; the constants are real.
#include "solvers/common/model/material_constants.h"

namespace morvis::field {

template <class T>
void StressAt(const solvers::RegionConstants& m, const T S[5], const T E[3], T stress[5]) {
  for (int i = 1; i <= m.ns; ++i) {
    T sum{};
    for (int j = 1; j <= m.ns; ++j) sum += m.C(i, j) * S[j];
    for (int k = 1; k <= 2; ++k) sum -= m.e(k, i) * E[k];
    stress[i] = sum;
  }
}

template <class T>
void InductionAt(const solvers::RegionConstants& m, const T S[5], const T E[3], T D[3]) {
  for (int k = 1; k <= 2; ++k) {
    T sum{};
    for (int j = 1; j <= m.ns; ++j) sum += m.e(k, j) * S[j];
    for (int l = 1; l <= 2; ++l) sum += m.eps(k, l) * E[l];
    D[k] = sum;
  }
}

}  // namespace morvis::field
