#pragma once
// Element_List_Old: the elements of the finite-element mesh that the solver
// writers turn into mesh files. Item 0 is the placeholder element the
// document adds; real elements are 1..Count-1. A plain owned list: no notices.
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/lists/notices/list_revision.h"

namespace morvis {

struct ElementData {
  std::int32_t N1 = 0, N2 = 0, N3 = 0;  // corner nodes (mesh vertex indexes)
  std::int32_t E1 = 0, E2 = 0, E3 = 0;  // mesh edges N1–N2, N2–N3, N1–N3 (-1 not found)
  std::int32_t M1 = 0, M2 = 0, M3 = 0;  // mid-edge nodes of E1..E3 (quadratic conversion)
  std::int32_t H1 = 0, H2 = 0, H3 = 0;  // second-half edges of E1..E3 (quadratic conversion)
  std::int32_t Region = 0;              // area number; -1 none
  std::uint8_t Type = 0;                // 1 for the mesher's triangles
  friend bool operator==(const ElementData&, const ElementData&) = default;
};

class Element_List_Old {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// The record of item i (nullptr for an empty item); a bad i raises the
  /// internal error "Element index=<i>".
  ElementData* GetItem(int i);
  const ElementData* GetItem(int i) const;
  /// Appends the record (all zero when none).
  int Add(std::unique_ptr<ElementData> record = nullptr);
  /// Appends an element with corners, edges, region and type; every other
  /// field 0. A type outside 0..255 throws std::out_of_range before anything
  /// is added.
  int AddElement(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t e1, std::int32_t e2,
                 std::int32_t e3, std::int32_t region, int type);
  /// Replaces item i (the old record is freed).
  void SetItem(int i, std::unique_ptr<ElementData> record);
  void Delete(int i);
  void Clear() {
    revision_.Renew();
    items_.clear();
  }
  /// A copy of every item of other (empty where it has none).
  void Assign(const Element_List_Old& other);
  void SetCapacity(int n);

  /// Renewed by every change and by every writable record handed out
  /// (ListRevision): equal stamps mean an unchanged list.
  std::uint64_t Revision() const { return revision_.Value(); }

 private:
  void Check(int i) const;
  std::vector<std::unique_ptr<ElementData>> items_;
  ListRevision revision_;
};

}  // namespace morvis
