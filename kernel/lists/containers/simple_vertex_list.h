#pragma once
// Simple_VertexList: the vertex chain of one area polygon, as working copies
// of the model's vertices. Failures are reported through ErrorCode and
// ErrorText (0 ok, 3 vertex not in the geometry, 4 standard error) and, for a
// vertex outside the geometry or a bad position in GetItem, also raised as the
// internal error.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/global/point3.h"

namespace morvis {

class Vertex_List;

/// One polygon vertex: its model index, the working point copied from the
/// vertex, a second copy of it, and a value that starts at 0.
struct SimpleVertex {
  std::int32_t VertexIndex = 0;
  Point3 Point;
  Point3 SavedPoint;
  long double Value = 0;
};

class Simple_VertexList {
 public:
  /// A chain drawing from `vertices` (not owned).
  explicit Simple_VertexList(const Vertex_List* vertices) : vertices_(vertices) {}

  std::int32_t ErrorCode = 0;
  std::string ErrorText;

  /// Appends vertex i (0 < i < Count of the vertices); returns its position.
  int Add(std::int32_t i);
  /// Inserts vertex i (0 <= i < Count, the placeholder allowed) at a position;
  /// a bad position gives ErrorCode 4 without raising.
  void Insert(int position, std::int32_t i);
  /// The working record at a position (by value).
  SimpleVertex GetItem(int position);
  /// Writable access for the polygon code; same checks as GetItem.
  SimpleVertex& Item(int position);
  /// Empties the list and adds the vertex of every item of other in order;
  /// a failure leaves ErrorCode 4.
  void Assign(const Simple_VertexList* other);
  /// The records of other as they are, working points included (this list
  /// keeps drawing from its own vertex list, which must hold the same).
  void CopyItems(const Simple_VertexList& other) { items_ = other.items_; }
  void Delete(int position);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  void SetCapacity(int n);
  const std::vector<SimpleVertex>& Items() const { return items_; }
  const Vertex_List* Vertices() const { return vertices_; }

 private:
  SimpleVertex MakeRecord(std::int32_t i);
  void ClearError();
  [[noreturn]] void FailNotInGeometry(std::int32_t i);

  const Vertex_List* vertices_;
  std::vector<SimpleVertex> items_;
};

}  // namespace morvis
