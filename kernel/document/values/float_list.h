#pragma once
// TFloatList: a list of extended reals, addressed from 0. The coefficient
// records of the time functions keep one value per time interval in one.
#include <memory>
#include <vector>

namespace morvis {

class TFloatList {
 public:
  TFloatList() = default;
  TFloatList(const TFloatList&) = delete;
  TFloatList& operator=(const TFloatList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  /// Appends an existing cell; returns its index.
  int Add(std::unique_ptr<long double> cell);
  /// Appends a new cell holding x; returns its index.
  int AddValue(long double x);
  /// The cell of value i, read and written in place; a bad i raises the
  /// internal error "Value index=<i>".
  long double& GetItem(int i);
  long double GetItem(int i) const;
  /// Cuts the list to n values or appends zeros up to n.
  void SetCount(int n);
  void Clear() { items_.clear(); }

 private:
  void Check(int i) const;
  std::vector<std::unique_ptr<long double>> items_;
};

}  // namespace morvis
