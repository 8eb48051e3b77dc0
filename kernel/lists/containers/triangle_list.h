#pragma once
// Triangle_List: the flat-face triangles of the 3-D boundary model, over a
// vertex list. No placeholder: triangles are numbered from 0. It follows its
// vertex list (renumbering, dropping triangles whose vertex went, and dropping
// a triangle a new vertex lands on), keeps its triangles turned the same way
// as the first one, and is the master ("TRIANG") of plane surfaces.
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/notices/link_container.h"
#include "kernel/lists/notices/list_notices.h"

namespace morvis {

class Vertex_List;

struct TriangleData {
  std::int32_t N1 = 0;
  std::int32_t N2 = 0;
  std::int32_t N3 = 0;
  std::int32_t Value = 0;  // attribute given at creation
};

class Triangle_List : public ILinkEndPoint, public ListNotices<Triangle_List> {
 public:
  explicit Triangle_List(Vertex_List* vertices);
  virtual ~Triangle_List();
  Triangle_List(const Triangle_List&) = delete;
  Triangle_List& operator=(const Triangle_List&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  /// A bad i raises the internal error "Triangle index=<i>".
  TriangleData* GetItem(int i);
  const TriangleData* GetItem(int i) const;
  /// Appends the record (all zero when none) and sends (-1, index).
  int Add(std::unique_ptr<TriangleData> record = nullptr);
  /// Appends (a, b, c, value); a triangle over the same three vertices raises
  /// "Такой треугольник уже существует N1:<a> N2:<b> N3:<c>". With `orient`
  /// the first triangle sets ReferenceNormal and later ones facing against it
  /// are stored as (a, c, b). Then the changed notice.
  int AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t value, bool orient);
  /// First triangle over a, b, c in any order; -1 when none.
  int FindTriangle(std::int32_t a, std::int32_t b, std::int32_t c) const;
  /// A bad i raises the internal error.
  void Delete(int i);
  void Clear();

  const Point3& ReferenceNormal() const { return reference_normal_; }

  /// The vertex list's notices. A new vertex (From = -1) that lies on a
  /// triangle removes it; other pairs renumber, and a triangle with a removed
  /// vertex goes. All removals of one run of pairs go out as one mapping.
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// "Внимание! Объект Edges был удален раньше чем Triangles" ("Баг").
  void LoseLink() override;

  Vertex_List* Vertices() const { return vertices_; }

 private:
  void Renumber(const MappingLookup& lookup);
  void DropTrianglesUnder(std::int32_t vertex);
  void RemoveFlagged(const std::vector<char>& remove);

  std::vector<std::unique_ptr<TriangleData>> items_;
  Point3 reference_normal_;
  Vertex_List* vertices_;
  tLinkSink sink_{*this, "Triangle_List"};
};

}  // namespace morvis
