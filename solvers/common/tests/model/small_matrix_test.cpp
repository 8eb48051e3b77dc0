#include "solvers/common/model/small_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "solvers/common/factorisation/large_array.h"

namespace morvis::solvers {
namespace {

// Entries of widely different sizes and both signs, so that a product summed
// in another order would differ in its last bits, and zeros of both signs
// among them, as the strain matrices hold (the products skip such terms).
SmallMatrix Random(int rows, int cols, std::mt19937& random) {
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::uniform_int_distribution<int> kind(0, 5);
  SmallMatrix A(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      const int k = kind(random);
      A(i, j) = k == 0 ? 0.0 : k == 1 ? -0.0 : std::ldexp(mantissa(random), exponent(random));
    }
  return A;
}

// s * (A B)(i, j) as the plain triple loop sums it: over k ascending from 0.
double PlainProduct(const SmallMatrix& A, const SmallMatrix& B, double s, int i, int j) {
  double sum = 0.0;
  for (int k = 1; k <= A.cols(); ++k) sum += A(i, k) * B(k, j);
  return s * sum;
}

TEST(SmallMatrix, ProductsAreThoseOfThePlainSumToTheLastBit) {
  // Shapes of the element routines, plane and axisymmetric (C B, B^T (C B),
  // e^T Bf, B^T (e^T Bf), eps Bf, Bf^T (eps Bf), N^T N), and others; the
  // symmetric product below is m x n times n x m.
  const int shapes[][3] = {{1, 1, 1},  {3, 3, 12}, {4, 4, 12}, {12, 3, 12}, {12, 4, 12}, {3, 2, 6},
                           {4, 2, 6},  {12, 3, 6}, {12, 4, 6}, {2, 2, 6},   {6, 2, 6},   {12, 2, 12},
                           {3, 12, 1}, {4, 12, 1}, {2, 6, 1},  {2, 12, 1},  {18, 18, 18}, {3, 7, 5}};
  std::mt19937 random(7);
  for (const auto& [n, m, l] : shapes) {
    SCOPED_TRACE(::testing::Message() << n << " x " << m << " times " << m << " x " << l);
    const SmallMatrix A = Random(n, m, random), B = Random(m, l, random);
    SmallMatrix C;
    MULT(A, B, 0.37, C);
    ASSERT_EQ(C.rows(), n);
    ASSERT_EQ(C.cols(), l);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= l; ++j) {
        const double plain = PlainProduct(A, B, 0.37, i, j);
        EXPECT_EQ(C(i, j), plain) << i << ", " << j;
        EXPECT_EQ(std::signbit(C(i, j)), std::signbit(plain)) << i << ", " << j;
      }
    // A product known to be symmetric, A^T D A: the lower triangle summed
    // as the plain loop does, mirrored exactly.
    SmallMatrix At, DA, S;
    const SmallMatrix D = Random(n, n, random);
    SmallMatrix Dsym(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) Dsym(i, j) = D(std::max(i, j), std::min(i, j));
    TRANS(A, At);
    MULT(Dsym, A, 1.0, DA);
    MULTD(At, DA, 1.5, S);
    ASSERT_EQ(S.rows(), m);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= i; ++j) {
        EXPECT_EQ(S(i, j), PlainProduct(At, DA, 1.5, i, j)) << i << ", " << j;
        EXPECT_EQ(S(j, i), S(i, j));
      }
  }
}

TEST(LargeVector, KeepsItsContentsAcrossTheMappedBlockSizeAndStartsZero) {
  // Grows from a heap block into a mapped one and into another, then shrinks
  // back into the heap.
  LargeVector<int> v;
  for (int i = 0; i < 1000; ++i) v.push_back(i * 7);
  const int count = static_cast<int>(kLargeBlockBytes / sizeof(int)) + 1;
  v.resize(static_cast<size_t>(count));
  for (int i = 1000; i < count; ++i) v[static_cast<size_t>(i)] = i * 7;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePageBytes, 0u);
  v.reserve(3 * v.size());
  LargeVector<int> copy = v;
  for (int i = 0; i < count; i += 97) ASSERT_EQ(copy[static_cast<size_t>(i)], i * 7);
  v.resize(100);
  v.shrink_to_fit();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(v[static_cast<size_t>(i)], i * 7);
  // Elements added without a value are zero in fresh storage, large or small.
  for (size_t size : {size_t{100}, kLargeBlockBytes / sizeof(double)}) {
    LargeVector<double> zeros(size);
    for (size_t i = 0; i < zeros.size(); i += 97) ASSERT_EQ(zeros[i], 0.0) << size;
  }
  EXPECT_EQ(copy.back(), (count - 1) * 7);
}

}  // namespace
}  // namespace morvis::solvers
