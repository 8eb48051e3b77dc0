#pragma once
// Row and column operations on a symmetric envelope matrix, used by the
// boundary conditions: take a row (and with it the column) out into a dense
// vector, clear it, and put a new one in, widening the envelope where the new
// row needs it.
//
//   DEFZERP  copies row/column p into `row` (row(p) = DIAG(p)); reports ib,
//            the band of row p, and last, the largest i - p over the later
//            rows i that store column p (0 when none).
//   DEFZER   the same, then sets the off-diagonal entries of row and column p
//            to zero (DIAG(p) stays).
//   DEFZERP0 only the clearing.
//   ADDROW   replaces row and column p by row(lo..hi): row p gets the band
//            p - lo; a later row i <= hi that does not yet store column p is
//            widened to it when row(i) is not zero. (The rows are not scaled
//            yet, so no tolerance applies: a small entry is a real one.)
//
// Every operation touches only row p, the rows that store column p and the
// rows up to hi; the column's extent comes from the matrix's column reach, so
// nothing walks all later rows.
#include <algorithm>
#include <cassert>

#include "solvers/common/factorisation/envelope_matrix.h"

namespace morvis::solvers {

/// A dense vector 1..n that remembers the range it was written in, so that
/// clearing it costs that range only.
template <class T>
class RowVector {
 public:
  explicit RowVector(int n = 0) : values_(n, T()), lo_(n + 1), hi_(0) {}

  int size() const { return values_.size(); }
  const T& operator()(int i) const { return values_(i); }
  void Set(int i, const T& v) {
    values_(i) = v;
    Touch(i);
  }
  void Add(int i, const T& v) {
    values_(i) += v;
    Touch(i);
  }
  /// Lowest and highest index written since the last Clear (lo > hi: none).
  int lo() const { return lo_; }
  int hi() const { return hi_; }
  void Clear() {
    for (int i = lo_; i <= hi_; ++i) values_(i) = T();
    lo_ = values_.size() + 1;
    hi_ = 0;
  }

 private:
  void Touch(int i) {
    lo_ = std::min(lo_, i);
    hi_ = std::max(hi_, i);
  }
  Array1<T> values_;
  int lo_;
  int hi_;
};

/// Copies row and column p into `row` (cleared first); see the top.
template <class T>
void DEFZERP(int p, const EnvelopeMatrix<T>& A, RowVector<T>& row, int& ib, int& last) {
  row.Clear();
  const int first = A.FirstColumn(p);
  const T* entries = A.Row(p);
  for (int k = 0; k < A.Band(p); ++k) row.Set(first + k, entries[k]);
  row.Set(p, A.DIAG(p));
  ib = A.Band(p);
  last = 0;
  const int reach = A.ColumnReach(p);
  for (int i = p + 1; i <= reach; ++i)
    if (A.Reaches(i, p)) {
      row.Set(i, A.At(i, p));
      last = i - p;
    }
}

/// Sets the off-diagonal entries of row and column p to zero.
template <class T>
void DEFZERP0(int p, EnvelopeMatrix<T>& A) {
  std::fill(A.Row(p), A.Row(p) + A.Band(p), T());
  const int reach = A.ColumnReach(p);
  for (int i = p + 1; i <= reach; ++i)
    if (A.Reaches(i, p)) A.At(i, p) = T();
}

/// DEFZERP, then DEFZERP0.
template <class T>
void DEFZER(int p, EnvelopeMatrix<T>& A, RowVector<T>& row, int& ib, int& last) {
  DEFZERP(p, A, row, ib, last);
  DEFZERP0(p, A);
}

/// Replaces row and column p by row(lo..hi); see the top.
template <class T>
void ADDROW(int p, EnvelopeMatrix<T>& A, const RowVector<T>& row, int lo, int hi) {
  assert(lo >= 1 && hi <= A.size());
  // Row p: columns lo..p-1; entries left of lo become zero.
  if (lo < p) A.WidenRow(p, p - lo);
  {
    T* entries = A.Row(p);
    const int first = A.FirstColumn(p);
    for (int j = first; j < p; ++j) entries[j - first] = j >= lo ? row(j) : T();
  }
  A.DIAG(p) = row(p);
  // Column p in the later rows up to hi.
  for (int i = p + 1; i <= hi; ++i) {
    if (!A.Reaches(i, p)) {
      if (row(i) == T()) continue;
      A.WidenRow(i, i - p);
    }
    A.At(i, p) = row(i);
  }
}

}  // namespace morvis::solvers
