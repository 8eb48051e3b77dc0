#include "solvers/common/conditions/structural_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"

namespace morvis::solvers {
namespace {

// Two directions are parallel, and a line passes through a point, within
// this (of the body's size for a distance): the tolerance the conditions use
// to tell two directions apart. A motion held by less has a stiffness below
// 1e-18 of the body's own, singular in double precision anyway.
constexpr double kStructureTolerance = kDirectionTolerance;

// Nodes joined into sets (union by the smaller node, paths halved).
class NodeSets {
 public:
  explicit NodeSets(int nodes) : parent_(static_cast<size_t>(nodes) + 1) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int a) {
    while (parent_[static_cast<size_t>(a)] != a) {
      int& up = parent_[static_cast<size_t>(a)];
      up = parent_[static_cast<size_t>(up)];
      a = up;
    }
    return a;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  }

 private:
  std::vector<int> parent_;
};

// Whether region r carries `kind`; kDofU stands for a solid (u and v).
bool Carries(const SolverMesh& mesh, int r, int kind) {
  if (kind == kDofU) return mesh.REGDOF(r, kDofU) != 0 && mesh.REGDOF(r, kDofV) != 0;
  return mesh.REGDOF(r, kind) != 0;
}

// The bodies of one kind: the triangles whose regions carry it, joined
// through shared nodes (and whatever ties the caller adds before Collect).
class Bodies {
 public:
  Bodies(const SolverMesh& mesh, int kind) : mesh_(mesh), kind_(kind), sets_(mesh.NFULL()) {
    for (int t = 1; t <= mesh.NT; ++t) {
      if (!Carries(mesh, mesh.MATEL(t), kind)) continue;
      int nodes[6];
      TriangleNodes(mesh, t, nodes);
      for (int k = 1; k < 6; ++k) sets_.Join(nodes[0], nodes[k]);
    }
  }

  /// Ties two nodes of the kind together (a floating electrode, a psi tie).
  void Tie(int a, int b) { sets_.Join(a, b); }

  /// Numbers the bodies in the order of their first triangle; each node of a
  /// body's triangles gets its body (-1: none).
  void Collect() {
    body_of_.assign(static_cast<size_t>(mesh_.NFULL()) + 1, -1);
    std::vector<int> body_of_root(static_cast<size_t>(mesh_.NFULL()) + 1, -1);
    for (int t = 1; t <= mesh_.NT; ++t) {
      const int r = mesh_.MATEL(t);
      if (!Carries(mesh_, r, kind_)) continue;
      int nodes[6];
      TriangleNodes(mesh_, t, nodes);
      int& body = body_of_root[static_cast<size_t>(sets_.Find(nodes[0]))];
      if (body < 0) {
        body = static_cast<int>(regions_.size());
        regions_.emplace_back();
      }
      std::vector<int>& regions = regions_[static_cast<size_t>(body)];
      if (std::find(regions.begin(), regions.end(), r) == regions.end()) regions.push_back(r);
      for (int n : nodes) body_of_[static_cast<size_t>(n)] = body;
    }
    for (std::vector<int>& regions : regions_) std::sort(regions.begin(), regions.end());
  }

  int count() const { return static_cast<int>(regions_.size()); }
  int BodyOf(int node) const { return body_of_[static_cast<size_t>(node)]; }

  /// "the body of region 2", "the medium of regions 2 and 3".
  std::string Named(int body, const char* what = "body") const {
    const std::vector<int>& r = regions_[static_cast<size_t>(body)];
    std::string text = std::string("the ") + what + " of region" + (r.size() > 1 ? "s " : " ");
    for (size_t k = 0; k < r.size(); ++k) {
      if (k > 0) text += k + 1 == r.size() ? " and " : ", ";
      text += std::to_string(r[k]);
    }
    return text;
  }

 private:
  const SolverMesh& mesh_;
  int kind_;
  NodeSets sets_;
  std::vector<int> body_of_;
  std::vector<std::vector<int>> regions_;
};

int NodeOf(const DofLayout& dofs, int p) { return dofs.DOFNOD(dofs.DOFPRM(p)); }
int KindOf(const DofLayout& dofs, int p) { return dofs.DOFKND(dofs.DOFPRM(p)); }

// The unknown a fault names: of the highest-numbered node of `body` that
// has one of `kinds` that `held` does not mark (null: none marked), the first
// such; its solver position. By node, not by position, so that solvers whose
// orders differ (a group's representative ordered last) name the same node.
int LastFree(const DofLayout& dofs, const Bodies& bodies, int body, std::initializer_list<int> kinds,
             const std::vector<char>* held = nullptr) {
  for (int n = static_cast<int>(dofs.NODDOF.rows()); n >= 1; --n) {
    if (bodies.BodyOf(n) != body) continue;
    for (int kind : kinds) {
      const int p = dofs.PositionOf(n, kind);
      if (p != 0 && !(held && (*held)[static_cast<size_t>(p)])) return p;
    }
  }
  return 0;
}

// A node held along a unit direction: the line through it along d.
struct HeldLine {
  double x, y, dx, dy;
};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x == 0 ? 0.0 : x);  // no "-0"
  return text;
}

// "x", "y" or "(0.6, 0.8)" for a unit direction, taken with its first
// component not negative.
std::string DirectionText(double tx, double ty) {
  if (std::fabs(ty) <= kStructureTolerance) return "x";
  if (std::fabs(tx) <= kStructureTolerance) return "y";
  if (tx < 0) {
    tx = -tx;
    ty = -ty;
  }
  return "(" + Number(tx) + ", " + Number(ty) + ")";
}

std::string PointText(double x, double y) { return "(" + Number(x) + ", " + Number(y) + ") m"; }

// The rigid motion of a plane body that its held lines leave free, and the
// unknown it moves most (kDofU, kDofV, or 0 for either); nothing when they
// hold it. `size`: the body's extent, the scale of a distance.
struct FreeMotion {
  std::string text;
  int kind = 0;
};
std::optional<FreeMotion> PlaneMotion(const std::vector<HeldLine>& lines, double size) {
  if (lines.empty()) return FreeMotion{"is held nowhere: it can slide and turn", 0};
  const HeldLine& a = lines.front();
  const HeldLine* b = nullptr;
  double widest = 0;
  for (const HeldLine& l : lines) {
    const double turn = std::fabs(Cross(a.dx, a.dy, l.dx, l.dy));
    if (turn > widest) {
      widest = turn;
      b = &l;
    }
  }
  const double tolerance = kStructureTolerance * size;
  if (widest <= kStructureTolerance) {
    // All parallel to a: free across them, and turning too when they are one line.
    const double tx = -a.dy, ty = a.dx;
    FreeMotion motion{"can slide along " + DirectionText(tx, ty), std::fabs(tx) >= std::fabs(ty) ? kDofU : kDofV};
    const bool one_line = std::all_of(lines.begin(), lines.end(), [&](const HeldLine& l) {
      return std::fabs(Cross(a.dx, a.dy, l.x - a.x, l.y - a.y)) <= tolerance;
    });
    if (one_line) motion.text += " and turn about the point " + PointText(a.x, a.y);
    return motion;
  }
  // Free only to turn about P, where a and b meet, when every line passes through it.
  const double s = Cross(b->x - a.x, b->y - a.y, b->dx, b->dy) / Cross(a.dx, a.dy, b->dx, b->dy);
  const double px = a.x + s * a.dx, py = a.y + s * a.dy;
  for (const HeldLine& l : lines)
    if (std::fabs(Cross(l.dx, l.dy, px - l.x, py - l.y)) > tolerance) return std::nullopt;
  return FreeMotion{"can turn about the point " + PointText(px, py), 0};
}

// The first body of `kind` (joined also through the groups of `ties`) in
// which the conditions prescribe none of its unknowns: nothing fixes its
// level. The fault names an unknown of it and words its cause with `cause`
// (given the body's name, `what` of its regions).
std::optional<StructuralFault> LevelFault(const SolverMesh& mesh, const DofLayout& dofs, int kind,
                                          const std::vector<TieGroup>& ties, const std::vector<int>& prescribed,
                                          const char* what,
                                          const std::function<std::string(const std::string&)>& cause) {
  Bodies bodies(mesh, kind);
  for (const TieGroup& group : ties)
    for (int p : group.members) bodies.Tie(NodeOf(dofs, group.members.front()), NodeOf(dofs, p));
  bodies.Collect();
  std::vector<char> level(static_cast<size_t>(bodies.count()), 0);
  for (int p : prescribed)
    if (KindOf(dofs, p) == kind && bodies.BodyOf(NodeOf(dofs, p)) >= 0)
      level[static_cast<size_t>(bodies.BodyOf(NodeOf(dofs, p)))] = 1;
  for (int body = 0; body < bodies.count(); ++body)
    if (!level[static_cast<size_t>(body)])
      return StructuralFault{LastFree(dofs, bodies, body, {kind}), cause(bodies.Named(body, what))};
  return std::nullopt;
}

std::optional<StructuralFault> RigidMotionFault(const SolverMesh& mesh, const DofLayout& dofs,
                                                const BoundaryResult& conditions, ModelGeometry geometry) {
  Bodies bodies(mesh, kDofU);
  bodies.Collect();
  std::vector<std::vector<HeldLine>> lines(static_cast<size_t>(bodies.count()));
  std::vector<char> held(static_cast<size_t>(dofs.NEQNS) + 1, 0), tied(static_cast<size_t>(bodies.count()), 0);
  const auto hold = [&](int p, double dx, double dy) {
    const int node = NodeOf(dofs, p), body = bodies.BodyOf(node);
    held[static_cast<size_t>(p)] = 1;
    const double norm = std::hypot(dx, dy);
    if (body >= 0 && norm > 0)
      lines[static_cast<size_t>(body)].push_back({mesh.COORD(node, 1), mesh.COORD(node, 2), dx / norm, dy / norm});
  };
  for (int p : conditions.prescribed) {
    const int kind = KindOf(dofs, p);
    if (kind == kDofU) hold(p, 1, 0);
    if (kind == kDofV) hold(p, 0, 1);
  }
  for (const LocalAxes& a : conditions.local_axes) hold(a.position_u, a.c, a.s);
  // A punch ties its face's normal components rather than holding them:
  // a body it acts on is left to the pivot check.
  for (const TieGroup& punch : conditions.punches)
    for (int p : punch.members)
      if (bodies.BodyOf(NodeOf(dofs, p)) >= 0) tied[static_cast<size_t>(bodies.BodyOf(NodeOf(dofs, p)))] = 1;

  // Each body's extent, the scale of its distances.
  std::vector<std::array<double, 4>> box(static_cast<size_t>(bodies.count()),
                                         {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL});
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    if (bodies.BodyOf(n) < 0) continue;
    std::array<double, 4>& b = box[static_cast<size_t>(bodies.BodyOf(n))];
    b = {std::min(b[0], mesh.COORD(n, 1)), std::max(b[1], mesh.COORD(n, 1)), std::min(b[2], mesh.COORD(n, 2)),
         std::max(b[3], mesh.COORD(n, 2))};
  }

  for (int body = 0; body < bodies.count(); ++body) {
    if (tied[static_cast<size_t>(body)]) continue;
    const std::vector<HeldLine>& own = lines[static_cast<size_t>(body)];
    std::optional<FreeMotion> motion;
    if (geometry == ModelGeometry::kAxisymmetric) {
      const bool axial =
          std::any_of(own.begin(), own.end(), [](const HeldLine& l) { return std::fabs(l.dy) > kStructureTolerance; });
      if (!axial) motion = FreeMotion{"can move along the axis", kDofV};
    } else {
      const std::array<double, 4>& b = box[static_cast<size_t>(body)];
      motion = PlaneMotion(own, std::hypot(b[1] - b[0], b[3] - b[2]));
    }
    if (!motion) continue;
    int p = 0;
    if (motion->kind != 0) p = LastFree(dofs, bodies, body, {motion->kind}, &held);
    if (p == 0) p = LastFree(dofs, bodies, body, {kDofU, kDofV}, &held);
    return StructuralFault{p, std::string(kNotHeldCause) + " (" + bodies.Named(body) + " " + motion->text + ")"};
  }
  return std::nullopt;
}


}  // namespace

std::optional<StructuralFault> FindStructuralFault(const SolverMesh& mesh, const DofLayout& dofs,
                                                   const BoundaryResult& conditions, ModelGeometry geometry,
                                                   const StructureChecks& checks) {
  std::optional<StructuralFault> fault;
  if (checks.potential)
    fault = LevelFault(mesh, dofs, kDofPhi, conditions.electrodes, conditions.prescribed, "body",
                       [](const std::string& body) {
                         return std::string(kNoPotentialCause) + " (" + body +
                                ": each such body needs an electrode held at a potential; a floating electrode fixes "
                                "its charge, not its level)";
                       });
  if (!fault && checks.rigid_motion) fault = RigidMotionFault(mesh, dofs, conditions, geometry);
  if (!fault && checks.media)
    fault = LevelFault(mesh, dofs, kDofPsi, conditions.psi_ties, conditions.prescribed, "medium",
                       [](const std::string& medium) {
                         return std::string(kNoPsiCause) + " (" + medium + ": at 0 Hz each medium needs a free surface)";
                       });
  return fault;
}

std::string StructuralFaultMessage(const DofLayout& dofs, const StructuralFault& fault) {
  return SingularAt(&dofs, fault.equation) + fault.cause;
}

void StopIfStructurallySingular(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryResult& conditions,
                                ModelGeometry geometry, const StructureChecks& checks) {
  if (const std::optional<StructuralFault> fault = FindStructuralFault(mesh, dofs, conditions, geometry, checks))
    throw SolverNumericError(StructuralFaultMessage(dofs, *fault));
}


}  // namespace morvis::solvers
