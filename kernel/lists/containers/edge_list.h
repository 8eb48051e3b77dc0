#pragma once
// Edge_List: the lines of the drawing (straight or cubic Bezier between two
// key points) and, as a second instance, the edges of the mesh. Item 0 is the
// placeholder edge (0, 0) the document adds; real edges are 1..Count-1.
// The list follows its vertex list (edges are renumbered, or removed with a
// vertex they end at) and is the master ("EDGE") of edge selections.
//
// Finding an edge by its ends is a hash look-up, so that reading a mesh of
// 10^5 edges stays linear. The look-up follows every change the list makes
// itself and SetEnds; GetItem without const hands out a writable record, whose
// ends the look-up can no longer vouch for, so it falls back to the plain scan
// until it has been rebuilt. Read through a const list where you only read.
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/containers/edge_ends_index.h"
#include "kernel/lists/notices/link_container.h"
#include "kernel/lists/notices/list_notices.h"

namespace morvis {

class Vertex_List;

class Edge_List : public ILinkEndPoint, public ListNotices<Edge_List> {
 public:
  /// A list over `vertices` (may be nullptr for a scratch list without one).
  explicit Edge_List(Vertex_List* vertices);
  virtual ~Edge_List();
  Edge_List(const Edge_List&) = delete;
  Edge_List& operator=(const Edge_List&) = delete;

  // Display colours read by the view ports (colour values $BBGGRR).
  std::int32_t EdgeColor = 0;            // unselected edge (black)
  std::int32_t SelectedEdgeColor = 255;  // selected edge (red)
  std::int32_t PhiLineColor = 0x333333;  // line drawn over an edge with PhiKind != 0

  int Count() const { return static_cast<int>(items_.size()); }
  /// The record of edge i (nullptr for an empty item); a bad i raises the
  /// internal error "Edge index=<i>".
  EdgeData* GetItem(int i);
  const EdgeData* GetItem(int i) const;
  /// The condition block of edge i for writing (nullptr for an empty item).
  /// Unlike GetItem it keeps the look-up of FindEdge, as the ends stay: a
  /// drawing that adds edge after edge with their blocks stays linear.
  EdgeConditions* ConditionsOf(int i);
  /// Moves the ends of edge i (keeps the look-up of FindEdge right).
  void SetEnds(int i, std::int32_t a, std::int32_t b);
  /// One more use of edge i (its UseCount stops at 255); keeps the look-up of
  /// FindEdge, as the ends stay: a mesh built element by element, each edge
  /// found or added and then counted, stays linear.
  void CountUse(int i);

  /// Appends the record (all zero when none) and sends (-1, index).
  int Add(std::unique_ptr<EdgeData> record = nullptr);
  /// Appends the edge (a, b) with the block, then the changed notice. An edge
  /// joining a and b in either order already present raises the internal error
  /// "Такое ребро уже существует V1:<a> V2:<b>".
  int AddEdgeWithAttributes(std::int32_t a, std::int32_t b, const EdgeConditions& block);
  /// The same with the default block.
  int AddEdge(std::int32_t a, std::int32_t b);
  /// First edge from 1 upward joining a and b in either order; when none, adds
  /// it when `add`, else -1.
  int FindEdge(std::int32_t a, std::int32_t b, bool add);
  /// The same test from 0 upward (the placeholder included).
  bool EdgeExists(std::int32_t a, std::int32_t b) const;
  /// Copies the condition block of `source` into edge i, then the changed notice.
  void SetAttributes(int i, const EdgeData& source);

  /// Uses-aware removal: a bad i is ignored; a positive UseCount is
  /// decremented and the edge stays while it is not 0; at 0 the edge goes and
  /// the delete notice is sent.
  void Delete(int i);
  virtual void Clear();
  /// Clear, then a copy of every record of other (each with its notice).
  void Assign(const Edge_List& other);

  void SetBaseCount(std::int32_t n) { base_count_ = n; }
  std::int32_t BaseCount() const { return base_count_; }
  void SetCapacity(int n);

  /// The vertex list's notices: indexes follow their vertex; an edge whose end
  /// was removed is removed too, whatever its use count (it would otherwise
  /// name the vertex that moved into the slot). All removals of one notice go
  /// out as one mapping.
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// "Внимание! Объект Vertexes был удален раньше чем Edges" ("Баг").
  void LoseLink() override;

  Vertex_List* Vertices() const { return vertices_; }

 private:
  int FindFrom1(std::int32_t a, std::int32_t b) const;
  int ScanFrom1(std::int32_t a, std::int32_t b) const;
  void RebuildLookup() const;
  void InvalidateLookup() const;
  // Keeps the look-up right when edge i moves from one pair to another.
  void MoveInLookup(int i, std::uint64_t old_key, std::uint64_t new_key);
  // Enters edge i under key, keeping the smaller index when the pair is taken.
  void RecordInLookup(std::uint64_t key, int i) const;

  std::vector<std::unique_ptr<EdgeData>> items_;
  std::int32_t base_count_ = 0;
  Vertex_List* vertices_;
  tLinkSink sink_{*this, "Edge_List"};

  // Look-up of FindEdge: unordered end pair -> smallest edge index from 1.
  mutable EdgeEndsIndex lookup_;
  mutable bool lookup_valid_ = true;
  mutable bool lookup_has_twins_ = false;  // some pair is joined by two edges
  mutable int scans_since_invalid_ = 0;
};

}  // namespace morvis
