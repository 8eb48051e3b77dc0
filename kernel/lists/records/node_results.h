#pragma once
// NodeResults: the result slots of a vertex (slot k holds the result named
// kResultNames[k]). The solution's own values, slots 0..8 (u, v, phi, psi,
// their imaginary parts and uvsum), which every solve writes into every mesh
// node, live in the record; the post-processor's fields, slots 9 on, get room
// only when one of them is first written. A mesh of 10^5-10^6 nodes then
// holds no 48 empty fields per node (768 bytes each) after a solve.
//
// Reads through a const record never make room: a field slot not written
// reads 0. A writable slot (operator[] on a non-const record) makes room for
// the fields, as the value may be stored through it.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <memory>

#include "kernel/global/result_names.h"

namespace morvis {

class NodeResults {
 public:
  static constexpr std::size_t kSolutionSlots = 9;

  NodeResults() = default;
  /// Every slot from `values` (so a whole set of slots can be assigned).
  NodeResults(const std::array<long double, kResultCount>& values) {  // NOLINT: implicit on purpose
    std::copy_n(values.begin(), kSolutionSlots, solution_.begin());
    if (std::any_of(values.begin() + kSolutionSlots, values.end(), [](long double v) { return v != 0; }))
      fields_ = std::make_unique<Fields>();
    if (fields_) std::copy(values.begin() + kSolutionSlots, values.end(), fields_->begin());
  }
  NodeResults(const NodeResults& other)
      : solution_(other.solution_), fields_(other.fields_ ? std::make_unique<Fields>(*other.fields_) : nullptr) {}
  NodeResults& operator=(const NodeResults& other) {
    if (this != &other) *this = NodeResults(other);
    return *this;
  }
  NodeResults(NodeResults&&) noexcept = default;
  NodeResults& operator=(NodeResults&&) noexcept = default;
  ~NodeResults() = default;

  long double operator[](std::size_t k) const {
    assert(k < static_cast<std::size_t>(kResultCount));
    if (k < kSolutionSlots) return solution_[k];
    return fields_ ? (*fields_)[k - kSolutionSlots] : 0.0L;
  }
  long double& operator[](std::size_t k) {
    assert(k < static_cast<std::size_t>(kResultCount));
    if (k < kSolutionSlots) return solution_[k];
    if (!fields_) fields_ = std::make_unique<Fields>();
    return (*fields_)[k - kSolutionSlots];
  }

  /// Every slot := value (no room is made for fields of 0).
  void fill(long double value) {
    solution_.fill(value);
    if (value != 0 && !fields_) fields_ = std::make_unique<Fields>();
    if (fields_) fields_->fill(value);
  }
  static constexpr std::size_t size() { return kResultCount; }
  /// Every slot the same value (a field slot without room reads 0).
  friend bool operator==(const NodeResults& a, const NodeResults& b) {
    for (std::size_t k = 0; k < size(); ++k)
      if (a[k] != b[k]) return false;
    return true;
  }
  /// Whether any field slot was written since the record was made.
  bool HasFields() const { return fields_ != nullptr; }

 private:
  using Fields = std::array<long double, kResultCount - kSolutionSlots>;
  std::array<long double, kSolutionSlots> solution_{};
  std::unique_ptr<Fields> fields_;
};

}  // namespace morvis
