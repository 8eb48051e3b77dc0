#pragma once
// 1-based arrays of the solver family. The routines keep the numbering of the
// exchange files (node 1, equation 1, ...), so indices are never shifted by
// hand; out-of-range indices are caught by assertions in debug builds.
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace morvis::solvers {

/// Index of an envelope entry. Envelopes of large models outgrow 32 bits.
using EnvIndex = std::int64_t;

/// Vector with entries 1..size().
template <class T>
class Array1 {
 public:
  Array1() = default;
  explicit Array1(int size, const T& value = T()) : data_(static_cast<size_t>(size), value) {}

  int size() const { return static_cast<int>(data_.size()); }
  bool empty() const { return data_.empty(); }
  void assign(int size, const T& value) { data_.assign(static_cast<size_t>(size), value); }
  void resize(int size, const T& value = T()) { data_.resize(static_cast<size_t>(size), value); }
  void push_back(const T& value) { data_.push_back(value); }
  void clear() { data_.clear(); }

  T& operator()(int i) {
    assert(i >= 1 && i <= size());
    return data_[static_cast<size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && i <= size());
    return data_[static_cast<size_t>(i - 1)];
  }

  /// Pointer such that p[i] is entry i (for inner loops); null for an empty
  /// array, whose data pointer may be null and must not be stepped back.
  T* one_based() { return data_.empty() ? nullptr : data_.data() - 1; }
  const T* one_based() const { return data_.empty() ? nullptr : data_.data() - 1; }

  std::vector<T>& values() { return data_; }
  const std::vector<T>& values() const { return data_; }

 private:
  std::vector<T> data_;
};

/// Entry i (1-based) of a container numbered from 0 (a std::vector or
/// std::array a reader or a caller hands in): the numbering of the exchange
/// files on it without shifting by hand, checked as Array1's entries are.
template <class Container, std::integral Index>
decltype(auto) OneBased(Container&& c, Index i) {
  assert(i >= 1 && static_cast<size_t>(i) <= std::size(c));
  return c[static_cast<size_t>(i - 1)];
}

/// Table with rows 1..rows() and columns 1..cols(), stored row by row so that
/// one record of an exchange file (one edge, one triangle) is contiguous.
template <class T>
class Table2 {
 public:
  Table2() = default;
  Table2(int rows, int cols, const T& value = T())
      : rows_(rows), cols_(cols), data_(static_cast<size_t>(rows) * static_cast<size_t>(cols), value) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }

  T& operator()(int i, int j) {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return data_[static_cast<size_t>(i - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(j - 1)];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return data_[static_cast<size_t>(i - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(j - 1)];
  }

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> data_;
};

}  // namespace morvis::solvers
