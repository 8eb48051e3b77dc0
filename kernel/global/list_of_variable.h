#pragma once
// A list of separately allocated values that owns them: removing an item frees it.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/global/internal_error.h"

namespace morvis {

template <class T>
class TListOfVariable {
 public:
  /// Appends a value; returns its index.
  size_t Add(T value) {
    items_.push_back(std::make_unique<T>(std::move(value)));
    return items_.size() - 1;
  }
  void Delete(size_t index) {
    Check(index);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  T& operator[](size_t index) {
    Check(index);
    return *items_[index];
  }
  const T& operator[](size_t index) const {
    Check(index);
    return *items_[index];
  }

 private:
  void Check(size_t index) const {
    if (index >= items_.size()) MORVIS_INDEX_ERROR("List", static_cast<long long>(index));
  }
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace morvis
