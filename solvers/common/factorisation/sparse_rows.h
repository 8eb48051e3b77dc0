#pragma once
// The row and column operations of envelope_rows.h on a sparse symmetric
// matrix (sparse_symmetric_matrix.h), with the same results: the same values
// wherever the envelope form stores an entry, zero elsewhere, and the same
// profile, widened where the envelope would be widened.
//
//   DEFZERP  copies row/column p into `row`; ib is the profile band of row p
//            and last the largest i - p over the later rows whose profile
//            reaches column p (the envelope's values, which the callers use
//            as the range of their loops and of ADDROW).
//   DEFZER   the same, then sets the off-diagonal entries of row and column
//            p to zero (DIAG(p) stays).
//   DEFZERP0 only the clearing.
//   ADDROW   replaces row and column p by row(lo..hi); an entry the pattern
//            lacks is inserted where row(i) is not zero, and the profile is
//            widened as the envelope would be (row p to column lo, a later
//            row i <= hi to column p when row(i) is not zero).
#include <cassert>

#include "solvers/common/factorisation/envelope_rows.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"

namespace morvis::solvers {

template <class T>
void DEFZERP(int p, const SparseSymmetricMatrix<T>& A, RowVector<T>& row, int& ib, int& last) {
  row.Clear();
  const int* c = A.RowColumns(p);
  const T* v = A.RowValues(p);
  for (int k = 0; k < A.RowLength(p); ++k) row.Set(c[k], v[k]);
  row.Set(p, A.DIAG(p));
  ib = A.EnvelopeBand(p);
  last = 0;
  const int reach = A.EnvelopeColumnReach(p);
  for (int i = p + 1; i <= reach; ++i)
    if (A.EnvelopeReaches(i, p)) last = i - p;
}

template <class T>
void DEFZERP0(int p, SparseSymmetricMatrix<T>& A) {
  const int* c = A.RowColumns(p);
  T* v = A.RowValues(p);
  for (int k = 0; k < A.RowLength(p); ++k) {
    v[k] = T();
    *A.Find(c[k], p) = T();
  }
}

template <class T>
void DEFZER(int p, SparseSymmetricMatrix<T>& A, RowVector<T>& row, int& ib, int& last) {
  DEFZERP(p, A, row, ib, last);
  DEFZERP0(p, A);
}

template <class T>
void ADDROW(int p, SparseSymmetricMatrix<T>& A, const RowVector<T>& row, int lo, int hi) {
  assert(lo >= 1 && hi <= A.size());
  if (lo < p) A.WidenEnvelope(p, p - lo);
  // Row p left of the diagonal: the stored entries left of lo become zero,
  // the columns lo..p-1 take the row's values.
  for (int k = 0; k < A.RowLength(p); ++k) {
    const int j = A.RowColumns(p)[k];
    if (j >= lo) break;
    A.SetPair(p, j, T());
  }
  for (int j = lo; j < p; ++j) A.SetPair(p, j, row(j));
  A.DIAG(p) = row(p);
  // Column p in the later rows up to hi.
  for (int i = p + 1; i <= hi; ++i) {
    if (!A.EnvelopeReaches(i, p)) {
      if (row(i) == T()) continue;
      A.WidenEnvelope(i, i - p);
    }
    A.SetPair(i, p, row(i));
  }
}

}  // namespace morvis::solvers
