#pragma once
// Surfaces of the three-dimensional boundary model: plane surfaces are sets of
// triangles of the document's Triangle_List; a surface groups plane surfaces
// (and owns them); the surface list owns the surfaces and is the master
// ("SURFACE_LIST") of volumes and surface selections. The lists keep each
// other right by notices only, never by pointers between items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/sets/edge_contours.h"
#include "kernel/lists/sets/geo_mixed_union.h"
#include "kernel/lists/sets/geo_union.h"

namespace morvis {

class Triangle_List;
class Edge_List;

/// A set of triangle indexes ("PLANE" when made by the flat-face triangulation).
class tPlaneSurface : public tGeoUnion {
 public:
  tPlaneSurface(Triangle_List& triangles, std::string name);
  Triangle_List* Triangles() const { return triangles_; }
  bool CanAdd(std::int32_t) override { return true; }
  /// Unit normal (N2 − N1) × (N3 − N1) of the first member triangle; the
  /// default normal for an empty surface, without triangles or for a
  /// degenerate first triangle.
  Point3 GetNormal() const;
  /// The closed contours of the surface's boundary (edges used by one member
  /// triangle only), as model edges; empty when a boundary edge is not a
  /// model edge; nullptr without an edge list.
  std::unique_ptr<TEdgeSelections> GetBoundaryContours(Edge_List* edges) const;
  void LoseLink() override;

 private:
  Triangle_List* triangles_;
};

/// A surface made of member unions, which it owns.
class tSurface : public tGeoMixedUnion {
 public:
  tSurface() : tGeoMixedUnion("tSurface") {}
  /// Frees the members, then tells its dependants it is destroyed (kind 2).
  ~tSurface() override;

  /// Links to the union, takes it over and appends it (added notice).
  int AddUnion(std::unique_ptr<tGeoUnion> member);
  /// Frees every owned member, last first (each leaves through its destroyed
  /// notice), then the cleared notice.
  void Clear() override;
  /// Frees member `position`; its destroyed notice removes it.
  void Delete(int position) override;

 private:
  void Free(tGeoUnion* member);
  std::vector<std::unique_ptr<tGeoUnion>> owned_;
};

class tSurface_List : public ILinkEndPoint {
 public:
  tSurface_List(Triangle_List* triangles, Edge_List* edges);
  virtual ~tSurface_List();
  tSurface_List(const tSurface_List&) = delete;
  tSurface_List& operator=(const tSurface_List&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  tSurface* GetItem(int i) const;
  int IndexOf(const tSurface* surface) const;
  /// Follows the surface, appends it, sends (-1, i).
  int Add(std::unique_ptr<tSurface> surface);
  tSurface& NewSurface();
  /// Takes the union's indexes out of every existing surface (last first;
  /// members and surfaces left empty are freed), then a new surface holding
  /// only the union. Returns its index.
  int AddSurface(std::unique_ptr<tGeoUnion> member);
  /// The first surface one of whose members holds the index; -1 when none.
  int FindSurfaceWith(std::int32_t index) const;
  /// Frees surface i and sends its delete notice.
  void Delete(int i);
  virtual void Clear();

  /// Kind 2 from one of its surfaces: it is dropped and its index announced
  /// as deleted. Other kinds are ignored.
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// "Внимание! Объект был удален раньше чем Surface_List" ("Баг").
  void LoseLink() override;

  TLinkContainer& LinkSource() { return container_; }
  Triangle_List* Triangles() const { return triangles_; }
  Edge_List* Edges() const { return edges_; }

 private:
  std::vector<std::unique_ptr<tSurface>> items_;
  tLinkSink sink_{*this, "tSurface_List"};
  Triangle_List* triangles_;
  Edge_List* edges_;
  TLinkContainer container_{"SURFACE_LIST"};
};

/// For every member union of surface s (last first): removes from it every
/// index that `taken` holds, freeing it when left empty; a surface left
/// without members is freed.
void RemoveUnionFromSurface(tSurface_List& surfaces, int s, const tGeoUnion& taken);

/// A set of surface indexes.
class tSurfaceSelection : public tGeoUnion {
 public:
  tSurfaceSelection(tSurface_List& surfaces, std::string name);
  tSurface_List* Master() const { return master_; }
  /// Empties the selection and adds 0..Count-1.
  void SelectAll();
  void LoseLink() override;

 private:
  tSurface_List* master_;
};

}  // namespace morvis
