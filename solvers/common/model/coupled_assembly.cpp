/*
 * Adds every triangle's contribution into the real matrices K, M and C, which share one sparsity
 * pattern. AssembleCoupledSystem sets the three to zero and clears the potential list, then runs a
 * CoupledAssembly object, which sends each triangle down a solid or a fluid path according to its
 * region. Both paths turn local nodes into solver positions and add each off-diagonal pair once,
 * from the entry below the diagonal. Potential entries of solids with a nonzero TAU are also
 * collected per TAU and handed over, merged, after the last element. Everything is added to what
 * is already there, so the zero start matters.
 */
#include "solvers/common/model/coupled_assembly.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <tuple>
#include <utility>

#include "solvers/common/exchange/boundary_tables.h"
#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/model/acoustic_elements.h"
#include "solvers/common/model/assembly.h"

namespace morvis::solvers {
namespace {

// Rounds to float and widens again, so 0.1 becomes 0.10000000149; later products are still formed
// in double, but from the rounded value.
double Single(double x) { return static_cast<double>(static_cast<float>(x)); }

// One assembly run. It keeps references to its arguments and reuses its scratch matrices from
// element to element, so it must not outlive the arguments or be shared between threads.
class CoupledAssembly {
 public:
  CoupledAssembly(const SolverMesh& mesh, const DofLayout& dofs, const std::vector<RegionConstants>& constants,
                  const std::vector<RegionDamping>& damping, const Table2<int>& GR, const CoupledBuild& build,
                  CoupledMatrices& out)
      : mesh_(mesh), dofs_(dofs), constants_(constants), damping_(damping), GR_(GR), build_(build), out_(out),
        sides_(static_cast<size_t>(mesh.NE) + 1, {0, 0}) {
    INTEGR(rule_);
    // The (at most two) triangles of every edge.
    for (int t = 1; t <= mesh.NT; ++t)
      for (int j = 1; j <= 3; ++j) {
        // Triangles count from 1, so 0 marks a free slot. An edge shared by triangles 4 and 9 ends
        // as {4, 9}, an outer edge of triangle 4 as {4, 0}.
        std::array<int, 2>& s = sides_[static_cast<size_t>(mesh.ITRI(t, j))];
        (s[0] == 0 ? s[0] : s[1]) = t;
      }
  }

  void Run() {
    for (const int t : AssemblyOrder(mesh_, dofs_)) {
      if (Acoustic(mesh_.MATEL(t)))
        FluidElement(t);
      else
        SolidElement(t);
    }
    // The blocks are moved out, so Run works once per object. The map hands them over in ascending
    // TAU.
    for (auto& [tau, block] : blocks_) out_.potential.push_back(Merged(std::move(block)));
  }

 private:
  bool Acoustic(int r) const { return mesh_.REGDOF(r, kDofPsi) != 0; }
  // Goes from solver position back to DOF number, then to the kind of that DOF.
  int Kind(int position) const { return dofs_.DOFKND(dofs_.DOFPRM(position)); }
  const RegionConstants& Constants(int r) const { return OneBased(constants_, r); }
  const RegionDamping& Damping(int r) const { return OneBased(damping_, r); }

  void SolidElement(int t) {
    const int r = mesh_.MATEL(t);
    const ElementNodes local = LocalElementNodes(mesh_, t);
    // Six nodes with at most three DOFs each, counted from 1, need 19 places.
    int position[19];
    const int count = ElementPositions(mesh_, dofs_, local, r, position);
    const int p = RegionDofCount(mesh_, r);
    assert(count == 6 * p);
    build_.element(local.x, local.y, rule_, Constants(r), p, ME_, KE_);
    const double a1 = Damping(r).RDAMP1, a2 = Damping(r).RDAMP2, tau = Damping(r).TAU;
    // Regions with equal TAU share one block; with TAU = 0 no map entry is created. The pointer
    // stays valid because map nodes do not move.
    PotentialBlock* block = tau != 0 ? &blocks_[tau] : nullptr;
    if (block) block->TAU = tau;
    for (int i = 1; i <= count; ++i) {
      const int I = position[i];
      const bool potential_row = Kind(I) == kDofPhi;
      out_.K.DIAG(I) += KE_(i, i);
      out_.M.DIAG(I) += ME_(i, i);
      if (!potential_row) out_.C.DIAG(I) += a2 * KE_(i, i) + a1 * ME_(i, i);
      for (int j = 1; j <= count; ++j) {
        const int J = position[j];
        // The loops meet each pair as (i, j) and (j, i); only the one with the larger row position
        // passes. For positions 7 and 3 that is I = 7, J = 3. The diagonal was added above.
        if (J >= I) continue;
        out_.K.AddPair(I, J, KE_(i, j));
        out_.M.AddPair(I, J, ME_(i, j));
        if (!potential_row && Kind(J) != kDofPhi) out_.C.AddPair(I, J, a2 * KE_(i, j) + a1 * ME_(i, j));
      }
      if (block && potential_row)
        for (int j = 1; j <= count; ++j) {
          const int J = position[j];
          // Unlike the loop above, this one keeps the diagonal (J == I). The values are the ones
          // already added to K, sign included, so a block is a part of K and not an addition to
          // it.
          if (J > I || Kind(J) != kDofPhi) continue;
          block->row.push_back(I);
          block->col.push_back(J);
          block->value.push_back(KE_(i, j));
        }
    }
  }

  void FluidElement(int t) {
    const int r = mesh_.MATEL(t);
    const RegionConstants& medium = Constants(r);
    const ElementNodes local = LocalElementNodes(mesh_, t);
    int position[19];
    [[maybe_unused]] const int count = ElementPositions(mesh_, dofs_, local, r, position);
    assert(count == 6);
    KPPOW(local.x, local.y, rule_, medium, build_.geometry, AK_);
    MPPOW(local.x, local.y, rule_, medium, build_.geometry, AM_);
    const double rho = Single(medium.acoustic_values[0]), c = Single(medium.acoustic_values[1]);
    const double eta = Single(medium.acoustic_values[2]);
    const double RHOC = rho * c;
    for (int j = 1; j <= 3; ++j) {
      const int E = mesh_.ITRI(t, j);
      const int g = mesh_.IEDGE(E, 4);
      if (g == 0) continue;
      // Only sides on a model edge get this far, so a fluid-solid boundary is coupled only where
      // the mesh gives it a model edge number.
      if (GR_(g, kGrAcousticKind) == 0 && GR_(g, kGrHardWall) == 0) {
        Interface(t, E, local, medium);
      } else if (GR_(g, kGrAcousticKind) == 2) {
        const int a = mesh_.IEDGE(E, 1), b = mesh_.IEDGE(E, 2);
        MPPGWI(mesh_.COORD(a, 1), mesh_.COORD(a, 2), mesh_.COORD(b, 1), mesh_.COORD(b, 2), local.x, local.y,
               build_.geometry, G_);
        // The density cancels apart from rounding: rho = 2, c = 10, eta = 5 give 20 / 100 / 20 =
        // 0.01, the same as 2 eta / c^3 = 10 / 1000.
        const double F = Single(2 * rho * eta / (c * c) / RHOC);
        const double damping = Damping(r).RDAMP1 / RHOC;
        // Added with a plus sign because AM_ enters M with factor -1 below. This is why AM_ may go
        // into M only after all three sides are done.
        for (int i = 1; i <= 6; ++i)
          for (int k = 1; k <= 6; ++k) AM_(i, k) += F * G_(i, k);
        AddLower(out_.C, position, 6, G_, -damping);
      }
    }
    AddLower(out_.K, position, 6, AK_, -1.0);
    AddLower(out_.M, position, 6, AM_, -1.0);
    AddLower(out_.C, position, 6, AK_, -Damping(r).RDAMP2);
  }

  // The side E of fluid element t: coupling with a solid element on its other
  // side; nothing when the other side is fluid or nothing (a rigid wall).
  void Interface(int t, int E, const ElementNodes& fluid, const RegionConstants& medium) {
    // Only fluid elements look at their sides, so each fluid-solid edge is coupled once.
    const std::array<int, 2>& s = sides_[static_cast<size_t>(E)];
    const int other = s[0] == t ? s[1] : s[0];
    if (other == 0 || Acoustic(mesh_.MATEL(other))) return;
    const ElementNodes solid = LocalElementNodes(mesh_, other);
    const int side[3] = {mesh_.IEDGE(E, 1), mesh_.IEDGE(E, 2), mesh_.IEDGE(E, 3)};
    RUPSIGR(side, fluid.node, fluid.x, fluid.y, solid.node, solid.x, solid.y, medium, build_.geometry, C1_, C2_);
    int rows[10];
    for (int a = 0; a < 3; ++a) {
      // The order u, v, psi per edge node has to match the rows and columns of C1_ and C2_; the
      // second node takes rows 4 to 6.
      rows[3 * a + 1] = dofs_.PositionOf(side[a], kDofU);
      rows[3 * a + 2] = dofs_.PositionOf(side[a], kDofV);
      rows[3 * a + 3] = dofs_.PositionOf(side[a], kDofPsi);
    }
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) {
        const int I = rows[i], J = rows[j];
        // Position 0 means there is no such unknown to couple. Of each pair the entry whose row
        // has the larger position is used, whichever of the two is psi.
        if (I == 0 || J == 0 || J >= I) continue;
        out_.C.AddPair(I, J, C1_(i, j));
        out_.M.AddPair(I, J, C2_(i, j));
      }
  }

  // target += factor * E over the element rows `position` (diagonal and
  // lower triangle).
  static void AddLower(SparseSymmetricMatrix<double>& target, const int position[19], int count, const SmallMatrix& E,
                       double factor) {
    for (int i = 1; i <= count; ++i) {
      const int I = position[i];
      target.DIAG(I) += factor * E(i, i);
      for (int j = 1; j <= count; ++j)
        if (position[j] < I) target.AddPair(I, position[j], factor * E(i, j));
    }
  }

  // One entry per place, the contributions of all elements summed.
  static PotentialBlock Merged(PotentialBlock block) {
    // Neighbouring triangles share nodes, so a place can occur several times: (5, 3) with 1.5 and
    // again with 2.0 becomes one entry of 3.5. The map also sorts the entries by row, then column.
    std::map<std::pair<int, int>, double> sum;
    for (size_t k = 0; k < block.value.size(); ++k) sum[{block.row[k], block.col[k]}] += block.value[k];
    PotentialBlock merged;
    merged.TAU = block.TAU;
    for (const auto& [place, value] : sum) {
      merged.row.push_back(place.first);
      merged.col.push_back(place.second);
      merged.value.push_back(value);
    }
    return merged;
  }

  const SolverMesh& mesh_;
  const DofLayout& dofs_;
  const std::vector<RegionConstants>& constants_;
  const std::vector<RegionDamping>& damping_;
  const Table2<int>& GR_;
  const CoupledBuild& build_;
  CoupledMatrices& out_;
  std::vector<std::array<int, 2>> sides_;
  std::map<double, PotentialBlock> blocks_;
  TriangleRule rule_;
  SmallMatrix ME_, KE_, AK_, AM_, G_, C1_, C2_;
};

}  // namespace

void AssembleCoupledSystem(const SolverMesh& mesh, const DofLayout& dofs, SparseSymmetricMatrix<double> pattern,
                           const std::vector<RegionConstants>& constants, const std::vector<RegionDamping>& damping,
                           const Table2<int>& GR, const CoupledBuild& build, CoupledMatrices& out) {
  // The order matters: the complex copy is taken before `pattern` is moved from, and M and C are
  // copied while K is still zero.
  out.pattern = SparseSymmetricMatrix<std::complex<double>>::ZeroOver(pattern);
  out.K = std::move(pattern);
  out.M = out.K;
  out.C = out.K;
  out.potential.clear();
  CoupledAssembly(mesh, dofs, constants, damping, GR, build, out).Run();
}

}  // namespace morvis::solvers
