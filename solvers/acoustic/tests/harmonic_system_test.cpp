// The system of one frequency, A = K - w^2 M + i w C with the potential block
// taken times 1 / (1 + i w TAU), formed into a matrix that held anything
// before: the system of an earlier frequency, one the boundary conditions
// grew, another pattern of the same shape. Reference: the formula entry by
// entry on dense copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "solvers/acoustic/harmonic_system.h"

namespace morvis::solvers::acoustic {
namespace {

constexpr int kN = 4;

// A symmetric pattern over the pairs (i < j), each row ascending.
template <class T>
SparseSymmetricMatrix<T> Over(const std::vector<std::pair<int, int>>& pairs) {
  std::vector<std::vector<int>> rows(kN + 1);
  for (const auto& [i, j] : pairs) {
    rows[static_cast<size_t>(i)].push_back(j);
    rows[static_cast<size_t>(j)].push_back(i);
  }
  std::vector<EnvIndex> start{0};
  LargeVector<int> columns;
  for (int i = 1; i <= kN; ++i) {
    std::sort(rows[static_cast<size_t>(i)].begin(), rows[static_cast<size_t>(i)].end());
    for (int j : rows[static_cast<size_t>(i)]) columns.push_back(j);
    start.push_back(static_cast<EnvIndex>(columns.size()));
  }
  return SparseSymmetricMatrix<T>::FromRows(kN, start, std::move(columns));
}

const std::vector<std::pair<int, int>> kChain{{1, 2}, {2, 3}, {3, 4}};
// Rows as long and as placed as the chain's, other columns.
const std::vector<std::pair<int, int>> kSameShape{{1, 3}, {2, 3}, {2, 4}};

// Unknowns 3 and 4 are potentials: K alone holds their block.
CoupledMatrices Matrices(double TAU) {
  CoupledMatrices m;
  m.K = Over<double>(kChain);
  m.M = Over<double>(kChain);
  m.C = Over<double>(kChain);
  m.pattern = Over<Complex>(kChain);
  const double k[kN + 1] = {0, 5, 7, 2e-8, 3e-8}, mass[kN + 1] = {0, 2, 3, 0, 0}, c[kN + 1] = {0, 0.5, 0.25, 0, 0};
  for (int i = 1; i <= kN; ++i) {
    m.K.DIAG(i) = k[i];
    m.M.DIAG(i) = mass[i];
    m.C.DIAG(i) = c[i];
  }
  m.K.AddPair(1, 2, -1.5);
  m.M.AddPair(1, 2, 0.5);
  m.C.AddPair(1, 2, 0.125);
  m.K.AddPair(2, 3, 0.75);  // piezoelectric coupling: no potential pair
  m.K.AddPair(3, 4, -1e-8);
  m.potential.push_back(PotentialBlock{TAU, {3, 3, 4}, {3, 4, 4}, {2e-8, -1e-8, 3e-8}});
  return m;
}

TEST(FormSystem, GivesTheFrequencysSystemWhateverTheMatrixHeldBefore) {
  const double TAU = 1e-6, w1 = 2e5, w2 = 7e5;
  const CoupledMatrices matrices = Matrices(TAU);
  const Complex Z = 1.0 / Complex(1.0, w2 * TAU);
  auto expected = [&](int i, int j) {
    const Complex a(matrices.K.Value(i, j) - w2 * w2 * matrices.M.Value(i, j), w2 * matrices.C.Value(i, j));
    return i >= 3 && j >= 3 ? Z * a : a;
  };
  const SparseSymmetricMatrix<Complex> fresh = [&] {
    SparseSymmetricMatrix<Complex> A;
    FormSystem(matrices, w2, A);
    return A;
  }();
  struct Case {
    std::string before;
    std::function<void(SparseSymmetricMatrix<Complex>&)> make;
  };
  const std::vector<Case> cases{
      {"an empty matrix", [](SparseSymmetricMatrix<Complex>&) {}},
      {"another frequency's system", [&](SparseSymmetricMatrix<Complex>& A) { FormSystem(matrices, w1, A); }},
      {"values changed by the conditions",
       [&](SparseSymmetricMatrix<Complex>& A) {
         FormSystem(matrices, w1, A);
         A.DIAG(2) = 1;
         A.SetPair(1, 2, Complex(0, 9));
       }},
      {"an entry the conditions added",
       [&](SparseSymmetricMatrix<Complex>& A) {
         FormSystem(matrices, w1, A);
         A.SetPair(1, 4, Complex(3, 1));
       }},
      {"a profile the conditions widened",
       [&](SparseSymmetricMatrix<Complex>& A) {
         FormSystem(matrices, w1, A);
         A.WidenEnvelope(4, 3);
       }},
      {"another pattern of the same shape", [](SparseSymmetricMatrix<Complex>& A) { A = Over<Complex>(kSameShape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SparseSymmetricMatrix<Complex> A;
    c.make(A);
    FormSystem(matrices, w2, A);
    for (int i = 1; i <= kN; ++i) {
      EXPECT_EQ(A.RowLength(i), fresh.RowLength(i)) << "row " << i;
      EXPECT_EQ(A.EnvelopeBand(i), fresh.EnvelopeBand(i)) << "row " << i;
      for (int j = 1; j <= kN; ++j) {
        const Complex e = expected(i, j), a = A.Value(i, j);
        EXPECT_NEAR(a.real(), e.real(), 1e-15 * std::abs(e) + 1e-300) << "(" << i << ", " << j << ")";
        EXPECT_NEAR(a.imag(), e.imag(), 1e-15 * std::abs(e) + 1e-300) << "(" << i << ", " << j << ")";
      }
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::acoustic
