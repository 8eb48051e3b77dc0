#include "solvers/common/conditions/boundary_conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <stdexcept>
#include <string>

#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/factorisation/envelope_rows.h"
#include "solvers/common/factorisation/sparse_rows.h"
#include "platform/exchange_numbers.h"
#include "solvers/common/exchange/value_columns.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

// A displacement condition of a node: d . (u, v) = value, d a unit vector.
template <class T>
struct Constraint {
  double dx, dy;
  T value;
};

// A prescribed unknown: position and value.
template <class T>
struct Prescription {
  int position;
  T value;
};

// A node turned into the frame of one constraint (u' prescribed, v' free).
template <class T>
struct TurnedNode {
  LocalAxes axes;
  T value;
};

enum class State : char { kUnknown, kPrescribed, kTurned, kMember };

// A distributed edge load: the unknown a region must carry for it, its GR
// column (1: on) and the first of its GRUSF pair.
struct DistributedLoad {
  int kind, on, values;
};
constexpr DistributedLoad kDistributedLoads[3] = {
    {kDofU, kGrSigmaNKind, kGrusfSigmaN1}, {kDofV, kGrSigmaTKind, kGrusfSigmaT1}, {kDofPhi, kGrDnOn, kGrusfDn1}};

// The edge load of a complex load distribution: the integral is linear in
// the load, so it is the real routine on each part.
void EdgeLoad(EdgeLoadRoutine f, double x1, double y1, double x2, double y2, double length, const double xe[7],
              const double ye[7], double q1, double q2, double F[7]) {
  f(x1, y1, x2, y2, length, xe, ye, q1, q2, F);
}
void EdgeLoad(EdgeLoadRoutine f, double x1, double y1, double x2, double y2, double length, const double xe[7],
              const double ye[7], std::complex<double> q1, std::complex<double> q2, std::complex<double> F[7]) {
  double re[7], im[7];
  f(x1, y1, x2, y2, length, xe, ye, q1.real(), q2.real(), re);
  f(x1, y1, x2, y2, length, xe, ye, q1.imag(), q2.imag(), im);
  for (int j = 0; j <= 6; ++j) F[j] = {re[j], im[j]};
}

/// Matrix: EnvelopeMatrix<T> or SparseSymmetricMatrix<T>, T double (static
/// and modal solvers) or std::complex<double> (harmonic solvers); the
/// decisions and the sums are the same for all.
template <class Matrix>
class BoundaryPass {
  using T = typename Matrix::value_type;

 public:
  /// M: the mass matrix of a natural-frequency run, which takes every row
  /// operation that S takes (see the header); null for a static run.
  BoundaryPass(const SolverMesh& mesh, const DofLayout& dofs, const ConditionTables<T>& tables,
               EdgeLoadRoutine edge_load, Matrix& S, Array1<T>& RHS, Matrix* M = nullptr)
      : mesh_(mesh), dofs_(dofs), t_(tables), edge_load_(edge_load), S_(S), RHS_(RHS), M_(M),
        state_(dofs.NEQNS, State::kUnknown), loads_(dofs.NEQNS, T()), forces_(dofs.NEQNS, T()),
        constraints_(static_cast<size_t>(mesh.NFULL()) + 1), row_(dofs.NEQNS), row_u_(dofs.NEQNS),
        row_v_(dofs.NEQNS), turned_row_(dofs.NEQNS) {}

  ConditionVectors Vectors() {
    EdgePass();
    VertexPass();
    ResolveDisplacements();
    ConditionVectors out{Array1<double>(dofs_.NEQNS, 0.0), Array1<double>(dofs_.NEQNS, 0.0)};
    for (int i = 1; i <= dofs_.NEQNS; ++i) out.loads(i) = loads_(i) + forces_(i);
    for (const Prescription<T>& p : prescribed_) out.values(p.position) = p.value;
    for (const TurnedNode<T>& node : turned_) {
      out.values(node.axes.position_u) = node.axes.c * node.value;
      out.values(node.axes.position_v) = node.axes.s * node.value;
    }
    return out;
  }

  BoundaryResult Run() {
    EdgePass();
    VertexPass();
    ResolveDisplacements();
    RHS_.assign(dofs_.NEQNS, T());
    for (int i = 1; i <= dofs_.NEQNS; ++i) {
      RHS_(i) += loads_(i) + forces_(i);
    }
    for (const Prescription<T>& p : prescribed_) Eliminate(p);
    for (const TurnedNode<T>& node : turned_) Turn(node);
    for (const Prescription<T>& p : prescribed_) result_.prescribed.push_back(p.position);
    result_.local_axes.clear();
    for (const TurnedNode<T>& node : turned_) result_.local_axes.push_back(node.axes);
    if (t_.tie_segments) PreparePunches();
    if (result_.has_floating_electrodes || t_.tie_segments) TieGroups();
    return result_;
  }

 private:
  // Value of a GRUSF pair (column a at V1, a + 1 at V2) at node m,
  // interpolated along the model edge g from its vertex V1 by distance.
  T Interpolate(int g, int a, int m) const {
    const T wa = t_.GRUSF(g, a), wb = t_.GRUSF(g, a + 1);
    const int A = t_.GR(g, kGrV1), B = t_.GR(g, kGrV2);
    const double L = std::hypot(mesh_.COORD(B, 1) - mesh_.COORD(A, 1), mesh_.COORD(B, 2) - mesh_.COORD(A, 2));
    if (L == 0) return wa;
    const double d = std::hypot(mesh_.COORD(m, 1) - mesh_.COORD(A, 1), mesh_.COORD(m, 2) - mesh_.COORD(A, 2));
    return wa + (wb - wa) * d / L;
  }

  void AddConstraint(int node, double dx, double dy, const T& value) {
    constraints_[static_cast<size_t>(node)].push_back({dx, dy, value});
  }

  void EdgePass() {
    // Each load of a mesh edge once: from the first triangle that holds the
    // edge and carries the load's unknowns (a loaded inner edge would
    // otherwise count twice, and a traction on it cancel).
    std::vector<std::array<bool, 3>> loaded(static_cast<size_t>(mesh_.NE) + 1, {false, false, false});
    for (int t = 1; t <= mesh_.NT; ++t) {
      bool marked = false;
      for (int j = 1; j <= 3; ++j) marked = marked || mesh_.IEDGE(mesh_.ITRI(t, j), 4) != 0;
      if (!marked) continue;
      const ElementNodes local = LocalElementNodes(mesh_, t);
      const int r = mesh_.MATEL(t);
      const bool solid = mesh_.REGDOF(r, kDofU) && mesh_.REGDOF(r, kDofV);
      const bool electric = mesh_.REGDOF(r, kDofPhi) != 0;
      const bool acoustic = mesh_.REGDOF(r, kDofPsi) != 0;
      for (int j = 1; j <= 3; ++j) {
        const int e = mesh_.ITRI(t, j);
        const int g = mesh_.IEDGE(e, 4);
        if (g == 0) continue;
        const int P1 = mesh_.IEDGE(e, 1), P2 = mesh_.IEDGE(e, 2);
        const int nodes[3] = {P1, P2, mesh_.IEDGE(e, 3)};
        double nx, ny, length;
        EdgeOutwardNormal(mesh_, local, e, nx, ny, length);
        if (t_.GR(g, kGrPhiKind) == 2) result_.has_floating_electrodes = true;
        // Displacements: Un along the normal, Ut along the tangent (-ny, nx).
        if (solid) {
          const bool un = t_.GR(g, kGrUnOn) == 1, ut = t_.GR(g, kGrUtOn) == 1;
          for (int m : nodes) {
            if (un) AddConstraint(m, nx, ny, Interpolate(g, kGrusfUn1, m));
            if (ut) AddConstraint(m, -ny, nx, Interpolate(g, kGrusfUt1, m));
          }
        }
        // Prescribed potential: the first condition met holds.
        if (electric && t_.GR(g, kGrPhiKind) == 1)
          for (int m : nodes) PrescribeOnce(dofs_.PositionOf(m, kDofPhi), t_.GRUSF(g, kGrusfPhi1));
        // A free surface of an acoustic medium: psi = 0.
        if (acoustic && t_.GR(g, kGrAcousticKind) == 1)
          for (int m : nodes) PrescribeOnce(dofs_.PositionOf(m, kDofPsi), T());
        // Distributed loads of the kinds the region carries: k = 1 the
        // normal traction, 2 the tangential one, 3 the surface charge.
        for (int k = 1; k <= 3; ++k) {
          const DistributedLoad& load = kDistributedLoads[k - 1];
          if (!mesh_.REGDOF(r, load.kind) || t_.GR(g, load.on) != 1) continue;
          bool& done = OneBased(loaded[static_cast<size_t>(e)], k);
          if (done) continue;
          done = true;
          const T q1 = Interpolate(g, load.values, P1);
          const T q2 = Interpolate(g, load.values, P2);
          T F[7];
          EdgeLoad(edge_load_, mesh_.COORD(P1, 1), mesh_.COORD(P1, 2), mesh_.COORD(P2, 1), mesh_.COORD(P2, 2), length,
                   local.x, local.y, q1, q2, F);
          for (int i = 1; i <= 6; ++i) {
            const int n = local.node[i];
            if (k == 3) {
              const int p = dofs_.PositionOf(n, kDofPhi);
              if (p != 0) loads_(p) += F[i];
              continue;
            }
            const int pu = dofs_.PositionOf(n, kDofU), pv = dofs_.PositionOf(n, kDofV);
            const T fx = k == 1 ? F[i] * nx : -F[i] * ny;  // normal or tangential traction
            const T fy = k == 1 ? F[i] * ny : F[i] * nx;
            loads_(pu) += fx;
            loads_(pv) += fy;
          }
        }
      }
    }
  }

  void VertexPass() {
    for (int i = 1; i <= t_.NGRF; ++i) {
      const int m = t_.GRF(i, kGrfVertex);
      const int f1 = t_.GRF(i, kGrfUnxKind), f2 = t_.GRF(i, kGrfUtyKind), f3 = t_.GRF(i, kGrfFnxKind),
                f4 = t_.GRF(i, kGrfFtyKind);
      if (f1 == 0 && f2 == 0 && f3 == 0 && f4 == 0) continue;
      const int pu = dofs_.PositionOf(m, kDofU), pv = dofs_.PositionOf(m, kDofV);
      if (pu == 0 || pv == 0)
        throw SolverInputError("GRF.TXT, line " + std::to_string(i + 1) + ": vertex " + std::to_string(m) +
                               " has conditions but no displacements (it lies in no solid region)");
      double c = std::real(t_.GRVF(i, kGrvfNormalX)), s = std::real(t_.GRVF(i, kGrvfNormalY));
      if (f1 == 2 || f2 == 2 || f3 == 2 || f4 == 2) {
        const double norm = std::hypot(c, s);
        if (!(norm > 0))
          throw SolverInputError("GRVF.TXT, line " + std::to_string(i) + ": vertex " + std::to_string(m) +
                                 " has conditions in local axes but no local direction (normal 0, 0)");
        c /= norm;
        s /= norm;
      }
      T Fx = T(), Fy = T();
      const T Fn = t_.GRVF(i, kGrvfFnx), Ft = t_.GRVF(i, kGrvfFty);
      if (f3 == 1) Fx += Fn;
      if (f4 == 1) Fy += Ft;
      if (f3 == 2) {
        Fx += c * Fn;
        Fy += s * Fn;
      }
      if (f4 == 2) {
        Fx -= s * Ft;
        Fy += c * Ft;
      }
      forces_(pu) += Fx;
      forces_(pv) += Fy;
      const T Un = t_.GRVF(i, kGrvfUnx), Ut = t_.GRVF(i, kGrvfUty);
      if (f1 == 1) AddConstraint(m, 1, 0, Un);
      if (f1 == 2) AddConstraint(m, c, s, Un);
      if (f2 == 1) AddConstraint(m, 0, 1, Ut);
      if (f2 == 2) AddConstraint(m, -s, c, Ut);
    }
  }

  // Each node's displacement conditions: the first one, and the first one
  // independent of it; the others add nothing new (or contradict the first
  // ones, which then hold).
  void ResolveDisplacements() {
    for (int m = 1; m <= mesh_.NFULL(); ++m) {
      const std::vector<Constraint<T>>& list = constraints_[static_cast<size_t>(m)];
      if (list.empty()) continue;
      const int pu = dofs_.PositionOf(m, kDofU), pv = dofs_.PositionOf(m, kDofV);
      const Constraint<T>& a = list.front();
      const Constraint<T>* b = nullptr;
      for (size_t k = 1; k < list.size() && !b; ++k)
        if (std::fabs(a.dx * list[k].dy - a.dy * list[k].dx) > 1e-9) b = &list[k];
      if (b) {
        const double det = a.dx * b->dy - a.dy * b->dx;
        Prescribe(pu, (a.value * b->dy - a.dy * b->value) / det);
        Prescribe(pv, (a.dx * b->value - a.value * b->dx) / det);
      } else if (std::fabs(a.dy) <= 1e-12) {
        Prescribe(pu, a.value / a.dx);
      } else if (std::fabs(a.dx) <= 1e-12) {
        Prescribe(pv, a.value / a.dy);
      } else {
        state_(pu) = State::kTurned;
        state_(pv) = State::kTurned;
        turned_.push_back({{pu, pv, a.dx, a.dy}, a.value});
      }
    }
  }

  void Prescribe(int p, const T& value) {
    state_(p) = State::kPrescribed;
    prescribed_.push_back({p, value});
  }

  // Prescribes p unless another condition holds it already (p = 0: the node
  // has no DOF of that kind).
  void PrescribeOnce(int p, const T& value) {
    if (p != 0 && state_(p) == State::kUnknown) Prescribe(p, value);
  }

  // x_p = w: the row becomes DIAG(p) x_p = DIAG(p) w, and w times column p
  // moves to the right-hand side of every unknown.
  void Eliminate(const Prescription<T>& p) {
    int ib = 0, last = 0;
    DEFZER(p.position, S_, row_, ib, last);
    if (S_.DIAG(p.position) == T()) S_.DIAG(p.position) = 1;  // any non-zero scale holds the value
    for (int q = p.position - ib; q <= p.position + last; ++q)
      if (q != p.position && state_(q) != State::kPrescribed) RHS_(q) -= row_(q) * p.value;
    RHS_(p.position) = S_.DIAG(p.position) * p.value;
    if (M_) {
      DEFZERP0(p.position, *M_);
      M_->DIAG(p.position) = T();
    }
  }

  // Rows and columns pu, pv of A copied into row_u_, row_v_ (A unchanged):
  // the rows they reach, lo..hi, and their 2 x 2 block turned as R A R^T,
  // R = [[c, s], [-s, c]].
  struct PairBlock {
    int lo, hi;
    T uu, uv, vv;
  };
  PairBlock TakePair(Matrix& A, int pu, int pv, double c, double s) {
    int ibu = 0, lastu = 0, ibv = 0, lastv = 0;
    DEFZERP(pu, A, row_u_, ibu, lastu);
    DEFZERP(pv, A, row_v_, ibv, lastv);
    const T auu = row_u_(pu), auv = row_u_(pv), avv = row_v_(pv);
    return {std::min(pu - ibu, pv - ibv), std::max(pu + lastu, pv + lastv), c * c * auu + 2 * c * s * auv + s * s * avv,
            -s * c * auu + (c * c - s * s) * auv + s * c * avv, s * s * auu - 2 * c * s * auv + c * c * avv};
  }

  // The pair (u, v) of a node becomes (u', v') = R (u, v), R = [[c, s], [-s, c]]:
  // rows and columns turn as R A R^T, the right-hand side as R f; then u' = w
  // is eliminated like any prescribed value and v' stays an unknown.
  void Turn(const TurnedNode<T>& node) {
    const int pu = node.axes.position_u, pv = node.axes.position_v;
    const double c = node.axes.c, s = node.axes.s;
    const T w = node.value;
    const PairBlock b = TakePair(S_, pu, pv, c, s);
    const T ru = RHS_(pu), rv = RHS_(pv);
    turned_row_.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      if (q == pu || q == pv) continue;
      const T a_fixed = c * row_u_(q) + s * row_v_(q);
      const T a_free = -s * row_u_(q) + c * row_v_(q);
      if (a_free != T()) turned_row_.Set(q, a_free);
      if (state_(q) != State::kPrescribed) RHS_(q) -= a_fixed * w;
    }
    turned_row_.Set(pv, b.vv);
    turned_row_.Set(pu, T());
    ADDROW(pv, S_, turned_row_, b.lo, b.hi);
    DEFZERP0(pu, S_);
    S_.DIAG(pu) = b.uu != T() ? b.uu : T(1);
    RHS_(pu) = S_.DIAG(pu) * w;
    RHS_(pv) = -s * ru + c * rv - b.uv * w;
    state_(pu) = State::kPrescribed;
    if (M_) TurnMass(pu, pv, c, s);
  }

  // The same turn on the mass: v' keeps the mass R M R^T gives it, u' (held
  // at its value) has none.
  void TurnMass(int pu, int pv, double c, double s) {
    Matrix& M = *M_;
    const PairBlock b = TakePair(M, pu, pv, c, s);
    turned_row_.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      if (q == pu || q == pv) continue;
      const T a_free = -s * row_u_(q) + c * row_v_(q);
      if (a_free != T()) turned_row_.Set(q, a_free);
    }
    turned_row_.Set(pv, b.vv);
    turned_row_.Set(pu, T());
    ADDROW(pv, M, turned_row_, b.lo, b.hi);
    DEFZERP0(pu, M);
    M.DIAG(pu) = T();
  }

  // A punch's face: the unknowns that carry its nodes' normal components,
  // each with the sign it carries n.u with.
  struct PunchFace {
    int edge;
    double nx, ny;  // the outward normal of the first mesh edge met
    std::vector<int> positions, signs;
    int nodes = 0;  // the nodes it met first
  };

  // Every punch's face, in the order the triangles (each one's edges in
  // order) meet them; a node belongs to the first punch that meets it. The
  // free pairs are turned into their punch's frame here, before TieGroups
  // extracts any row (a row taken before a turn would keep the old columns).
  void PreparePunches() {
    std::map<int, size_t> face_of_edge;
    for (const TurnedNode<T>& node : turned_) turned_at_.emplace(node.axes.position_v, node.axes);
    std::vector<char> decided(static_cast<size_t>(mesh_.NFULL()) + 1, 0);
    for (int t = 1; t <= mesh_.NT; ++t)
      for (int j = 1; j <= 3; ++j) {
        const int e = mesh_.ITRI(t, j);
        const int g = mesh_.IEDGE(e, 4);
        if (!MakesPunchGroup(t_, mesh_, g, mesh_.MATEL(t))) continue;
        const auto [it, fresh] = face_of_edge.emplace(g, faces_.size());
        if (fresh) {
          double nx, ny, length;
          EdgeOutwardNormal(mesh_, LocalElementNodes(mesh_, t), e, nx, ny, length);
          faces_.push_back(PunchFace{g, nx, ny, {}, {}, 0});
        }
        PunchFace& face = faces_[it->second];
        for (int m : {mesh_.IEDGE(e, 1), mesh_.IEDGE(e, 2), mesh_.IEDGE(e, 3)}) {
          if (decided[static_cast<size_t>(m)]) continue;
          decided[static_cast<size_t>(m)] = 1;
          ++face.nodes;
          int p = 0, sign = 0;
          if (!NormalUnknown(m, face.nx, face.ny, p, sign)) continue;
          state_(p) = State::kMember;
          face.positions.push_back(p);
          face.signs.push_back(sign);
        }
      }
    for (const PunchFace& face : faces_) {
      const int held = face.nodes - static_cast<int>(face.positions.size());
      if (held > 0) result_.held_punches.push_back({face.edge, held, face.nodes});
    }
  }

  // The unknown p of node m that carries its displacement along n, and the
  // sign it carries it with (x_p = sign n.u); false when a condition holds
  // the node along n, or along a direction across which n is not free.
  bool NormalUnknown(int m, double nx, double ny, int& p, int& sign) {
    const int pu = dofs_.PositionOf(m, kDofU), pv = dofs_.PositionOf(m, kDofV);
    if (pu == 0 || pv == 0) return false;
    const State su = state_(pu), sv = state_(pv);
    if (su == State::kUnknown && sv == State::kUnknown) {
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
    if (su == State::kUnknown && sv == State::kPrescribed) {
      p = pu;
      dx = 1;
    } else if (su == State::kPrescribed && sv == State::kUnknown) {
      p = pv;
      dy = 1;
    } else if (sv == State::kTurned) {
      const LocalAxes& a = turned_at_.at(pv);
      p = pv;
      dx = -a.s;
      dy = a.c;
    } else {
      return false;
    }
    const double along = dx * nx + dy * ny;
    if (std::fabs(along) < 1 - 1e-9) return false;
    sign = along > 0 ? 1 : -1;
    return true;
  }

  // The pair (u, v) of a node becomes (u', v') = R (u, v), R = [[c, s], [-s,
  // c]], both unknown: rows and columns turn as R A R^T (the mass too, in a
  // natural-frequency run), the right-hand side as R f.
  void TurnFree(int pu, int pv, double c, double s) {
    TurnPair(S_, pu, pv, c, s);
    if (M_) TurnPair(*M_, pu, pv, c, s);
    const T ru = RHS_(pu), rv = RHS_(pv);
    RHS_(pu) = c * ru + s * rv;
    RHS_(pv) = -s * ru + c * rv;
    result_.punch_frames.push_back({pu, pv, c, s});
  }

  void TurnPair(Matrix& A, int pu, int pv, double c, double s) {
    const PairBlock b = TakePair(A, pu, pv, c, s);
    turned_row_.Clear();
    row_.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      if (q == pu || q == pv) continue;
      const T a_u = c * row_u_(q) + s * row_v_(q);
      const T a_v = -s * row_u_(q) + c * row_v_(q);
      if (a_u != T()) turned_row_.Set(q, a_u);
      if (a_v != T()) row_.Set(q, a_v);
    }
    turned_row_.Set(pu, b.uu);
    turned_row_.Set(pv, b.uv);
    row_.Set(pu, b.uv);
    row_.Set(pv, b.vv);
    ADDROW(pu, A, turned_row_, b.lo, b.hi);
    ADDROW(pv, A, row_, b.lo, b.hi);
  }

  struct Group {
    ElectrodeGroup info;
    int kind;  // the DOF kind tied: kDofPhi (electrode), kDofU (punch) or kDofPsi
    T value;
    int lo, hi;
    RowVector<T> summed;
  };

  // Floating electrodes, punches and psi ties: every member's equation
  // becomes DIAG(j) (x_j - s_j x_R) = 0, s_j = +-1 (a punch member may carry
  // its normal component with the other sign than the representative), and
  // the representative's the sum of the members' equations, each times its
  // s_j, with the group's value (an electrode's total charge, a punch's force
  // along its normal, a psi tie's GRUSF column 11). The summed rows are built
  // before any member row is cleared; a column of another group's member is
  // folded into that group's representative, so that its tie equation stays
  // as it is.
  void TieGroups() {
    std::vector<Group> groups;
    std::map<int, size_t> electrode_of_key, punch_of_edge, psi_of_edge;
    std::map<int, const PunchFace*> face_of_edge;
    for (const PunchFace& face : faces_) face_of_edge.emplace(face.edge, &face);
    Array1<int> group_of(dofs_.NEQNS, 0);  // 1-based group index of each member
    Array1<int> sign_of(dofs_.NEQNS, 0);   // each member's sign along its group's direction
    const auto open = [&](std::map<int, size_t>& index, int key, int kind, const T& value, bool& fresh) -> size_t {
      auto it = index.find(key);
      fresh = it == index.end();
      if (fresh) {
        it = index.emplace(key, groups.size()).first;
        Group group{ElectrodeGroup{}, kind, value, dofs_.NEQNS, 1, RowVector<T>(dofs_.NEQNS)};
        group.info.key = key;
        groups.push_back(std::move(group));
      }
      return it->second;
    };
    for (int t = 1; t <= mesh_.NT; ++t)
      for (int j = 1; j <= 3; ++j) {
        const int e = mesh_.ITRI(t, j);
        const int g = mesh_.IEDGE(e, 4);
        if (g == 0) continue;
        bool fresh = false;
        if (t_.GR(g, kGrPhiKind) == 2)
          JoinEdge(groups, open(electrode_of_key, t_.GR(g, kGrGroup), kDofPhi, t_.GRUSF(g, kGrusfPhi1), fresh), e,
                   group_of, sign_of);
        if (MakesPunchGroup(t_, mesh_, g, mesh_.MATEL(t))) {
          const size_t k = open(punch_of_edge, g, kDofU, t_.GRUSF(g, kGrusfSigmaN1), fresh);
          const PunchFace& face = *face_of_edge.at(g);
          groups[k].info.nx = face.nx;
          groups[k].info.ny = face.ny;
          if (fresh)
            for (size_t i = 0; i < face.positions.size(); ++i)
              Join(groups, k, face.positions[i], face.signs[i], group_of, sign_of);
        }
        if (MakesPsiTieGroup(t_, mesh_, g, mesh_.MATEL(t)))
          JoinEdge(groups, open(psi_of_edge, g, kDofPsi, t_.GRUSF(g, kGrusfDn1), fresh), e, group_of, sign_of);
      }
    // The sums along each group's direction become the representative's
    // equation in its own unknown; the signs, relative to it.
    for (Group& group : groups) {
      if (group.info.members.empty()) continue;
      const int sR = sign_of(group.info.representative);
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
        if (q == target) continue;
        const double s = relative_sign(q);
        if (&OneBased(groups, h) == &group) {
          group.summed.Add(R, s * value + S_.DIAG(q));  // own member: tie through -s DIAG(q)
          group.summed.Set(q, -s * S_.DIAG(q));
        } else {
          group.summed.Add(target, s * value);  // another group's member: its representative
          group.summed.Set(q, T());
          group.lo = std::min(group.lo, target);
          group.hi = std::max(group.hi, target);
        }
      }
    }
    for (const Group& group : groups)
      for (int p : group.info.members) DEFZERP0(p, S_);
    for (Group& group : groups) {
      if (group.info.members.empty()) continue;
      const int R = group.info.representative;
      RHS_(R) = group.value;
      ADDROW(R, S_, group.summed, group.lo, group.hi);
      (group.kind == kDofPhi ? result_.electrodes : group.kind == kDofU ? result_.punches : result_.psi_ties)
          .push_back(group.info);
    }
  }

  // The nodes of mesh edge e join group k (its DOF kind, sign +1), each the
  // first group of its kind that meets it, unless a condition holds it
  // already.
  void JoinEdge(std::vector<Group>& groups, size_t k, int e, Array1<int>& group_of, Array1<int>& sign_of) {
    for (int m : {mesh_.IEDGE(e, 1), mesh_.IEDGE(e, 2), mesh_.IEDGE(e, 3)}) {
      const int p = dofs_.PositionOf(m, groups[k].kind);
      if (p == 0 || state_(p) != State::kUnknown) continue;
      state_(p) = State::kMember;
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
    DEFZERP(p, S_, row_, ib, last);
    group.lo = std::min(group.lo, p - ib);
    group.hi = std::max(group.hi, p + last);
    group.value += static_cast<double>(sign) * RHS_(p);
    RHS_(p) = T();
    for (int q = p - ib; q <= p + last; ++q) group.summed.Add(q, static_cast<double>(sign) * row_(q));
  }

  const SolverMesh& mesh_;
  const DofLayout& dofs_;
  const ConditionTables<T>& t_;
  EdgeLoadRoutine edge_load_;
  Matrix& S_;
  Array1<T>& RHS_;
  Matrix* M_;
  Array1<State> state_;
  Array1<T> loads_;
  Array1<T> forces_;
  std::vector<std::vector<Constraint<T>>> constraints_;
  std::vector<Prescription<T>> prescribed_;
  std::vector<TurnedNode<T>> turned_;
  RowVector<T> row_, row_u_, row_v_, turned_row_;
  std::vector<PunchFace> faces_;
  std::map<int, LocalAxes> turned_at_;  ///< a condition-turned pair, by its free position
  BoundaryResult result_;
};

}  // namespace

template <class Matrix>
BoundaryResult BAUND(const SolverMesh& mesh, const DofLayout& dofs,
                     const ConditionTables<typename Matrix::value_type>& tables, EdgeLoadRoutine edge_load, Matrix& S,
                     Array1<typename Matrix::value_type>& RHS) {
  BoundaryPass<Matrix> pass(mesh, dofs, tables, edge_load, S, RHS);
  return pass.Run();
}

template BoundaryResult BAUND(const SolverMesh&, const DofLayout&, const BoundaryTables&, EdgeLoadRoutine,
                              EnvelopeMatrix<double>&, Array1<double>&);
template BoundaryResult BAUND(const SolverMesh&, const DofLayout&, const BoundaryTables&, EdgeLoadRoutine,
                              SparseSymmetricMatrix<double>&, Array1<double>&);
template BoundaryResult BAUND(const SolverMesh&, const DofLayout&, const ComplexBoundaryTables&, EdgeLoadRoutine,
                              EnvelopeMatrix<std::complex<double>>&, Array1<std::complex<double>>&);
template BoundaryResult BAUND(const SolverMesh&, const DofLayout&, const ComplexBoundaryTables&, EdgeLoadRoutine,
                              SparseSymmetricMatrix<std::complex<double>>&, Array1<std::complex<double>>&);

ConditionVectors BoundaryVectors(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                                 EdgeLoadRoutine edge_load) {
  SparseSymmetricMatrix<double> untouched;
  Array1<double> rhs;
  BoundaryPass<SparseSymmetricMatrix<double>> pass(mesh, dofs, tables, edge_load, untouched, rhs);
  return pass.Vectors();
}

namespace {

// Loads have no part in a natural-frequency run.
void NoEdgeLoad(double, double, double, double, double, const double*, const double*, double, double, double F[7]) {
  for (int j = 1; j <= 6; ++j) F[j] = 0;
}

}  // namespace

BoundaryResult BAUND(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                     EnvelopeMatrix<double>& K, EnvelopeMatrix<double>& M) {
  if (M.size() != K.size()) throw std::invalid_argument("stiffness and mass of different sizes");
  Array1<double> rhs;
  BoundaryPass<EnvelopeMatrix<double>> pass(mesh, dofs, tables, NoEdgeLoad, K, rhs, &M);
  BoundaryResult result = pass.Run();
  // Each matrix widened its rows where its own new entries were not zero;
  // one profile for both again.
  for (int i = 1; i <= K.size(); ++i) {
    const int band = std::max(K.Band(i), M.Band(i));
    K.WidenRow(i, band);
    M.WidenRow(i, band);
  }
  K.Compact();
  M.Compact();
  return result;
}

namespace {

/// XENVS.TXT, DIAGS.TXT and ENVS.TXT of a matrix in envelope layout:
/// `entry(i, j)` for the profile's columns of row i.
template <class Matrix, class Entry>
void WriteEnvelopeDumps(const std::filesystem::path& folder, const Matrix& S, const Array1<EnvIndex>& xenv,
                        const Entry& entry) {
  {
    ValueColumnWriter out(folder, "XENVS.TXT");
    if (IntegerFieldWidth(0, xenv(xenv.size()), 6) != 6) out.UseWideIntegers();
    for (int i = 1; i <= xenv.size(); ++i) out.Integer(xenv(i), 6);
    out.Close();
  }
  {
    ValueColumnWriter out(folder, "DIAGS.TXT");
    for (int i = 1; i <= S.size(); ++i) out.Real(S.DIAG(i), 'E');
    out.Close();
  }
  {
    // The envelope entries 1..XENV(NEQNS+1): one more than are stored, the
    // closing entry being zero.
    ValueColumnWriter out(folder, "ENVS.TXT");
    for (int i = 1; i <= S.size(); ++i) {
      const int band = static_cast<int>(xenv(i + 1) - xenv(i));
      for (int j = i - band; j < i; ++j) out.Real(entry(i, j), 'E');
    }
    out.Real(0.0, 'E');
    out.Close();
  }
}

void WriteGroups(const std::filesystem::path& folder, const BoundaryResult& result, int NEQNS) {
  ValueColumnWriter out(folder, "NPASS.TXT");
  if (IntegerFieldWidth(0, NEQNS, 6) != 6) out.UseWideIntegers();
  out.Integer(NEQNS, 6);
  out.Integer(static_cast<long long>(result.electrodes.size()), 6);
  for (const ElectrodeGroup& g : result.electrodes) out.Integer(g.representative, 6);
  out.Close();
}

}  // namespace

void WriteElectrodeDumps(const std::filesystem::path& folder, const BoundaryResult& result,
                         EnvelopeMatrix<double>& S) {
  WriteGroups(folder, result, S.size());
  S.Compact();
  WriteEnvelopeDumps(folder, S, S.XENV(), [&S](int i, int j) { return S.At(i, j); });
}

void WriteElectrodeDumps(const std::filesystem::path& folder, const BoundaryResult& result,
                         const SparseSymmetricMatrix<double>& S) {
  WriteGroups(folder, result, S.size());
  WriteEnvelopeDumps(folder, S, S.EnvelopeXENV(), [&S](int i, int j) { return S.Value(i, j); });
}

}  // namespace morvis::solvers
