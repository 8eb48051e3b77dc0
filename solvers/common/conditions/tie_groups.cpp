/*
 * Ties the unknowns of each group to one representative by rewriting the matrix and right-hand
 * side in place. Run walks the mesh edges, where Join adds each member's row to its group's sum;
 * it then turns the sums to their representatives' signs, folds tied columns, clears the member
 * rows and writes the sums back. Folding reads group_of and sign_of across groups, so every group
 * must be complete before the first is folded.
 */
#include "solvers/common/conditions/tie_groups.h"

#include <algorithm>
#include <complex>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace morvis::solvers {
namespace {

template <class Matrix>
class TiePass {
  using T = typename Matrix::value_type;

 public:
  TiePass(ConditionWork<Matrix>& work, const std::vector<PunchFace>& faces) : w_(work), faces_(faces) {}

  struct Group {
    TieGroup info;
    int kind;  // the DOF kind tied: kDofPhi (electrode), kDofU (punch) or kDofPsi
    // Starts as the group's GRUSF value and gathers the members' right-hand sides.
    T value;
    // Span of the summed row; NEQNS and 1 form an empty range that the first member replaces.
    int lo, hi;
    RowVector<T> summed;
  };

  void Run() {
    std::vector<Group> groups;
    // Electrodes are keyed by group number, so several model edges can share one; the other two
    // kinds are keyed by the model edge.
    std::map<int, size_t> electrode_of_key, punch_of_edge, psi_of_edge;
    std::map<int, const PunchFace*> face_of_edge;
    for (const PunchFace& face : faces_) face_of_edge.emplace(face.edge, &face);
    Array1<int> group_of(w_.dofs.NEQNS, 0);  // 1-based group index of each member
    Array1<int> sign_of(w_.dofs.NEQNS, 0);   // each member's sign along its group's direction
    // Finds or opens the group of a key; the value counts only on opening. It returns an index
    // because a later push_back may move the groups.
    const auto open = [&](std::map<int, size_t>& index, int key, int kind, const T& value, bool& fresh) -> size_t {
      auto it = index.find(key);
      fresh = it == index.end();
      if (fresh) {
        it = index.emplace(key, groups.size()).first;
        Group group{TieGroup{}, kind, value, w_.dofs.NEQNS, 1, RowVector<T>(w_.dofs.NEQNS)};
        group.info.key = key;
        groups.push_back(std::move(group));
      }
      return it->second;
    };
    for (int t = 1; t <= w_.mesh.NT; ++t)
      for (int j = 1; j <= 3; ++j) {
        const int e = w_.mesh.ITRI(t, j);
        const int g = w_.mesh.IEDGE(e, 4);
        if (g == 0) continue;
        bool fresh = false;
        if (w_.tables.GR(g, kGrPhiKind) == 2)
          JoinEdge(groups,
                   open(electrode_of_key, w_.tables.GR(g, kGrGroup), kDofPhi, w_.tables.GRUSF(g, kGrusfPhi1), fresh), e,
                   group_of, sign_of);
        if (MakesPunchGroup(w_.tables, w_.mesh, g, w_.mesh.MATEL(t))) {
          const size_t k = open(punch_of_edge, g, kDofU, w_.tables.GRUSF(g, kGrusfSigmaN1), fresh);
          const PunchFace& face = *face_of_edge.at(g);
          groups[k].info.nx = face.nx;
          groups[k].info.ny = face.ny;
          // The face lists all members at once, so later mesh edges of the same model edge must
          // not join them again.
          if (fresh)
            for (size_t i = 0; i < face.positions.size(); ++i)
              Join(groups, k, face.positions[i], face.signs[i], group_of, sign_of);
        }
        if (MakesPsiTieGroup(w_.tables, w_.mesh, g, w_.mesh.MATEL(t)))
          JoinEdge(groups, open(psi_of_edge, g, kDofPsi, w_.tables.GRUSF(g, kGrusfDn1), fresh), e, group_of, sign_of);
      }
    // The sums along each group's direction become the representative's
    // equation in its own unknown; the signs, relative to it.
    for (Group& group : groups) {
      if (group.info.members.empty()) continue;
      const int sR = sign_of(group.info.representative);
      // With signs +1 and -1 and the second member representative, the signs become -1 and +1.
      // sign_of keeps the old ones, hence the product in relative_sign.
      if (sR < 0) {
        for (int q = group.summed.lo(); q <= group.summed.hi(); ++q) group.summed.Set(q, -group.summed(q));
        group.value = -group.value;
      }
      for (int& sj : group.info.signs) sj *= sR;
    }
    const auto relative_sign = [&](int q) {
      return sign_of(q) * sign_of(OneBased(groups, group_of(q)).info.representative);
    };
    for (Group& group : groups) {
      if (group.info.members.empty()) continue;
      const int R = group.info.representative;
      for (int q = group.summed.lo(); q <= group.summed.hi(); ++q) {
        const int h = group_of(q);
        if (h == 0 || q == R) continue;
        const T value = group.summed(q);
        const int target = OneBased(groups, h).info.representative;
        // Folding a representative onto itself would add its value and then zero it.
        if (q == target) continue;
        const double s = relative_sign(q);
        if (&OneBased(groups, h) == &group) {
          // With s = -1, value 3 and DIAG 5, R gains -3 + 5 = 2 and column q becomes 5; since x_q
          // = -x_R, the row gives 2 - 5 = -3 times x_R, the same as 3 x_q. The entry in column q
          // mirrors the one in the member's own equation, which keeps the matrix symmetric.
          group.summed.Add(R, s * value + w_.S.DIAG(q));  // own member: tie through -s DIAG(q)
          group.summed.Set(q, -s * w_.S.DIAG(q));
        } else {
          group.summed.Add(target, s * value);  // another group's member: its representative
          group.summed.Set(q, T());
          group.lo = std::min(group.lo, target);
          group.hi = std::max(group.hi, target);
        }
      }
    }
    // Clearing waits until all groups are folded, and precedes ADDROW because a representative is
    // also a member, whose old row must not remain under the sum.
    for (const Group& group : groups)
      for (int p : group.info.members) DEFZERP0(p, w_.S);
    for (Group& group : groups) {
      if (group.info.members.empty()) continue;
      const int R = group.info.representative;
      // Assigned, not added: the value already includes the right-hand sides that Join took and
      // zeroed.
      w_.RHS(R) = group.value;
      ADDROW(R, w_.S, group.summed, group.lo, group.hi);
      (group.kind == kDofPhi ? w_.result.electrodes : group.kind == kDofU ? w_.result.punches : w_.result.psi_ties)
          .push_back(group.info);
    }
  }

  // The nodes of mesh edge e join group k (its DOF kind, sign +1), each the
  // first group of its kind that meets it, unless a condition holds it
  // already.
  void JoinEdge(std::vector<Group>& groups, size_t k, int e, Array1<int>& group_of, Array1<int>& sign_of) {
    for (int m : {w_.mesh.IEDGE(e, 1), w_.mesh.IEDGE(e, 2), w_.mesh.IEDGE(e, 3)}) {
      const int p = w_.dofs.PositionOf(m, groups[k].kind);
      // Position 0 means the node lacks this unknown. Marking members keeps a node shared by two
      // edges from being summed twice.
      if (p == 0 || w_.state(p) != UnknownState::kUnknown) continue;
      w_.state(p) = UnknownState::kMember;
      Join(groups, k, p, 1, group_of, sign_of);
    }
  }

  // Unknown p joins group k with `sign`: its equation, times the sign, adds
  // to the group's sum, and so does its right-hand side.
  void Join(std::vector<Group>& groups, size_t k, int p, int sign, Array1<int>& group_of, Array1<int>& sign_of) {
    Group& group = groups[k];
    group_of(p) = static_cast<int>(k) + 1;
    sign_of(p) = sign;
    group.info.members.push_back(p);
    group.info.signs.push_back(sign);
    // The last in solver order: where the ordering puts it (electrode_order.h).
    group.info.representative = std::max(group.info.representative, p);
    int ib = 0, last = 0;
    DEFZERP(p, w_.S, w_.row, ib, last);
    group.lo = std::min(group.lo, p - ib);
    group.hi = std::max(group.hi, p + last);
    group.value += static_cast<double>(sign) * w_.RHS(p);
    w_.RHS(p) = T();
    for (int q = p - ib; q <= p + last; ++q) group.summed.Add(q, static_cast<double>(sign) * w_.row(q));
  }

 private:
  ConditionWork<Matrix>& w_;
  const std::vector<PunchFace>& faces_;
};

}  // namespace

template <class Matrix>
void TieUnknowns(ConditionWork<Matrix>& work, const std::vector<PunchFace>& faces) {
  TiePass<Matrix>(work, faces).Run();
}

// The template body is visible only here, so each matrix type needs its own instantiation to link.
template void TieUnknowns(ConditionWork<EnvelopeMatrix<double>>&, const std::vector<PunchFace>&);
template void TieUnknowns(ConditionWork<SparseSymmetricMatrix<double>>&, const std::vector<PunchFace>&);
template void TieUnknowns(ConditionWork<EnvelopeMatrix<std::complex<double>>>&, const std::vector<PunchFace>&);
template void TieUnknowns(ConditionWork<SparseSymmetricMatrix<std::complex<double>>>&, const std::vector<PunchFace>&);

}  // namespace morvis::solvers
