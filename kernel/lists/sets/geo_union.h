#pragma once
// tGeoUnion: a set of indexes into one master list (vertices, edges,
// triangles or surfaces), kept valid by the master's change notices, and
// itself a master ("GEOUNION") whose notices speak of its own positions.
// Selections, contours and plane surfaces are such sets.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "kernel/lists/notices/link_container.h"

namespace morvis {

class Vertex_List;
class Edge_List;

/// What the indexes of a union point at.
enum GeoUnionKind : std::uint8_t {
  kVertexUnion = 0,
  kEdgeUnion = 1,
  kTriangleUnion = 2,
  kSurfaceUnion = 3,
};

class tGeoUnion : public ILinkEndPoint {
 public:
  /// An empty set over `master` (not linked when nullptr). `class_name` is the
  /// name the set subscribes under (its class name).
  tGeoUnion(TLinkContainer* master, std::string name, std::uint8_t kind, std::string class_name = "tGeoUnion");
  /// Unsubscribes, clears (its dependants hear every position go), then
  /// tells them it is destroyed (kind 2, pair (Identity, -1)).
  virtual ~tGeoUnion();
  tGeoUnion(const tGeoUnion&) = delete;
  tGeoUnion& operator=(const tGeoUnion&) = delete;

  const std::string& Name() const { return name_; }
  std::uint8_t Kind() const { return kind_; }
  /// The identity a kind-2 notice carries for this set.
  std::int32_t Identity() const { return identity_; }

  /// Heirs filter what may join; the plain set takes everything.
  virtual bool CanAdd(std::int32_t) { return true; }

  /// Appends index unless it is -1, already a member or refused by CanAdd.
  void Add(std::int32_t index);
  /// Removes the member at `position` (ListIndexError when bad).
  void Delete(int position);
  void Clear();
  int Count() const { return static_cast<int>(members_.size()); }
  std::int32_t GetItem(int position) const;
  /// Replaces a member without a notice.
  void SetItem(int position, std::int32_t index);
  bool Contains(std::int32_t index) const;
  int IndexOf(std::int32_t index) const;
  /// Deletes (with notice) every member that `other` contains, last first.
  void Subtract(const tGeoUnion& other);
  const std::vector<std::int32_t>& Members() const { return members_; }

  void NotifyAdded(int position) { container_.NotifyAdded(position); }
  void NotifyDeleted(int position) { container_.NotifyDeleted(position, Count()); }
  void NotifyCleared(int count_before) { container_.NotifyCleared(count_before); }

  /// The master's notices: kind 0 renumbers or drops members (all drops of
  /// one notice go to this set's dependants as one mapping); other kinds are
  /// passed on without a mapping.
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// Warning box "Внимание! Зависимый объект типа <kind> был удален раньше
  /// чем <Name>  GeoUnion" ("Баг"), then LoseLink to its own dependants.
  void LoseLink() override;

  TLinkContainer& LinkSource() { return container_; }
  tLinkSink& Sink() { return sink_; }

 private:
  void RebuildMemberSet();

  TLinkContainer container_{"GEOUNION"};
  std::string name_;
  std::vector<std::int32_t> members_;
  std::unordered_multiset<std::int32_t> member_set_;  // for Contains on large sets
  tLinkSink sink_;
  std::uint8_t kind_;
  std::int32_t identity_;
};

/// A set of vertex indexes of one vertex list.
class TVertexSelection : public tGeoUnion {
 public:
  TVertexSelection(Vertex_List& vertices, std::string name);
  /// The vertex list; nullptr after it went away.
  Vertex_List* Master() const { return master_; }
  /// Clear, then every member of other; nothing when other has another master.
  void Assign(const TVertexSelection& other);
  /// Clear, then every index of the master from 0 (the placeholder too).
  void SelectAll();
  void LoseLink() override;

 private:
  Vertex_List* master_;
};

/// A set of edge indexes of one edge list.
class TEdgeSelection : public tGeoUnion {
 public:
  TEdgeSelection(Edge_List& edges, std::string name);
  Edge_List* Master() const { return master_; }
  void Assign(const TEdgeSelection& other);
  void SelectAll();
  /// A new selection "AppliedMapping" over `edges` holding, for each member in
  /// order, its counterpart under the mapping (forward: the To of the first
  /// pair from it; else the From of the first pair to it) when that is not -1.
  std::unique_ptr<TEdgeSelection> ApplyMapping(Edge_List& edges, const tMappingList& mapping, bool forward) const;
  void LoseLink() override;

 private:
  Edge_List* master_;
};

}  // namespace morvis
