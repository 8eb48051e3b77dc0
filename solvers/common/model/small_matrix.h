#pragma once
// Small dense matrices of the element routines (at most 18 x 18), stored by
// columns with 1-based indices, on fixed storage (no allocation per element),
// and the family's helpers on them:
//   ZERO   A(n x m) = 0          TRANS  B = A^T
//   MULT   C = s A B             MULTD  C = s A B, known symmetric: the lower
//   SUM    C = A + B (C may be A)       triangle is computed and mirrored
#include <array>
#include <cassert>
#include <cstddef>

namespace morvis::solvers {

class SmallMatrix {
 public:
  static constexpr int kCapacity = 18;

  SmallMatrix() = default;
  SmallMatrix(int rows, int cols) { Resize(rows, cols); }

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  /// Sets the shape; the entries are left as they are (ZERO clears them).
  void Resize(int rows, int cols) {
    assert(rows >= 0 && rows <= kCapacity && cols >= 0 && cols <= kCapacity);
    rows_ = rows;
    cols_ = cols;
  }

  double& operator()(int i, int j) {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return a_[static_cast<std::size_t>((j - 1) * kCapacity + (i - 1))];
  }
  double operator()(int i, int j) const {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return a_[static_cast<std::size_t>((j - 1) * kCapacity + (i - 1))];
  }
  /// Column j as contiguous storage: Column(j)[i - 1] is entry (i, j).
  const double* Column(int j) const {
    assert(j >= 1 && j <= cols_);
    return a_.data() + static_cast<std::size_t>((j - 1) * kCapacity);
  }

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::array<double, kCapacity * kCapacity> a_{};
};

/// A(n x m) = 0.
void ZERO(int n, int m, SmallMatrix& A);
/// B(m x n) = A(n x m)^T.
void TRANS(const SmallMatrix& A, SmallMatrix& B);
/// C(n x l) = s * A(n x m) * B(m x l); C distinct from A and B.
void MULT(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C);
/// C(n x n) = s * A(n x m) * B(m x n) for a product known to be symmetric.
void MULTD(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C);
/// C = A + B entry by entry (C may be A or B).
void SUM(const SmallMatrix& A, const SmallMatrix& B, SmallMatrix& C);

}  // namespace morvis::solvers
