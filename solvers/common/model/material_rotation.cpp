// Rotation of the material constants about material axis 2.
#include <cmath>

#include "solvers/common/model/material_constants.h"

namespace morvis::solvers {
namespace {

// Cyclic successors of i in 1, 2, 3.
int Next(int i) { return i % 3 + 1; }

// out must not be the same array as a or b, since its entries are written while the inputs are
// still being read.
template <int R, int K, int C>
void Multiply(const double (&a)[R][K], const double (&b)[K][C], double (&out)[R][C]) {
  for (int i = 0; i < R; ++i)
    for (int j = 0; j < C; ++j) {
      double s = 0;
      for (int k = 0; k < K; ++k) s += a[i][k] * b[k][j];
      out[i][j] = s;
    }
}

template <int R, int C>
void Transpose(const double (&a)[R][C], double (&out)[C][R]) {
  for (int i = 0; i < R; ++i)
    for (int j = 0; j < C; ++j) out[j][i] = a[i][j];
}

}  // namespace

// Works in place, so a second call adds its angle to the first. Only c, e and eps change; density
// and the acoustic values have no direction and stay.
void RotateMaterial(MaterialRecord& m, double theta) {
  const double cs = std::cos(theta), sn = std::sin(theta);
  const double a[3][3] = {{cs, 0, sn}, {0, 1, 0}, {-sn, 0, cs}};
  // Stress transformation (Voigt 11, 22, 33, 23, 13, 12): sigma' = M sigma.
  double M[6][6];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // Cyclic indices pick the shear pair of each Voigt slot: j = 1 gives (2, 3), column 4; j = 2
      // gives (3, 1), column 5; j = 3 gives (1, 2), column 6.
      const int i1 = Next(i), i2 = Next(i1), j1 = Next(j), j2 = Next(j1);
      auto A = [&](int r, int c) { return a[r - 1][c - 1]; };
      M[i - 1][j - 1] = A(i, j) * A(i, j);
      // The 2 counts both equal shear stresses, such as 13 and 31, which Voigt form stores once.
      // At theta = 90 degrees a(1,3) = 1, so M(1,3) = 1 and the new c11 is the old c33.
      M[i - 1][j + 2] = 2 * A(i, j1) * A(i, j2);
      M[i + 2][j - 1] = A(i1, j) * A(i2, j);
      M[i + 2][j + 2] = A(i1, j1) * A(i2, j2) + A(i1, j2) * A(i2, j1);
    }
  double Mt[6][6];
  Transpose(M, Mt);
  double at[3][3];
  Transpose(a, at);

  double c[6][6], e[3][6], eps[3][3];
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) c[i][j] = m.c(i + 1, j + 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 6; ++j) e[i][j] = m.e(i + 1, j + 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) eps[i][j] = m.eps(i + 1, j + 1);

  double t66[6][6], c2[6][6], t36[3][6], e2[3][6], t33[3][3], eps2[3][3];
  // M^T stands on the right because engineering strains turn by the inverse transpose of M: old
  // strain = M^T times new strain.
  Multiply(M, c, t66);
  Multiply(t66, Mt, c2);
  Multiply(a, e, t36);
  Multiply(t36, Mt, e2);
  Multiply(a, eps, t33);
  Multiply(t33, at, eps2);

  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) m.c(i + 1, j + 1) = c2[i][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 6; ++j) m.e(i + 1, j + 1) = e2[i][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.eps(i + 1, j + 1) = eps2[i][j];
}

}  // namespace morvis::solvers
