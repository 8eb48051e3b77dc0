#pragma once
// TCoeffList: the coefficient records of the time functions
// (A·t+B)·cos(2π·W·t+F) of edge conditions. Each record has a running number
// (the edge conditions' Functions entries name records by it) and one value
// per time interval. Numbers are handed out 0, 1, 2, ... in order of
// addition; a deletion leaves a gap and only Clear restarts at 0, so after a
// Clear and n additions record i has number i.
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/document/values/float_list.h"

namespace morvis {

struct CoeffData {
  std::int32_t Number = 0;
  TFloatList Values;
};

class TCoeffList {
 public:
  TCoeffList() = default;
  TCoeffList(const TCoeffList&) = delete;
  TCoeffList& operator=(const TCoeffList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  std::int32_t NextNumber() const { return next_number_; }

  /// Numbers the record (Number := NextNumber, which then goes up) and
  /// appends it; returns its index.
  int Add(std::unique_ptr<CoeffData> record);
  /// A new record with n zero values.
  int AddNew(int n);
  /// A new record holding copies of the first n values of `source`; a source
  /// with fewer values raises the internal error.
  int AddCopy(int n, const CoeffData& source);
  /// Removes record i (other numbers stay); a bad i raises the internal error.
  void Delete(int i);
  /// The first record with this number, or nullptr.
  CoeffData* FindByNumber(std::int32_t number);
  const CoeffData* FindByNumber(std::int32_t number) const;
  /// A bad i raises the internal error "Coefficient index=<i>".
  CoeffData& GetItem(int i);
  const CoeffData& GetItem(int i) const;
  /// Empties the list; numbering restarts at 0.
  void Clear();
  /// Becomes a copy of `other`: its records with their numbers and values,
  /// and its next number.
  void Assign(const TCoeffList& other);

 private:
  void Check(int i) const;
  std::vector<std::unique_ptr<CoeffData>> items_;
  std::int32_t next_number_ = 0;
};

/// Value i of `target` := value i of `source` for every value of the source;
/// a target with fewer values raises the internal error at the first missing
/// one (the values before it are copied).
void CopyCoeffValues(const CoeffData& source, CoeffData& target);

}  // namespace morvis
