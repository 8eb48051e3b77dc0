#pragma once
// A sparse symmetric matrix in solver order, the form in which every solver
// hands its system to the factorisation (symmetric_factorisation.h).
//
// Layout. Rows 1..n. The diagonal is held apart (DIAG(i), always present);
// each row i holds its off-diagonal entries, both sides of the diagonal, as
// ascending columns with their values: a(i, j) and a(j, i) are two stored
// entries that every writer keeps equal (Add, Set and the row operations of
// sparse_rows.h change both). Reading a row therefore gives row and column
// at once, which is what the boundary conditions need. A row that must grow
// (an entry set where the pattern has none) moves to the end of the storage
// instead of shifting every row behind it, as the envelope's widened rows do.
//
// Profile. Beside the pattern the matrix keeps the envelope profile the
// same system would have in envelope form: the band of every row, from the
// ordering's envelope (FNENV) and widened exactly where the envelope's own
// row operations would widen it. It costs one integer a row and lets the
// listings report the envelope's size, the dumps write the envelope layout
// and the envelope engine build its envelope, all as if the system had been
// held in envelope form throughout; no envelope is allocated for it.
//
// T is double for the static, modal and transient solvers and
// std::complex<double> for the harmonic ones. Indices are 1-based, as in the
// rest of the routine family.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/large_array.h"

namespace morvis::solvers {

template <class T>
class SparseSymmetricMatrix {
 public:
  using value_type = T;

  SparseSymmetricMatrix() = default;

  /// Zero matrix over the graph (XADJ, ADJNCY) under the order PERM/INVP (the
  /// arguments of FNENV): row i holds the positions INVP(j) of the neighbours
  /// j of node PERM(i). Zero entries of ADJNCY (a closing 0) are skipped. The
  /// profile is the graph's envelope, as FNENV gives it.
  static SparseSymmetricMatrix FromGraph(int n, const Array1<int>& XADJ, const Array1<int>& ADJNCY,
                                         const Array1<int>& PERM, const Array1<int>& INVP) {
    SparseSymmetricMatrix A = Rows(n);
    // Rows straight into the storage, each sorted in place.
    EnvIndex total = 0;
    for (int i = 1; i <= n; ++i) total += XADJ(PERM(i) + 1) - XADJ(PERM(i));
    A.columns_.resize(static_cast<size_t>(total));
    EnvIndex at = 0;
    for (int i = 1; i <= n; ++i) {
      const int node = PERM(i);
      int* row = A.columns_.data() + at;
      int length = 0;
      for (int k = XADJ(node); k < XADJ(node + 1); ++k)
        if (ADJNCY(k) != 0 && INVP(ADJNCY(k)) != i) row[length++] = INVP(ADJNCY(k));
      std::sort(row, row + length);
      length = static_cast<int>(std::unique(row, row + length) - row);
      A.begin_(i) = at;
      A.length_(i) = length;
      A.capacity_(i) = length;
      A.band_(i) = length == 0 || row[0] > i ? 0 : i - row[0];
      at += length;
    }
    A.columns_.resize(static_cast<size_t>(at));
    A.values_.assign(A.columns_.size(), T());
    return A;
  }

  /// Zero matrix over a pattern given row by row: row i's off-diagonal
  /// columns are columns[row_start[i - 1] .. row_start[i] - 1] (0-based
  /// offsets, n + 1 of them), ascending, each once, never i, and the pattern
  /// symmetric. The columns are taken over, not copied. The profile is the
  /// pattern's envelope, as FNENV gives it for the same graph and order.
  static SparseSymmetricMatrix FromRows(int n, const std::vector<EnvIndex>& row_start, LargeVector<int>&& columns) {
    if (row_start.size() != static_cast<size_t>(n) + 1 || row_start[0] != 0 ||
        row_start.back() != static_cast<EnvIndex>(columns.size()))
      throw std::invalid_argument("row starts do not match the columns");
    SparseSymmetricMatrix A = Rows(n);
    for (int i = 1; i <= n; ++i) {
      const EnvIndex begin = row_start[static_cast<size_t>(i) - 1];
      const int length = static_cast<int>(row_start[static_cast<size_t>(i)] - begin);
      A.begin_(i) = begin;
      A.length_(i) = length;
      A.capacity_(i) = length;
      const int first = length == 0 ? i : columns[static_cast<size_t>(begin)];
      A.band_(i) = first > i ? 0 : i - first;
    }
    A.columns_ = std::move(columns);
    // Written, not left to the fresh storage's zeros: the sums of the
    // assembly read before they write, and a first touch that reads maps the
    // kernel's shared zero page, so that every page would fault twice.
    A.values_.assign(A.columns_.size(), T());
    return A;
  }

  /// A zero matrix with the pattern and profile of `other`, whose values are
  /// of another type (the complex systems of a sweep over a real pattern).
  template <class U>
  static SparseSymmetricMatrix ZeroOver(const SparseSymmetricMatrix<U>& other) {
    SparseSymmetricMatrix A = Rows(other.n_);
    A.begin_ = other.begin_;
    A.length_ = other.length_;
    A.capacity_ = other.capacity_;
    A.band_ = other.band_;
    A.columns_ = other.columns_;
    A.values_.assign(A.columns_.size(), T());
    return A;
  }

  /// The same matrix: pattern, values and profile of an envelope matrix,
  /// keeping every entry of the envelope whose value is not zero.
  static SparseSymmetricMatrix FromEnvelope(const EnvelopeMatrix<T>& E) {
    const int n = E.size();
    SparseSymmetricMatrix A = Rows(n);
    std::vector<std::vector<int>> upper(static_cast<size_t>(n) + 1);  // columns j > i of row i
    for (int i = 1; i <= n; ++i)
      for (int k = 0; k < E.Band(i); ++k)
        if (E.Row(i)[k] != T()) upper[static_cast<size_t>(E.FirstColumn(i) + k)].push_back(i);
    for (int i = 1; i <= n; ++i) {
      A.diag_(i) = E.DIAG(i);
      A.band_(i) = E.Band(i);
      A.begin_(i) = static_cast<EnvIndex>(A.columns_.size());
      for (int k = 0; k < E.Band(i); ++k)
        if (E.Row(i)[k] != T()) {
          A.columns_.push_back(E.FirstColumn(i) + k);
          A.values_.push_back(E.Row(i)[k]);
        }
      for (int j : upper[static_cast<size_t>(i)]) {
        A.columns_.push_back(j);
        A.values_.push_back(E.At(j, i));
      }
      A.length_(i) = static_cast<int>(static_cast<EnvIndex>(A.columns_.size()) - A.begin_(i));
      A.capacity_(i) = A.length_(i);
    }
    return A;
  }

  /// This matrix takes `from`'s pattern and profile, for a caller that then
  /// writes every value of the pattern (the diagonal and every stored entry)
  /// itself: where they differ the pattern is copied with its values, and
  /// where this matrix already has it (rows in the same places, with the
  /// same columns) the values are left as they are and nothing large is
  /// copied. A sweep forms system after system over one pattern; copying
  /// the whole pattern for each would move hundreds of megabytes of memory
  /// for nothing.
  void AssignPattern(const SparseSymmetricMatrix& from) {
    if (this == &from) return;
    if (!SamePlacesAs(from)) {
      *this = from;
      return;
    }
    band_ = from.band_;
    reach_ = from.reach_;
  }

  /// Number of rows n.
  int size() const { return n_; }

  T& DIAG(int i) { return diag_(i); }
  const T& DIAG(int i) const { return diag_(i); }

  /// Off-diagonal entries of row i: RowColumns(i)[k] ascending, RowValues(i)[k],
  /// k < RowLength(i). Pointers stay valid until the row (or another) grows.
  int RowLength(int i) const { return length_(i); }
  const int* RowColumns(int i) const { return columns_.data() + begin_(i); }
  T* RowValues(int i) { return values_.data() + begin_(i); }
  const T* RowValues(int i) const { return values_.data() + begin_(i); }

  /// Entry (i, j), i != j, or null when the pattern does not hold it.
  T* Find(int i, int j) {
    const int* c = RowColumns(i);
    const int* at = std::lower_bound(c, c + length_(i), j);
    return at != c + length_(i) && *at == j ? values_.data() + begin_(i) + (at - c) : nullptr;
  }
  const T* Find(int i, int j) const { return const_cast<SparseSymmetricMatrix*>(this)->Find(i, j); }

  /// Entry (i, j) of the full matrix, zero outside the pattern.
  T Value(int i, int j) const {
    if (i == j) return diag_(i);
    const T* v = Find(i, j);
    return v ? *v : T();
  }

  /// a(i, j) += v and a(j, i) += v for i != j, a pair the pattern holds
  /// (assembly into the pattern of the DOF graph).
  void AddPair(int i, int j, const T& v) {
    T* a = Find(i, j);
    T* b = Find(j, i);
    if (!a || !b) throw std::out_of_range("entry outside the matrix's pattern");
    *a += v;
    *b += v;
  }

  /// a(i, j) = a(j, i) = v for i != j; a pair outside the pattern is inserted
  /// unless v is zero.
  void SetPair(int i, int j, const T& v) {
    if (T* a = Find(i, j)) {
      *a = v;
      *Find(j, i) = v;
      return;
    }
    if (v == T()) return;
    Insert(i, j, v);
    Insert(j, i, v);
  }

  // ---- The envelope profile (see the top). ----

  /// Band of row i in envelope form: it would store columns i - band .. i - 1.
  int EnvelopeBand(int i) const { return band_(i); }
  /// Widens the profile of row i to `band` (never narrows it).
  void WidenEnvelope(int i, int band) {
    assert(band < i || band == 0);
    if (band <= band_(i)) return;
    band_(i) = band;
    if (!reach_.empty())
      for (int j = i - band; j < i; ++j) reach_(j) = std::max(reach_(j), i);
  }
  /// True when row i's profile reaches column j < i.
  bool EnvelopeReaches(int i, int j) const { return j >= i - band_(i); }
  /// Largest row whose profile may reach column j (j itself when none does).
  int EnvelopeColumnReach(int j) const {
    if (reach_.empty()) BuildReach();
    return reach_(j);
  }
  /// Entries of the profile (ENVSZE of the envelope form).
  EnvIndex EnvelopeSize() const {
    EnvIndex total = 0;
    for (int i = 1; i <= n_; ++i) total += band_(i);
    return total;
  }
  /// Row pointers XENV(1..n+1) of the envelope form.
  Array1<EnvIndex> EnvelopeXENV() const {
    Array1<EnvIndex> xenv(n_ + 1);
    xenv(1) = 1;
    for (int i = 1; i <= n_; ++i) xenv(i + 1) = xenv(i) + band_(i);
    return xenv;
  }
  /// The matrix in envelope form over its profile (the envelope engine).
  EnvelopeMatrix<T> ToEnvelope() const {
    EnvelopeMatrix<T> E;
    ToEnvelope(E);
    return E;
  }
  /// The same into E, reusing its storage: a sweep factorises system after
  /// system of one size, and fresh memory for each would cost a page fault
  /// per page, which threads of one process take one at a time.
  void ToEnvelope(EnvelopeMatrix<T>& E) const {
    E.Reset(EnvelopeXENV());
    for (int i = 1; i <= n_; ++i) {
      E.DIAG(i) = diag_(i);
      const int* c = RowColumns(i);
      const T* v = RowValues(i);
      for (int k = 0; k < length_(i) && c[k] < i; ++k) E.At(i, c[k]) = v[k];
    }
  }

  /// Bytes held by pattern and values (for the benchmark's memory report).
  size_t StorageBytes() const {
    return columns_.capacity() * sizeof(int) + values_.capacity() * sizeof(T) +
           static_cast<size_t>(n_) * (sizeof(T) + sizeof(EnvIndex) + 3 * sizeof(int));
  }

 private:
  template <class U>
  friend class SparseSymmetricMatrix;

  // n empty rows, zero diagonal.
  static SparseSymmetricMatrix Rows(int n) {
    SparseSymmetricMatrix A;
    A.n_ = n;
    A.diag_.assign(n, T());
    A.begin_.assign(n, 0);
    A.length_.assign(n, 0);
    A.capacity_.assign(n, 0);
    A.band_.assign(n, 0);
    return A;
  }

  // Rows of `other` lie where this matrix's do and hold the same columns.
  bool SamePlacesAs(const SparseSymmetricMatrix& other) const {
    return n_ == other.n_ && columns_.size() == other.columns_.size() && values_.size() == other.values_.size() &&
           begin_.values() == other.begin_.values() && length_.values() == other.length_.values() &&
           capacity_.values() == other.capacity_.values() &&
           std::equal(columns_.begin(), columns_.end(), other.columns_.begin());
  }

  // Puts (i, j) = v into row i, moving the row to the end when it is full.
  void Insert(int i, int j, const T& v) {
    if (length_(i) == capacity_(i)) {
      const int grown = std::max(8, length_(i) + length_(i) / 2);
      const EnvIndex at = static_cast<EnvIndex>(columns_.size());
      columns_.resize(columns_.size() + static_cast<size_t>(grown), 0);
      values_.resize(values_.size() + static_cast<size_t>(grown), T());
      std::copy(columns_.begin() + begin_(i), columns_.begin() + begin_(i) + length_(i), columns_.begin() + at);
      std::copy(values_.begin() + begin_(i), values_.begin() + begin_(i) + length_(i), values_.begin() + at);
      begin_(i) = at;
      capacity_(i) = grown;
    }
    int* c = columns_.data() + begin_(i);
    T* a = values_.data() + begin_(i);
    int k = static_cast<int>(std::lower_bound(c, c + length_(i), j) - c);
    for (int m = length_(i); m > k; --m) {
      c[m] = c[m - 1];
      a[m] = a[m - 1];
    }
    c[k] = j;
    a[k] = v;
    ++length_(i);
  }

  void BuildReach() const {
    reach_.assign(n_, 0);
    Array1<int> last_row_from(n_, 0);
    for (int i = 1; i <= n_; ++i)
      if (band_(i) > 0) last_row_from(i - band_(i)) = std::max(last_row_from(i - band_(i)), i);
    int running = 0;
    for (int j = 1; j <= n_; ++j) {
      running = std::max(running, last_row_from(j));
      reach_(j) = running > j ? running : j;
    }
  }

  int n_ = 0;
  Array1<T> diag_;
  Array1<EnvIndex> begin_;  // 0-based offset of each row in columns_ / values_
  Array1<int> length_;
  Array1<int> capacity_;
  LargeVector<int> columns_;
  LargeVector<T> values_;
  Array1<int> band_;  // envelope profile
  mutable Array1<int> reach_;
};

}  // namespace morvis::solvers
