// The routines between the constrained pencil and the eigen stage, on small
// systems written out by hand and checked against dense LAPACK references:
// the block partition (SPLITB), the shifted factorisation and solves of the
// envelope pencil, and the Sylvester count of its negative pivots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/piezo/block_partition.h"
#include "solvers/piezo/modal_operators.h"
#include "solvers/piezo/tests/modal_fixture.h"

namespace morvis::solvers::piezo {
namespace {

using solvers::testing::DenseMatrix;
using solvers::testing::DenseSolve;

/// Full-profile envelope matrix of a dense symmetric one.
EnvelopeMatrix<double> Envelope(const DenseMatrix<double>& A) {
  Array1<EnvIndex> xenv(A.n + 1);
  xenv(1) = 1;
  for (int i = 1; i <= A.n; ++i) xenv(i + 1) = xenv(i) + (i - 1);
  EnvelopeMatrix<double> E(xenv);
  for (int i = 1; i <= A.n; ++i) {
    E.DIAG(i) = A(i, i);
    for (int j = 1; j < i; ++j) E.At(i, j) = A(i, j);
  }
  return E;
}

/// DOF kinds per solver position (DOFPRM the identity).
DofLayout Kinds(const std::vector<int>& kinds) {
  DofLayout d;
  d.NEQNS = static_cast<int>(kinds.size());
  d.DOFPRM.assign(d.NEQNS, 0);
  d.DOFKND.assign(d.NEQNS, 0);
  for (int i = 1; i <= d.NEQNS; ++i) {
    d.DOFPRM(i) = i;
    d.DOFKND(i) = OneBased(kinds, i);
  }
  return d;
}

TEST(SPLITB, CutsTheBlocksOutOfTheConstrainedPencil) {
  // Positions: 1 u, 2 v held, 3 fi representative, 4 u, 5 fi member of 3's
  // group, 6 v, 7 fi free, 8 u turned and held.
  const DofLayout dofs = Kinds({kDofU, kDofV, kDofPhi, kDofU, kDofPhi, kDofV, kDofPhi, kDofU});
  const int n = dofs.NEQNS;
  DenseMatrix<double> K(n), M(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      K(i, j) = K(j, i) = (i == j ? 10.0 * i : 1.0 + 0.1 * i + 0.01 * j);
      const bool mech_pair = dofs.DOFKND(i) != kDofPhi && dofs.DOFKND(j) != kDofPhi;
      M(i, j) = M(j, i) = mech_pair ? (i == j ? 2.0 : 0.25 / (i + j)) : 0.0;
    }
  K(4, 3) = K(3, 4) = 0.0;  // a zero coupling: not stored
  M(6, 4) = M(4, 6) = 0.0;  // a zero mass entry between free unknowns: stored all the same
  K(5, 3) = K(3, 5) = -K(5, 5);  // the member's tie row, K55 (x5 - x3) = 0

  BoundaryResult conditions;
  conditions.prescribed = {2};
  conditions.local_axes = {{8, 8, 1, 0}};  // only position_u is held
  conditions.electrodes = {{1, 3, {3, 5}}};
  const Array1<EquationRole> roles = EquationRoles(n, conditions);
  const BlockPartition b = SPLITB(Envelope(K), Envelope(M), dofs, roles, conditions.electrodes);

  const std::vector<int> mech = {1, 4, 6}, elec = {3, 7};
  ASSERT_EQ(b.NMECH, 3);
  ASSERT_EQ(b.NELEC, 2);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(b.mech_map(k), OneBased(mech, k));
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(b.elec_map(k), OneBased(elec, k));
  EXPECT_EQ(b.Kuu.XENV().values(), b.Muu.XENV().values());
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const int p = OneBased(mech, i), q = OneBased(mech, j);
      EXPECT_EQ(b.Kuu.Value(i, j), K(p, q)) << i << ", " << j;
      EXPECT_EQ(b.Muu.Value(i, j), M(p, q)) << i << ", " << j;
    }
  EXPECT_TRUE(b.Muu.Reaches(3, 2)) << "the zero mass entry keeps its place";
  // A = -Kff, the member's tie entry folded into its representative.
  EXPECT_EQ(b.A.Value(1, 1), -(K(3, 3) + K(3, 5)));
  EXPECT_EQ(b.A.Value(2, 2), -K(7, 7));
  EXPECT_EQ(b.A.Value(2, 1), -K(7, 3));
  // The non-zero couplings, ordered by the later equation's position.
  std::vector<std::tuple<int, int, double>> expected;
  for (int later = 1; later <= n; ++later)
    for (int earlier = 1; earlier < later; ++earlier)
      for (int m = 1; m <= 3; ++m)
        for (int e = 1; e <= 2; ++e) {
          const int p = OneBased(mech, m), q = OneBased(elec, e);
          if (std::max(p, q) == later && std::min(p, q) == earlier && K(p, q) != 0)
            expected.emplace_back(m, e, K(p, q));
        }
  ASSERT_EQ(b.C.size(), static_cast<int>(expected.size()));
  for (int k = 0; k < b.C.size(); ++k) {
    const size_t t = static_cast<size_t>(k);
    EXPECT_EQ(std::make_tuple(b.C.rows[t], b.C.columns[t], b.C.values[t]), expected[t]) << "triplet " << k;
  }
  // TRIMVT: y += C^T x.
  Array1<double> x(3), y(2, 1.0);
  x(1) = 1, x(2) = -2, x(3) = 0.5;
  TRIMVT(b.C, x, y);
  for (int e = 1; e <= 2; ++e) {
    double sum = 1.0;
    for (int m = 1; m <= 3; ++m) sum += K(OneBased(mech, m), OneBased(elec, e)) * x(m);
    EXPECT_NEAR(y(e), sum, 1e-14) << e;
  }
}

/// A small pencil: mechanical unknowns at positions 1, 2, 4, 5, 7, potentials
/// at 3, 6, 8 (negative definite block, no mass), coupled.
EigenSystem SmallPiezoSystem(DenseMatrix<double>& K, DenseMatrix<double>& M) {
  const int n = 8;
  const std::vector<int> mech = {1, 2, 4, 5, 7};
  std::set<int> is_mech(mech.begin(), mech.end());
  K = DenseMatrix<double>(n);
  M = DenseMatrix<double>(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      const bool mi = is_mech.count(i), mj = is_mech.count(j);
      double k = 0;
      if (mi && mj) k = i == j ? 4.0 + i : -1.0 / (1 + std::abs(i - j));
      else if (!mi && !mj) k = i == j ? -(2.0 + 0.5 * i) : 0.3 / (i + j);
      else k = 0.4 * std::sin(i + 2.0 * j);
      K(i, j) = K(j, i) = k;
      if (mi && mj) M(i, j) = M(j, i) = i == j ? 1.0 + 0.1 * i : 0.05;
    }
  EigenSystem s;
  s.NEQNS = n;
  s.NMECH = static_cast<int>(mech.size());
  s.K = Envelope(K);
  s.M = Envelope(M);
  s.mech_map.assign(s.NMECH, 0);
  DenseMatrix<double> Muu(s.NMECH);
  for (int a = 1; a <= s.NMECH; ++a) {
    s.mech_map(a) = OneBased(mech, a);
    for (int b = 1; b <= s.NMECH; ++b)
      Muu(a, b) = M(OneBased(mech, a), OneBased(mech, b));
  }
  s.Muu = Envelope(Muu);
  return s;
}

TEST(EnvelopePencil, ShiftedSolveIsTheCondensedOneAndPivotsCountEigenvalues) {
  DenseMatrix<double> K, M;
  EigenSystem system = SmallPiezoSystem(K, M);
  const std::vector<double> lambda = testing::CondensedEigenvalues(system);
  EnvelopePencil pencil(std::move(system));
  const int n = 8, nmech = 5, potentials = 3;
  const std::vector<int> mech = {1, 2, 4, 5, 7};
  ASSERT_EQ(lambda.size(), 5u);

  // MASSMV against the dense product.
  const double x[5] = {1.0, -0.5, 2.0, 0.25, -1.5};
  double y[5];
  pencil.MASSMV(x, y);
  for (int a = 0; a < nmech; ++a) {
    double s = 0;
    for (int b = 0; b < nmech; ++b) s += M(mech[static_cast<size_t>(a)], mech[static_cast<size_t>(b)]) * x[b];
    EXPECT_NEAR(y[a], s, 1e-14) << a;
  }

  // Shifts below all eigenvalues and between each two.
  std::vector<double> shifts = {lambda[0] - 1.0};
  for (size_t k = 0; k + 1 < lambda.size(); ++k) shifts.push_back(0.5 * (lambda[k] + lambda[k + 1]));
  for (size_t below = 0; below < shifts.size(); ++below) {
    const double sigma = shifts[below];
    SCOPED_TRACE(sigma);
    ASSERT_TRUE(pencil.ShiftAndFactor(sigma).ok);
    EXPECT_EQ(pencil.negative_pivots(), potentials + static_cast<int>(below));
    // (K - sigma M) [y; z] = [x; 0], dense.
    DenseMatrix<double> A(n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) A(i, j) = K(i, j) - sigma * M(i, j);
    std::vector<double> rhs(static_cast<size_t>(n), 0.0);
    for (int a = 0; a < nmech; ++a) OneBased(rhs, mech[static_cast<size_t>(a)]) = x[a];
    const std::vector<double> full = DenseSolve(A, rhs);
    double v[5];
    std::copy(x, x + 5, v);
    ASSERT_TRUE(pencil.SHSOLV(v));
    for (int a = 0; a < nmech; ++a)
      EXPECT_NEAR(v[a], OneBased(full, mech[static_cast<size_t>(a)]), 1e-12) << a;
  }
}

TEST(EnvelopePencil, SmallPivotIsRefinedAndAVanishedOneRefused) {
  // K - sigma M with M = I: the first pivot is 1 - sigma.
  DenseMatrix<double> K(3), M(3);
  const double k[3][3] = {{1, 1, 0}, {1, 3, 1}, {0, 1, 4}};
  for (int i = 1; i <= 3; ++i) {
    M(i, i) = 1;
    for (int j = 1; j <= 3; ++j) K(i, j) = k[i - 1][j - 1];
  }
  EigenSystem s;
  s.NEQNS = s.NMECH = 3;
  s.K = Envelope(K);
  s.M = Envelope(M);
  s.Muu = Envelope(M);
  s.mech_map.assign(3, 0);
  for (int i = 1; i <= 3; ++i) s.mech_map(i) = i;
  EnvelopePencil pencil(s);

  const double sigma = 1 - 1e-9;  // pivot 1e-9: the factor loses about nine digits
  ASSERT_TRUE(pencil.ShiftAndFactor(sigma).ok);
  EXPECT_TRUE(pencil.refines());
  DenseMatrix<double> A(3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) A(i, j) = K(i, j) - sigma * M(i, j);
  const std::vector<double> b = {0.3, -1.0, 2.0};
  const std::vector<double> exact = DenseSolve(A, b);
  double v[3] = {b[0], b[1], b[2]};
  ASSERT_TRUE(pencil.SHSOLV(v));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], exact[static_cast<size_t>(i)], 1e-13 * std::fabs(exact[0])) << i;

  ASSERT_TRUE(pencil.ShiftAndFactor(0.5).ok);
  EXPECT_FALSE(pencil.refines()) << "a sound factorisation is not refined";

  const modal::ShiftFactorStatus on_eigenvalue = pencil.ShiftAndFactor(1.0);
  EXPECT_FALSE(on_eigenvalue.ok);
  EXPECT_NE(on_eigenvalue.message.find("pivot 1 "), std::string::npos) << on_eigenvalue.message;
  double w[3] = {1, 0, 0};
  EXPECT_FALSE(pencil.SHSOLV(w)) << "no solve without a factor";
}

}  // namespace
}  // namespace morvis::solvers::piezo
