#pragma once
// A symmetric matrix in envelope (profile) form: the diagonal DIAG(1..n) and,
// for every row i, the entries of the lower triangle from its first coupled
// column i - b(i) up to column i - 1 (b(i) is the row's band). The upper
// triangle is implied by symmetry.
//
// As built from the row pointers XENV of the ordering, the rows lie one after
// another in ENV: row i from XENV(i), entry (i, j) at XENV(i+1) - (i - j).
// Boundary conditions may widen single rows (WidenRow); a widened row moves to
// the end of the storage instead of shifting every row behind it, so inserting
// rows costs the rows' own size, not the whole envelope. Compact() restores
// the consecutive layout (and the XENV form) in one pass.
//
// T is double for the static, modal and transient solvers and
// std::complex<double> for the harmonic ones.
#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <vector>

#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers {

template <class T>
class EnvelopeMatrix {
 public:
  using value_type = T;

  EnvelopeMatrix() = default;

  /// Zero matrix over the profile XENV(1..n+1) (XENV(1) = 1).
  explicit EnvelopeMatrix(const Array1<EnvIndex>& XENV) { Reset(XENV); }

  void Reset(const Array1<EnvIndex>& XENV) {
    n_ = XENV.size() - 1;
    if (n_ < 0) throw std::invalid_argument("envelope without row pointers");
    diag_.assign(n_, T());
    begin_.assign(n_, 0);
    band_.assign(n_, 0);
    for (int i = 1; i <= n_; ++i) {
      begin_(i) = XENV(i) - 1;
      band_(i) = static_cast<int>(XENV(i + 1) - XENV(i));
      assert(band_(i) >= 0 && band_(i) < i);
    }
    env_.assign(static_cast<size_t>(n_ > 0 ? XENV(n_ + 1) - 1 : 0), T());
    used_ = static_cast<EnvIndex>(env_.size());
    reach_.clear();
  }

  /// Number of rows n.
  int size() const { return n_; }

  T& DIAG(int i) { return diag_(i); }
  const T& DIAG(int i) const { return diag_(i); }

  /// Band b(i): number of stored entries of row i.
  int Band(int i) const { return band_(i); }
  /// First stored column of row i (i itself when the band is 0).
  int FirstColumn(int i) const { return i - band_(i); }

  /// Entries of row i: Row(i)[k] is column FirstColumn(i) + k, k < Band(i).
  T* Row(int i) { return env_.data() + begin_(i); }
  const T* Row(int i) const { return env_.data() + begin_(i); }

  /// Entry (i, j) for FirstColumn(i) <= j < i.
  T& At(int i, int j) {
    assert(j < i && j >= FirstColumn(i));
    return env_[static_cast<size_t>(begin_(i) + (j - FirstColumn(i)))];
  }
  const T& At(int i, int j) const {
    assert(j < i && j >= FirstColumn(i));
    return env_[static_cast<size_t>(begin_(i) + (j - FirstColumn(i)))];
  }

  /// True when row i stores column j (j < i).
  bool Reaches(int i, int j) const { return j >= FirstColumn(i); }

  /// Entry (i, j) of the full symmetric matrix, zero outside the envelope.
  T Value(int i, int j) const {
    if (i == j) return diag_(i);
    if (i < j) std::swap(i, j);
    return Reaches(i, j) ? At(i, j) : T();
  }

  /// Largest row that stores column j (j itself when none does). Rows between
  /// j and ColumnReach(j) may or may not store it; no row after it does.
  int ColumnReach(int j) const {
    if (reach_.empty()) BuildReach();
    return reach_(j);
  }

  /// Number of stored off-diagonal entries (ENVSZE).
  EnvIndex Size() const {
    EnvIndex total = 0;
    for (int i = 1; i <= n_; ++i) total += band_(i);
    return total;
  }

  /// Widens row i to `band` entries; the new leading entries are zero.
  void WidenRow(int i, int band) {
    assert(band < i || band == 0);
    const int old_band = band_(i);
    if (band <= old_band) return;
    const EnvIndex needed = used_ + band;
    if (needed > static_cast<EnvIndex>(env_.size())) {
      // Room for this row and more to come, without doubling a large envelope.
      const EnvIndex grow = std::max<EnvIndex>(needed - static_cast<EnvIndex>(env_.size()),
                                               static_cast<EnvIndex>(env_.size()) / 8 + 64);
      env_.resize(env_.size() + static_cast<size_t>(grow), T());
    }
    T* target = env_.data() + used_;
    std::fill(target, target + (band - old_band), T());
    std::copy(Row(i), Row(i) + old_band, target + (band - old_band));
    begin_(i) = used_;
    used_ += band;
    band_(i) = band;
    if (!reach_.empty())
      for (int j = i - band; j < i - old_band; ++j) reach_(j) = std::max(reach_(j), i);
  }

  /// True when the rows lie one after another from the start of the storage.
  bool IsCompact() const {
    EnvIndex next = 0;
    for (int i = 1; i <= n_; ++i) {
      if (begin_(i) != next && band_(i) > 0) return false;
      next += band_(i);
    }
    return next == used_;
  }

  /// Lays the rows out one after another again (after WidenRow).
  void Compact() {
    if (IsCompact()) return;
    std::vector<T> packed(static_cast<size_t>(Size()));
    EnvIndex next = 0;
    for (int i = 1; i <= n_; ++i) {
      std::copy(Row(i), Row(i) + band_(i), packed.begin() + next);
      begin_(i) = next;
      next += band_(i);
    }
    env_.swap(packed);
    used_ = next;
  }

  /// Row pointers XENV(1..n+1) of the compact layout.
  Array1<EnvIndex> XENV() const {
    Array1<EnvIndex> xenv(n_ + 1);
    xenv(1) = 1;
    for (int i = 1; i <= n_; ++i) xenv(i + 1) = xenv(i) + band_(i);
    return xenv;
  }

  /// Bytes held by the entries (for the benchmark's memory report).
  size_t StorageBytes() const { return env_.capacity() * sizeof(T) + diag_.values().capacity() * sizeof(T); }

 private:
  void BuildReach() const {
    reach_.assign(n_, 0);
    for (int j = 1; j <= n_; ++j) reach_(j) = j;
    // Rows whose first column is c reach every column from c on; the running
    // maximum over c gives, for each column, the last row that may store it.
    Array1<int> last_row_from(n_, 0);
    for (int i = 1; i <= n_; ++i)
      if (band_(i) > 0) last_row_from(FirstColumn(i)) = std::max(last_row_from(FirstColumn(i)), i);
    int running = 0;
    for (int j = 1; j <= n_; ++j) {
      running = std::max(running, last_row_from(j));
      if (running > j) reach_(j) = running;
    }
  }

  int n_ = 0;
  Array1<T> diag_;
  Array1<EnvIndex> begin_;  // 0-based offset of each row's first entry in env_
  Array1<int> band_;
  std::vector<T> env_;
  EnvIndex used_ = 0;  // entries of env_ in use (rows and abandoned gaps)
  mutable Array1<int> reach_;
};

}  // namespace morvis::solvers
