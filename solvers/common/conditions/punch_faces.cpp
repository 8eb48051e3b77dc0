/*
 * Collects the nodes of each punch into a face and finds, for each node, the single unknown that
 * carries its movement along the face's normal. The triangles are walked once; each new node is
 * classified by the state that earlier conditions left on its two displacement unknowns, and a
 * free pair on a slanted face is rotated in the matrix, the mass and the right-hand side on the
 * spot. Chosen unknowns are marked as members in the shared work state, and punches that lost
 * nodes are reported after the walk.
 */
#include "solvers/common/conditions/punch_faces.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "solvers/common/mesh/element_geometry.h"

namespace morvis::solvers {
namespace {

// Serves one pass: it keeps references to the work and the turned nodes, which must outlive it,
// and gives its faces away at the end.
template <class Matrix>
class PunchPass {
  using T = typename Matrix::value_type;

 public:
  PunchPass(ConditionWork<Matrix>& work, const std::vector<TurnedNode<T>>& turned) : w_(work), turned_(turned) {}

  // Every punch's face (punch_faces.h).
  void PreparePunches() {
    std::map<int, size_t> face_of_edge;
    for (const TurnedNode<T>& node : turned_) turned_at_.emplace(node.axes.position_v, node.axes);
    std::vector<char> decided(static_cast<size_t>(w_.mesh.NFULL()) + 1, 0);
    for (int t = 1; t <= w_.mesh.NT; ++t)
      for (int j = 1; j <= 3; ++j) {
        const int e = w_.mesh.ITRI(t, j);
        const int g = w_.mesh.IEDGE(e, 4);
        if (!MakesPunchGroup(w_.tables, w_.mesh, g, w_.mesh.MATEL(t))) continue;
        // The size is read before the face is added, so it is the new face's index; for an edge
        // already met, the stored index is kept.
        const auto [it, fresh] = face_of_edge.emplace(g, faces_.size());
        if (fresh) {
          double nx, ny, length;
          // Later mesh edges of the same model edge reuse this normal, so all nodes of the face
          // are tied along one direction.
          EdgeOutwardNormal(w_.mesh, LocalElementNodes(w_.mesh, t), e, nx, ny, length);
          faces_.push_back(PunchFace{g, nx, ny, {}, {}, 0});
        }
        PunchFace& face = faces_[it->second];
        for (int m : {w_.mesh.IEDGE(e, 1), w_.mesh.IEDGE(e, 2), w_.mesh.IEDGE(e, 3)}) {
          if (decided[static_cast<size_t>(m)]) continue;
          // Marked before the outcome is known: a node shared by two mesh edges counts once, and a
          // node refused here is not tried again by a later punch.
          decided[static_cast<size_t>(m)] = 1;
          ++face.nodes;
          int p = 0, sign = 0;
          if (!NormalUnknown(m, face.nx, face.ny, p, sign)) continue;
          w_.state(p) = UnknownState::kMember;
          face.positions.push_back(p);
          face.signs.push_back(sign);
        }
      }
    for (const PunchFace& face : faces_) {
      // A face that met 5 nodes and kept 3 positions reports 2 held.
      const int held = face.nodes - static_cast<int>(face.positions.size());
      if (held > 0) w_.result.held_punches.push_back({face.edge, held, face.nodes});
    }
  }

  // The unknown p of node m that carries its displacement along n, and the
  // sign it carries it with (x_p = sign n.u); false when a condition holds
  // the node along n, or along a direction across which n is not free.
  bool NormalUnknown(int m, double nx, double ny, int& p, int& sign) {
    const int pu = w_.dofs.PositionOf(m, kDofU), pv = w_.dofs.PositionOf(m, kDofV);
    if (pu == 0 || pv == 0) return false;
    const UnknownState su = w_.state(pu), sv = w_.state(pv);
    if (su == UnknownState::kUnknown && sv == UnknownState::kUnknown) {
      // This sign stands for the turned case: with c = nx and s = ny the new first unknown is nx u
      // + ny v, which is n.u itself. The axis cases overwrite it; for n = (0, -1), v = -(n.u), so
      // the sign is -1.
      sign = 1;
      if (PunchNormalKind(nx, ny) == kDofV) {
        p = pv;
        sign = ny > 0 ? 1 : -1;
      } else if (ny == 0) {
        p = pu;
        sign = nx > 0 ? 1 : -1;
      } else {
        TurnFree(pu, pv, nx, ny);
        p = pu;
      }
      return true;
    }
    // One component held: the free one may lie along n.
    double dx = 0, dy = 0;
    if (su == UnknownState::kUnknown && sv == UnknownState::kPrescribed) {
      p = pu;
      dx = 1;
    } else if (su == UnknownState::kPrescribed && sv == UnknownState::kUnknown) {
      p = pv;
      dy = 1;
    } else if (sv == UnknownState::kTurned) {
      // In the condition's frame the free unknown is v' = -s u + c v, so its direction in x and y
      // is (-s, c).
      const LocalAxes& a = turned_at_.at(pv);
      p = pv;
      dx = -a.s;
      dy = a.c;
    } else {
      return false;
    }
    const double along = dx * nx + dy * ny;
    // Both directions have unit length, so this is the cosine between them. With x free, n = (-1,
    // 0) gives -1 and is accepted with sign -1, while n = (0.6, 0.8) gives 0.6 and is refused.
    if (std::fabs(along) < 1 - kDirectionTolerance) return false;
    sign = along > 0 ? 1 : -1;
    return true;
  }

  // The pair (u, v) of a node becomes (u', v') = R (u, v), R = [[c, s], [-s,
  // c]], both unknown: rows and columns turn as R A R^T (the mass too, in a
  // natural-frequency run), the right-hand side as R f.
  void TurnFree(int pu, int pv, double c, double s) {
    TurnPair(w_.S, pu, pv, c, s);
    if (w_.M) TurnPair(*w_.M, pu, pv, c, s);
    // Both old values are read first, since the second line below still needs the unturned ru.
    const T ru = w_.RHS(pu), rv = w_.RHS(pv);
    w_.RHS(pu) = c * ru + s * rv;
    w_.RHS(pv) = -s * ru + c * rv;
    w_.result.punch_frames.push_back({pu, pv, c, s});
  }

  void TurnPair(Matrix& A, int pu, int pv, double c, double s) {
    // Both rows are copied before either is written back; otherwise the second would be computed
    // from a matrix already half turned.
    const PairBlock b = w_.TakePair(A, pu, pv, c, s);
    w_.turned_row.Clear();
    w_.row.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      // The 2 x 2 block turns from both sides and comes ready from TakePair; the other columns
      // need only the row combination.
      if (q == pu || q == pv) continue;
      const T a_u = c * w_.row_u(q) + s * w_.row_v(q);
      const T a_v = -s * w_.row_u(q) + c * w_.row_v(q);
      if (a_u != T()) w_.turned_row.Set(q, a_u);
      if (a_v != T()) w_.row.Set(q, a_v);
    }
    // The coupling uv goes into both rows to keep the matrix symmetric. For auu = 2, avv = 1, auv
    // = 0 and (c, s) = (0.6, 0.8) the block is uu = 1.36, uv = -0.48, vv = 1.64, with the trace
    // still 3.
    w_.turned_row.Set(pu, b.uu);
    w_.turned_row.Set(pv, b.uv);
    w_.row.Set(pu, b.uv);
    w_.row.Set(pv, b.vv);
    ADDROW(pu, A, w_.turned_row, b.lo, b.hi);
    ADDROW(pv, A, w_.row, b.lo, b.hi);
  }

  // Moves the list out, so it can be taken only once.
  std::vector<PunchFace> faces() { return std::move(faces_); }

 private:
  using PairBlock = typename ConditionWork<Matrix>::PairBlock;

  ConditionWork<Matrix>& w_;
  const std::vector<TurnedNode<T>>& turned_;
  std::vector<PunchFace> faces_;
  std::map<int, LocalAxes> turned_at_;  ///< a condition-turned pair, by its free position
};

}  // namespace

template <class Matrix>
std::vector<PunchFace> PreparePunches(ConditionWork<Matrix>& work,
                                      const std::vector<TurnedNode<typename Matrix::value_type>>& turned) {
  PunchPass<Matrix> pass(work, turned);
  pass.PreparePunches();
  return pass.faces();
}

template std::vector<PunchFace> PreparePunches(ConditionWork<EnvelopeMatrix<double>>&,
                                               const std::vector<TurnedNode<double>>&);
template std::vector<PunchFace> PreparePunches(ConditionWork<SparseSymmetricMatrix<double>>&,
                                               const std::vector<TurnedNode<double>>&);
template std::vector<PunchFace> PreparePunches(ConditionWork<EnvelopeMatrix<std::complex<double>>>&,
                                               const std::vector<TurnedNode<std::complex<double>>>&);
template std::vector<PunchFace> PreparePunches(ConditionWork<SparseSymmetricMatrix<std::complex<double>>>&,
                                               const std::vector<TurnedNode<std::complex<double>>>&);

}  // namespace morvis::solvers
