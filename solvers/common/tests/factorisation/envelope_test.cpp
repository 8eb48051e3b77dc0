/*
 * Checks the envelope storage of symmetric matrices, its factorisations, triangular solves, row
 * edits and product, against hand-worked small cases and dense references. Random tests build a
 * profile, fill it, and take the dense copy or solution from the untouched matrix, because the
 * routines under test overwrite their arguments. A solve has a fixed order: NORMA scales matrix
 * and right-hand side, the factorisation replaces the matrix, the triangular solves run on the
 * right-hand side in place, and the result is unscaled with the diagonal saved beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/common/factorisation/envelope_rows.h"
#include "solvers/common/testing/dense_reference.h"

namespace morvis::solvers {
namespace {

using testing::DenseMatrix;
using testing::DenseSolve;
using testing::ToDense;

// Row pointers of a random profile: row i stores between 0 and `max_band`
// columns (never more than i - 1).
Array1<EnvIndex> RandomProfile(int n, int max_band, std::mt19937& rng) {
  // Row i owns xenv(i + 1) - xenv(i) entries left of the diagonal, so n rows need n + 1 pointers.
  Array1<EnvIndex> xenv(n + 1);
  xenv(1) = 1;
  for (int i = 1; i <= n; ++i) {
    // The cap i - 1 keeps the first stored column at 1 or above; row 1 therefore stores nothing
    // and xenv(2) is 1.
    std::uniform_int_distribution<int> band(0, std::min(i - 1, max_band));
    xenv(i + 1) = xenv(i) + band(rng);
  }
  return xenv;
}

// Random symmetric entries in the profile; diagonal = sign * (row sum of
// magnitudes + shift), `sign` +1 or -1 per row.
template <class T>
EnvelopeMatrix<T> RandomMatrix(const Array1<EnvIndex>& xenv, std::mt19937& rng, double shift,
                               const std::vector<int>& sign) {
  EnvelopeMatrix<T> A(xenv);
  std::uniform_real_distribution<double> u(-1, 1);
  const int n = A.size();
  std::vector<double> sum(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i)
    for (int k = 0; k < A.Band(i); ++k) {
      T v;
      if constexpr (std::is_same_v<T, double>) {
        v = u(rng);
      } else {
        v = T(u(rng), u(rng));
      }
      A.Row(i)[k] = v;
      const int j = A.FirstColumn(i) + k;
      // One stored entry stands for both (i, j) and (j, i), so its magnitude counts in both rows.
      // The diagonal has to wait for the second loop, since later rows still add to sum(j).
      sum[static_cast<size_t>(i)] += std::abs(v);
      sum[static_cast<size_t>(j)] += std::abs(v);
    }
  for (int i = 1; i <= n; ++i) A.DIAG(i) = T(OneBased(sign, i) * (sum[static_cast<size_t>(i)] + shift));
  return A;
}

// The static solvers' chain: scale, signed factorisation, three solves, unscale.
template <ZeroTest Z>
Array1<double> SolveSigned(EnvelopeMatrix<double> A, Array1<double> b, Array1<double>* signs = nullptr) {
  // A and b are copies, so the caller's system stays unscaled. The diagonal is saved now because
  // NORMA turns it into +1 or -1.
  Array1<double> saved(A.size());
  for (int i = 1; i <= A.size(); ++i) saved(i) = A.DIAG(i);
  // EXPECT, not ASSERT: googletest's fatal assertions need a function returning void.
  EXPECT_EQ(NORMA(A, &b), 0);
  Array1<double> dsign;
  EXPECT_TRUE(ESFCD<Z>(A, dsign).ok());
  ELSLV<Z>(A, b);
  EXPECT_EQ(EDSLV<Z>(dsign, b), 0);
  EUSLV<Z>(A, b);
  // The solves give the scaled unknown; dividing by the same root as the right-hand side returns
  // x. In the two by two example below, 1.2 / 2 = 0.6 and -0.4 / 3 = -2/15.
  for (int i = 1; i <= A.size(); ++i) b(i) /= std::sqrt(std::fabs(saved(i)));
  if (signs) *signs = dsign;
  return b;
}

// Largest error over largest reference entry, so a component near zero does not inflate the
// result.
double RelativeError(const Array1<double>& x, const std::vector<double>& ref) {
  double num = 0, den = 0;
  for (int i = 1; i <= x.size(); ++i) {
    num = std::max(num, std::fabs(x(i) - OneBased(ref, i)));
    den = std::max(den, std::fabs(OneBased(ref, i)));
  }
  return num / den;
}

TEST(SignedFactorisation, TwoByTwoExample) {
  Array1<EnvIndex> xenv(3);
  // Pointers 1, 1, 2: row 1 stores nothing, row 2 one entry, (2, 1).
  xenv(1) = 1;
  xenv(2) = 1;
  xenv(3) = 2;
  EnvelopeMatrix<double> A(xenv);
  A.DIAG(1) = 4;
  A.DIAG(2) = -9;
  A.At(2, 1) = 3;
  Array1<double> b(2);
  b(1) = 2;
  b(2) = 3;
  EnvelopeMatrix<double> scaled = A;
  Array1<double> sb = b;
  ASSERT_EQ(NORMA(scaled, &sb), 0);
  // The factors are sqrt(4) = 2 and sqrt(|-9|) = 3: the entry becomes 3 / (2 * 3) = 0.5, the
  // right-hand side 2 / 2 and 3 / 3, and each diagonal keeps its sign.
  EXPECT_DOUBLE_EQ(scaled.DIAG(1), 1);
  EXPECT_DOUBLE_EQ(scaled.DIAG(2), -1);
  EXPECT_DOUBLE_EQ(scaled.At(2, 1), 0.5);
  EXPECT_DOUBLE_EQ(sb(1), 1);
  EXPECT_DOUBLE_EQ(sb(2), 1);
  Array1<double> dsign;
  ASSERT_TRUE(ESFCD<ZeroTest::kOnePlusX>(scaled, dsign).ok());
  EXPECT_DOUBLE_EQ(scaled.DIAG(1), 1);
  EXPECT_DOUBLE_EQ(scaled.At(2, 1), 0.5);
  // The pivot is t = -1 - 0.5 * 0.5 = -1.25; the factor holds sqrt(|t|) and dsign its sign.
  EXPECT_DOUBLE_EQ(scaled.DIAG(2), std::sqrt(1.25));
  EXPECT_EQ(dsign(1), 1);
  EXPECT_EQ(dsign(2), -1);  // t = -1.25
  const Array1<double> x = SolveSigned<ZeroTest::kOnePlusX>(A, b);
  EXPECT_NEAR(x(1), 0.6, 1e-15);
  EXPECT_NEAR(x(2), -2.0 / 15, 1e-15);
}

TEST(SignedFactorisation, MatchesDenseSolveOnRandomMatrices) {
  struct Case {
    const char* name;
    double shift;       // diagonal = sign * (row sum + shift)
    bool mixed_signs;   // quasi-definite: some rows negative
    bool expect_flips;  // some pivot takes a sign other than its diagonal's
  } cases[] = {
      {"quasi-definite", 0.5, true, false},
      {"positive diagonal, indefinite", -0.9, false, true},
  };
  // Both cases draw from this one generator, so adding or reordering cases changes the matrices of
  // those after them.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    const int n = 120;
    std::vector<int> sign(n, 1);
    // Rows 3, 6, 9 and so on get a negative diagonal. With the positive shift the matrix is
    // strictly dominant, and elimination then keeps every pivot's sign.
    if (c.mixed_signs)
      for (int i = 0; i < n; ++i) sign[static_cast<size_t>(i)] = (i % 3 == 2) ? -1 : 1;
    // A negative shift takes the dominance away: the diagonal stays positive
    // but the matrix is indefinite, like K - w^2 M above a resonance.
    EnvelopeMatrix<double> A = RandomMatrix<double>(RandomProfile(n, 15, rng), rng, c.shift, sign);
    // Row sum - 0.9 can be negative: a sum of 0.4 gives -0.5, which becomes 0.55 here.
    if (c.shift < 0)
      for (int i = 1; i <= n; ++i) A.DIAG(i) = std::fabs(A.DIAG(i)) + 0.05;
    Array1<double> b(n);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 1; i <= n; ++i) b(i) = u(rng);
    Array1<double> signs;
    const Array1<double> x = SolveSigned<ZeroTest::kOnePlusX>(A, b, &signs);
    const std::vector<double> ref = DenseSolve(ToDense(A), b.values());
    EXPECT_LT(RelativeError(x, ref), 1e-10) << c.name;
    int flips = 0;
    // SolveSigned worked on a copy, so A.DIAG still has the signs from before the factorisation.
    for (int i = 1; i <= n; ++i) flips += (signs(i) > 0) != (A.DIAG(i) > 0);
    EXPECT_EQ(flips > 0, c.expect_flips) << c.name << ": " << flips << " pivots changed sign";
  }
}

TEST(SignedFactorisation, RefusesASingularMatrix) {
  Array1<EnvIndex> xenv(4);
  xenv(1) = 1;
  xenv(2) = 1;
  xenv(3) = 2;
  xenv(4) = 4;
  EnvelopeMatrix<double> A(xenv);
  // Row 3 = row 1 + row 2: [[2,1,3],[1,2,3],[3,3,6]].
  A.DIAG(1) = 2;
  A.DIAG(2) = 2;
  A.DIAG(3) = 6;
  A.At(2, 1) = 1;
  A.At(3, 1) = 3;
  A.At(3, 2) = 3;
  Array1<double> dsign;
  // The third pivot cancels, 6 - 4.5 - 1.5 = 0, as row 3 depends on the other two.
  EXPECT_EQ(ESFCD<ZeroTest::kExact>(A, dsign).failed_row, 3);

  EnvelopeMatrix<double> B(xenv);
  B.DIAG(1) = 1;
  B.DIAG(2) = 0;
  B.DIAG(3) = 1;
  Array1<double> rhs(3, 1.0);
  EXPECT_EQ(NORMA(B, &rhs), 2);  // zero diagonal: nothing scaled
  EXPECT_EQ(rhs(1), 1.0);
}

TEST(NORMA, ScalesSmallEntriesLikeAnyOther) {
  // A permittivity-sized diagonal: an entry of 1e-17 is a real coupling, not
  // noise, and must end up divided by both factors.
  Array1<EnvIndex> xenv(3);
  xenv(1) = 1;
  xenv(2) = 1;
  xenv(3) = 2;
  EnvelopeMatrix<double> A(xenv);
  A.DIAG(1) = -4e-8;
  A.DIAG(2) = -1e-8;
  A.At(2, 1) = 1e-17;
  // The cast gives the null pointer its type; without a right-hand side only the matrix is scaled.
  ASSERT_EQ(NORMA(A, static_cast<Array1<double>*>(nullptr)), 0);
  EXPECT_DOUBLE_EQ(A.At(2, 1), 1e-17 / (2e-4 * 1e-4));
  EXPECT_EQ(A.DIAG(1), -1.0);
}

TEST(EnvelopeSolves, ZeroTestOfEachProgram) {
  // L = diag(1, 2): a right-hand side entry of 1e-17 is zero for the
  // 1 + x = 1 test and solved for by the exact one.
  Array1<EnvIndex> xenv(3, 1);
  // Equal pointers throughout mean no off-diagonal entries.
  EnvelopeMatrix<double> L(xenv);
  L.DIAG(1) = 1;
  L.DIAG(2) = 2;
  Array1<double> b(2);
  b(1) = 1;
  b(2) = 1e-17;
  Array1<double> plane = b, axi = b;
  // 1 + 1e-17 rounds to 1 in double precision, so this variant leaves 0 where the exact one gives
  // 1e-17 / 2.
  ELSLV<ZeroTest::kOnePlusX>(L, plane);
  ELSLV<ZeroTest::kExact>(L, axi);
  EXPECT_EQ(plane(2), 0.0);
  EXPECT_EQ(axi(2), 0.5e-17);
  Array1<double> zero(2, 0.0);
  ELSLV<ZeroTest::kExact>(L, zero);
  EXPECT_EQ(zero(1), 0.0);
}

TEST(ComplexVariant, CholeskyWithoutConjugationMatchesDenseSolve) {
  std::mt19937 rng(11);
  const int n = 60;
  using C = std::complex<double>;
  EnvelopeMatrix<C> A = RandomMatrix<C>(RandomProfile(n, 10, rng), rng, 0.3, std::vector<int>(n, 1));
  Array1<C> b(n);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 1; i <= n; ++i) b(i) = C(u(rng), u(rng));
  // Solved first, because NORMA and ESFCT overwrite A and b.
  const std::vector<C> ref = DenseSolve(ToDense(A), b.values());
  Array1<double> saved(n);
  for (int i = 1; i <= n; ++i) saved(i) = std::abs(A.DIAG(i));
  ASSERT_EQ(NORMA(A, &b), 0);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(std::abs(A.DIAG(i)), 1.0, 1e-15);
  // A complex root exists for any nonzero pivot, so this chain has no sign vector and no EDSLV
  // step.
  ASSERT_TRUE(ESFCT<ZeroTest::kExact>(A).ok());
  ELSLV<ZeroTest::kExact>(A, b);
  EUSLV<ZeroTest::kExact>(A, b);
  double err = 0, size = 0;
  for (int i = 1; i <= n; ++i) {
    err = std::max(err, std::abs(b(i) / std::sqrt(saved(i)) - OneBased(ref, i)));
    size = std::max(size, std::abs(OneBased(ref, i)));
  }
  EXPECT_LT(err / size, 1e-10);
}

TEST(EnvelopeRows, ExtractClearAndInsertAgainstTheDenseMatrix) {
  std::mt19937 rng(3);
  const int n = 40;
  EnvelopeMatrix<double> A = RandomMatrix<double>(RandomProfile(n, 6, rng), rng, 1.0, std::vector<int>(n, 1));
  const DenseMatrix<double> before = ToDense(A);
  const int p = 20;
  RowVector<double> row(n);
  int ib = 0, last = 0;
  DEFZERP(p, A, row, ib, last);
  EXPECT_EQ(ib, A.Band(p));
  int expected_last = 0;
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(row(i), before(p, i)) << i;
    // Later rows overwrite earlier ones, leaving the distance to the furthest row that reaches
    // column p: row 25 would give 5.
    if (i > p && A.Reaches(i, p)) expected_last = i - p;
  }
  EXPECT_EQ(last, expected_last);

  // A new row and column p over 5..34, reaching beyond the old envelope.
  RowVector<double> fresh(n);
  // With bands of at most 6, row and column 20 covered no more than 14..26, so 5..34 outgrows them
  // on both sides.
  for (int i = 5; i <= 34; ++i) fresh.Set(i, 0.01 * i);
  DEFZERP0(p, A);
  ADDROW(p, A, fresh, 5, 34);
  EXPECT_FALSE(A.IsCompact());
  // Row and column p come from `fresh` alone, zero outside 5..34; the old values must not show
  // through.
  auto expected = [&](int i, int j) {
    if (i == p && j == p) return fresh(p);
    if (i == p || j == p) {
      const int q = i == p ? j : i;
      return q >= 5 && q <= 34 ? fresh(q) : 0.0;
    }
    return before(i, j);
  };
  // The first pass reads the matrix as ADDROW left it, the second after Compact, which must not
  // change a value.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) ASSERT_EQ(A.Value(i, j), expected(i, j)) << i << ", " << j << " pass " << pass;
    EXPECT_EQ(A.ColumnReach(p), 34);
    A.Compact();
    EXPECT_TRUE(A.IsCompact());
  }
  DEFZER(p, A, row, ib, last);
  for (int j = 1; j <= n; ++j) {
    if (j != p) {
      EXPECT_EQ(A.Value(p, j), 0.0);
    }
  }
  // DEFZER clears the off-diagonal entries but leaves the diagonal, here 0.2.
  EXPECT_EQ(A.DIAG(p), fresh(p));
}

TEST(EnvelopeProduct, MatchesTheDenseProduct) {
  std::mt19937 rng(5);
  const int n = 30;
  EnvelopeMatrix<double> A = RandomMatrix<double>(RandomProfile(n, 8, rng), rng, 1.0, std::vector<int>(n, 1));
  Array1<double> x(n), y;
  for (int i = 1; i <= n; ++i) x(i) = std::sin(i);
  // Only one triangle is stored, so each off-diagonal entry has to contribute to two components of
  // y.
  ENVMV(A, x, y);
  const DenseMatrix<double> d = ToDense(A);
  for (int i = 1; i <= n; ++i) {
    double s = 0;
    for (int j = 1; j <= n; ++j) s += d(i, j) * x(j);
    EXPECT_NEAR(y(i), s, 1e-12);
  }
}

}  // namespace
}  // namespace morvis::solvers
