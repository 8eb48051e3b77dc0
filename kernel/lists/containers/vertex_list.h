#pragma once
// Vertex_List: the key points of the drawing (and, as MeshVertex_List, the
// nodes of the mesh). Item 0 is a placeholder the document adds at the origin;
// real vertices are 1..Count-1, and an item may be empty (no record). Edges,
// triangles, selections and area polygons refer to vertices by index and
// follow the list's change notices ("VERTEX").
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/notices/link_container.h"
#include "kernel/lists/notices/list_notices.h"
#include "kernel/lists/notices/list_revision.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

class Vertex_List : public ListNotices<Vertex_List> {
 public:
  Vertex_List();
  virtual ~Vertex_List();
  Vertex_List(const Vertex_List&) = delete;
  Vertex_List& operator=(const Vertex_List&) = delete;

  // Display values read by the view ports (colour values $BBGGRR, red in the low byte).
  std::int32_t DisplayValue1 = 0;          // stored only
  std::int32_t DisplayValue2 = 3;          // stored only
  std::int32_t VertexColor = 0;            // mark of an unselected vertex (black)
  std::int32_t SelectedVertexColor = 255;  // mark of a selected vertex (red)
  std::int32_t NumberBackColor = 65535;    // background of vertex numbers (yellow)
  std::int32_t NumberFontColor = 0;        // vertex numbers (black)

  int Count() const { return static_cast<int>(items_.size()); }
  /// The record of item i, nullptr for an empty item; a bad i raises the
  /// internal error "Vertex index=<i>".
  VertexData* GetItem(int i);
  const VertexData* GetItem(int i) const;
  /// Replaces item i without a notice (the old record is freed).
  void SetItem(int i, std::unique_ptr<VertexData> record);

  /// Appends the record (a default record when none) and sends (-1, index).
  int Add(std::unique_ptr<VertexData> record = nullptr);
  /// Appends a vertex at (x, y, z) with the given block, then the changed
  /// notice. The add notice goes out only when the record is complete, so that
  /// dependants that look at the new vertex see its place.
  int AddVertexWithAttributes(const VertexAttributes& attributes, long double x, long double y, long double z);
  int AddVertex(long double x, long double y, long double z);
  int AddPoint(const Point3& point);
  /// X, Y, Z of vertex i; the origin for an empty item.
  Point3 GetPoint(int i) const;
  /// Copies the attribute block of `source` into vertex i; no notice.
  void SetAttributes(int i, const VertexData& source);

  /// Uses-aware removal: a positive UseCount is decremented and the vertex
  /// stays while it is not 0; at 0 the vertex goes and the delete notice is
  /// sent. A bad i throws ListIndexError; an empty item is left alone.
  void Delete(int i);
  virtual void Clear();
  /// Clear, then a full copy of every item of other (each with its notice).
  void Assign(const Vertex_List& other);

  /// Nearest vertex strictly inside the box of half-width tolerance around
  /// (x, y, z). mode 1 looks at items start..Count-1, other modes at 1..Count-1.
  /// Without a candidate: appends the point when `add`, else -1.
  int FindNearestVertex(bool add, std::uint8_t mode, long double x, long double y, long double z, int start);

  /// Gives vertex i the unit normal of the direction p -> q turned left
  /// (side 2: right). Coincident p and q give (0, 0); a bad p or q gives (0, 0).
  void SetNormal(int i, int side, int p, int q);

  void SetPlanarFlag(std::uint8_t value) { planar_ = value; }
  std::uint8_t Planar() const { return planar_; }
  void SetBaseCount(std::int32_t n) { base_count_ = n; }
  std::int32_t BaseCount() const { return base_count_; }
  void SetCapacity(int n);

  /// Renewed by every change and by every writable record handed out
  /// (ListRevision): equal stamps mean an unchanged list.
  std::uint64_t Revision() const { return revision_.Value(); }

 private:
  void CheckIndex(int i) const;

  std::uint8_t planar_ = 0;
  std::int32_t base_count_ = 0;
  std::vector<std::unique_ptr<VertexData>> items_;
  ListRevision revision_;
};

/// The mesh nodes: a vertex list that stays subscribed to the geometry's
/// vertices but is never renumbered by them.
class MeshVertex_List : public Vertex_List, public ILinkEndPoint {
 public:
  explicit MeshVertex_List(Vertex_List& geometry);
  ~MeshVertex_List() override;

  Vertex_List* Geometry() const { return geometry_; }
  void CallEvent(int, const tMappingList*) override {}
  /// "Потеряна свзь вершин сетки с вершинами в исходной геометрии" ("Баг").
  void LoseLink() override;

 private:
  Vertex_List* geometry_;
  tLinkSink sink_{*this, "MESH V"};
};

}  // namespace morvis
