// Reduction of the rotated 3-D constants to the model's strain and field
// components: plane strain (a selection), plane stress (a condensation) and
// axisymmetric (a selection).
#include <algorithm>
#include <cmath>
#include <string>

#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::solvers {
namespace {

// Picks C over the strain components `s`, e over the field rows `f` and those
// strain columns, eps over `f`.
RegionConstants Select(const MaterialRecord& m, const int* s, int ns, const int f[2]) {
  RegionConstants k;
  k.rho = m.density;
  k.ns = ns;
  for (int i = 1; i <= ns; ++i)
    for (int j = 1; j <= ns; ++j) k.C(i, j) = m.c(s[i - 1], s[j - 1]);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= ns; ++j) k.e(i, j) = m.e(f[i - 1], s[j - 1]);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) k.eps(i, j) = m.eps(f[i - 1], f[j - 1]);
  return k;
}

}  // namespace

RegionConstants ReducePlaneStrain(const MaterialRecord& m) {
  const int strains[3] = {1, 3, 5};
  const int fields[2] = {1, 3};
  return Select(m, strains, 3, fields);
}

RegionConstants ReduceAxisymmetric(const MaterialRecord& m) {
  const int strains[4] = {1, 2, 3, 5};
  const int fields[2] = {1, 3};
  return Select(m, strains, 4, fields);
}

RegionConstants ReducePlaneStress(const MaterialRecord& m, int region) {
  // The law as one system A (strains 1..6, field 7..9) -> (stresses, D):
  // A = [[c, -e^T], [e, eps]]. Eliminating a quantity whose conjugate is zero
  // is one step of Gaussian elimination on A; the kept block that remains is
  // the Schur complement of the eliminated ones.
  double A[10][10] = {};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) A[i][j] = m.c(i, j);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) {
      A[6 + i][j] = m.e(i, j);
      A[j][6 + i] = -m.e(i, j);
    }
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) A[6 + i][6 + j] = m.eps(i, j);

  double scale = 0;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) scale = std::max(scale, std::fabs(m.c(i, j)));

  bool eliminated[10] = {};
  auto eliminate = [&](int r) {
    const double p = A[r][r];
    for (int i = 1; i <= 9; ++i) {
      if (i == r || eliminated[i]) continue;
      const double f = A[i][r] / p;
      if (f == 0) continue;
      for (int j = 1; j <= 9; ++j)
        if (j != r && !eliminated[j]) A[i][j] -= f * A[r][j];
    }
    eliminated[r] = true;
  };
  for (int r : {2, 4, 6}) {
    if (!(std::fabs(A[r][r]) > 1e-12 * scale))
      throw SolverNumericError("The elastic constants of region " + std::to_string(region) +
                               " cannot be reduced to plane stress (their out-of-plane block is singular)");
    eliminate(r);
  }
  // The field component normal to the plane: an elastic material has no
  // permittivity and no coupling there, and D2 = 0 then asks nothing.
  const int r = 8;
  if (A[r][r] != 0) {
    eliminate(r);
  } else {
    bool coupled = false;
    for (int j = 1; j <= 9; ++j)
      if (j != r && !eliminated[j]) coupled = coupled || A[r][j] != 0 || A[j][r] != 0;
    if (coupled)
      throw SolverNumericError("The constants of region " + std::to_string(region) +
                               " cannot be reduced to plane stress (zero permittivity across the plane "
                               "with piezoelectric coupling)");
  }

  const int kept[5] = {1, 3, 5, 7, 9};
  RegionConstants k;
  k.rho = m.density;
  k.ns = 3;
  for (int i = 1; i <= 3; ++i)
    for (int j = i; j <= 3; ++j) {
      k.C(i, j) = A[kept[i - 1]][kept[j - 1]];
      k.C(j, i) = k.C(i, j);
    }
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) k.e(i, j) = A[kept[2 + i]][kept[j - 1]];
  k.eps(1, 1) = A[7][7];
  k.eps(2, 2) = A[9][9];
  k.eps(1, 2) = k.eps(2, 1) = A[7][9];
  return k;
}

}  // namespace morvis::solvers
