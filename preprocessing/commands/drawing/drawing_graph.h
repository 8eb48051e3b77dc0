#pragma once
// DrawingGraph: the working view one drawing operation takes of the
// document's vertices and edges while it cuts edges so that they meet only
// at vertices.
//
// For the length of the operation it keeps a grid of the edges and a hash of
// the vertices (so that what a segment meets, and which vertex lies at a
// crossing, are local look-ups) and the edges at each vertex (so that a
// duplicate check is local too). Every change goes through it, so these stay
// right as edges are cut; nothing is rescanned per cut. An operation on one
// new edge takes only the region of that edge into its view.
//
// Edges are cut in place: an edge keeps its index and its first vertex, and
// the rest becomes a new edge appended to the list. The end values of the
// conditions are interpolated at the cut, and the new piece gets its own
// copies of the edge's time functions. A piece that would duplicate an
// existing edge is not made; an edge whose both pieces exist already is
// removed by Finish, which must end every operation.
//
// Insertion: edges have a role. An edge being inserted is compared with the
// placed edges (those taken as already cut right) and cut where it crosses
// or overlaps them, and they where it crosses or overlaps them. It meets
// them in order from its second end back to its first, so every cut leaves
// behind a short piece with nothing more to meet but its neighbours. Pieces
// take the role of the edge they come from.
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/records/edge_data.h"
#include "preprocessing/commands/drawing/edge_grid.h"
#include "preprocessing/commands/drawing/plan_box.h"
#include "preprocessing/commands/drawing/vertex_grid.h"

namespace morvis {

class Object_2D;

class DrawingGraph {
 public:
  enum Role : std::uint8_t { kIgnored = 0, kPlaced = 1, kInserting = 2 };

  /// `mode`: 0 PLANE (every pair of edges interacts), 1 LAYERS (only edges
  /// whose first vertices lie at the same height), 2 3D (no pair). With a
  /// `region`, only the edges and vertices in it take part.
  DrawingGraph(Object_2D& document, std::uint8_t mode, const PlanBox& region = {});
  DrawingGraph(const DrawingGraph&) = delete;
  DrawingGraph& operator=(const DrawingGraph&) = delete;

  int EdgeCount() const;
  /// The edge exists and was not removed by this operation.
  bool Live(int e) const;
  Point3 Place(int v) const;
  /// The two edges may be cut against each other in this mode.
  bool Interacts(int e1, int e2) const;

  void SetRole(int e, Role role);
  Role RoleOf(int e) const;

  /// The vertex within the tolerance of (x, y, z), else a new one there.
  int VertexAt(long double x, long double y, long double z);
  /// The live edge joining a and b (either order), or -1.
  int FindEdge(int a, int b) const;
  /// Appends the edge (a, b) with `block`, which it takes with its own copies
  /// of the time functions; -1 when a = b or the edge exists.
  int AddEdge(int a, int b, const EdgeConditions& block);
  /// Moves vertex v to (x, y); z stays.
  void MoveVertex(int v, long double x, long double y);

  /// Cuts edge e at vertex x (see the top); nothing when x is an end of e or
  /// lies on one. Returns the new piece (x, old second end), or -1 when no
  /// piece was made.
  int CutEdge(int e, int x);
  /// Compares edge e and every piece cut from it with the placed edges and
  /// cuts where they meet; then they count as placed when `place_afterwards`.
  void Insert(int e, bool place_afterwards = false);
  /// From now on a placed edge that an inserting one crosses is not cut at
  /// once: the crossing is noted and CutDeferredEdges cuts it at all of them,
  /// farthest first, so that each cut leaves a short piece (a placed edge
  /// crossed by many lines would otherwise leave a long remainder per cut).
  void DeferCutsOfPlacedEdges() { defer_cuts_ = true; }
  void CutDeferredEdges();
  /// The edges whose segment may come within `distance` of (x, y).
  std::vector<int> EdgesNear(long double x, long double y, long double distance) const;

  /// Removes the edges that turned into duplicates; afterwards FinalIndex
  /// tells where an edge of the operation ended up.
  void Finish();
  /// The index of edge e after Finish; -1 when it was removed.
  int FinalIndex(int e) const;

 private:
  // One inserting edge against the placed edges near it.
  void PlaceEdge(int e);
  // Edges e (inserting) and c (placed) that may cross or overlap.
  void Meet(int e, int c);
  void ResolveOverlap(int e, int c);
  // Cuts e at each vertex that lies strictly inside it, farthest first.
  void CutAtAll(int e, std::vector<int> vertices);
  long double ParameterOn(int e, const Point3& p) const;
  bool ZeroLength(int e) const;

  void SetEnds(int e, int a, int b);
  void Attach(int v, int e);
  void Detach(int v, int e);
  void Enter(int e);
  void BuildGrid();
  VertexGrid& Vertices();
  void Grow();

  Object_2D& document_;
  std::uint8_t mode_;
  long double tolerance_;
  long double pad_;  // widening of segments in the grid, above the rounding of the coordinates
  PlanBox region_;   // empty: the whole drawing
  std::optional<EdgeGrid> grid_;
  int grid_size_ = 0;                        // edges in view when the grid was built
  std::optional<VertexGrid> vertex_grid_;    // made at the first look-up
  std::vector<char> in_view_;                // edge takes part (region)
  std::vector<std::vector<int>> at_vertex_;  // live edges in view at each vertex
  std::vector<Role> role_;
  std::vector<char> dead_;
  std::deque<int> queue_;     // inserting pieces still to compare
  bool defer_cuts_ = false;
  std::vector<std::pair<int, int>> deferred_;  // (placed edge, vertex) crossings noted
  std::vector<int> removed_;  // ascending, filled by Finish
  int in_view_count_ = 0;
  bool finished_ = false;
};

}  // namespace morvis
