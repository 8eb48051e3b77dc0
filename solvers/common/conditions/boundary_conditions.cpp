#include "solvers/common/conditions/boundary_conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>

#include "platform/exchange_numbers.h"
#include "solvers/common/conditions/condition_work.h"
#include "solvers/common/conditions/punch_faces.h"
#include "solvers/common/conditions/tie_groups.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/exchange/value_columns.h"
#include "solvers/common/factorisation/envelope_rows.h"
#include "solvers/common/factorisation/sparse_rows.h"
#include "solvers/common/mesh/element_geometry.h"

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

/// The conditions of the tables on the working system (condition_work.h):
/// edges, vertices, each node's displacement conditions resolved, prescribed
/// values eliminated, pairs turned into a condition's frame; then the
/// punches (punch_faces.h) and the tie groups (tie_groups.h).
template <class Matrix>
class BoundaryPass {
  using T = typename Matrix::value_type;

 public:
  /// M: the mass matrix of a natural-frequency run, which takes every row
  /// operation that S takes (see the header); null for a static run.
  BoundaryPass(const SolverMesh& mesh, const DofLayout& dofs, const ConditionTables<T>& tables,
               EdgeLoadRoutine edge_load, Matrix& S, Array1<T>& RHS, Matrix* M = nullptr)
      : w_(mesh, dofs, tables, S, RHS, M), edge_load_(edge_load), loads_(dofs.NEQNS, T()), forces_(dofs.NEQNS, T()),
        constraints_(static_cast<size_t>(mesh.NFULL()) + 1) {}

  ConditionVectors Vectors() {
    EdgePass();
    VertexPass();
    ResolveDisplacements();
    ConditionVectors out{Array1<double>(w_.dofs.NEQNS, 0.0), Array1<double>(w_.dofs.NEQNS, 0.0)};
    for (int i = 1; i <= w_.dofs.NEQNS; ++i) out.loads(i) = loads_(i) + forces_(i);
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
    w_.RHS.assign(w_.dofs.NEQNS, T());
    for (int i = 1; i <= w_.dofs.NEQNS; ++i) {
      w_.RHS(i) += loads_(i) + forces_(i);
    }
    for (const Prescription<T>& p : prescribed_) Eliminate(p);
    for (const TurnedNode<T>& node : turned_) Turn(node);
    for (const Prescription<T>& p : prescribed_) w_.result.prescribed.push_back(p.position);
    w_.result.local_axes.clear();
    for (const TurnedNode<T>& node : turned_) w_.result.local_axes.push_back(node.axes);
    std::vector<PunchFace> faces;
    if (w_.tables.tie_segments) faces = PreparePunches(w_, turned_);
    if (w_.result.has_floating_electrodes || w_.tables.tie_segments) TieUnknowns(w_, faces);
    return w_.result;
  }

 private:
  // Value of a GRUSF pair (column a at V1, a + 1 at V2) at node m,
  // interpolated along the model edge g from its vertex V1 by distance.
  T Interpolate(int g, int a, int m) const {
    const T wa = w_.tables.GRUSF(g, a), wb = w_.tables.GRUSF(g, a + 1);
    const int A = w_.tables.GR(g, kGrV1), B = w_.tables.GR(g, kGrV2);
    const double L = std::hypot(w_.mesh.COORD(B, 1) - w_.mesh.COORD(A, 1), w_.mesh.COORD(B, 2) - w_.mesh.COORD(A, 2));
    if (L == 0) return wa;
    const double d = std::hypot(w_.mesh.COORD(m, 1) - w_.mesh.COORD(A, 1), w_.mesh.COORD(m, 2) - w_.mesh.COORD(A, 2));
    return wa + (wb - wa) * d / L;
  }

  void AddConstraint(int node, double dx, double dy, const T& value) {
    constraints_[static_cast<size_t>(node)].push_back({dx, dy, value});
  }

  void EdgePass() {
    // Each load of a mesh edge once: from the first triangle that holds the
    // edge and carries the load's unknowns (a loaded inner edge would
    // otherwise count twice, and a traction on it cancel).
    std::vector<std::array<bool, 3>> loaded(static_cast<size_t>(w_.mesh.NE) + 1, {false, false, false});
    for (int t = 1; t <= w_.mesh.NT; ++t) {
      bool marked = false;
      for (int j = 1; j <= 3; ++j) marked = marked || w_.mesh.IEDGE(w_.mesh.ITRI(t, j), 4) != 0;
      if (!marked) continue;
      const ElementNodes local = LocalElementNodes(w_.mesh, t);
      const int r = w_.mesh.MATEL(t);
      const bool solid = w_.mesh.REGDOF(r, kDofU) && w_.mesh.REGDOF(r, kDofV);
      const bool electric = w_.mesh.REGDOF(r, kDofPhi) != 0;
      const bool acoustic = w_.mesh.REGDOF(r, kDofPsi) != 0;
      for (int j = 1; j <= 3; ++j) {
        const int e = w_.mesh.ITRI(t, j);
        const int g = w_.mesh.IEDGE(e, 4);
        if (g == 0) continue;
        const int P1 = w_.mesh.IEDGE(e, 1), P2 = w_.mesh.IEDGE(e, 2);
        const int nodes[3] = {P1, P2, w_.mesh.IEDGE(e, 3)};
        double nx, ny, length;
        EdgeOutwardNormal(w_.mesh, local, e, nx, ny, length);
        if (w_.tables.GR(g, kGrPhiKind) == 2) w_.result.has_floating_electrodes = true;
        // Displacements: Un along the normal, Ut along the tangent (-ny, nx).
        if (solid) {
          const bool un = w_.tables.GR(g, kGrUnOn) == 1, ut = w_.tables.GR(g, kGrUtOn) == 1;
          for (int m : nodes) {
            if (un) AddConstraint(m, nx, ny, Interpolate(g, kGrusfUn1, m));
            if (ut) AddConstraint(m, -ny, nx, Interpolate(g, kGrusfUt1, m));
          }
        }
        // Prescribed potential: the first condition met holds.
        if (electric && w_.tables.GR(g, kGrPhiKind) == 1)
          for (int m : nodes) PrescribeOnce(w_.dofs.PositionOf(m, kDofPhi), w_.tables.GRUSF(g, kGrusfPhi1));
        // A free surface of an acoustic medium: psi = 0.
        if (acoustic && w_.tables.GR(g, kGrAcousticKind) == 1)
          for (int m : nodes) PrescribeOnce(w_.dofs.PositionOf(m, kDofPsi), T());
        // Distributed loads of the kinds the region carries: k = 1 the
        // normal traction, 2 the tangential one, 3 the surface charge.
        for (int k = 1; k <= 3; ++k) {
          const DistributedLoad& load = kDistributedLoads[k - 1];
          if (!w_.mesh.REGDOF(r, load.kind) || w_.tables.GR(g, load.on) != 1) continue;
          bool& done = OneBased(loaded[static_cast<size_t>(e)], k);
          if (done) continue;
          done = true;
          const T q1 = Interpolate(g, load.values, P1);
          const T q2 = Interpolate(g, load.values, P2);
          T F[7];
          EdgeLoad(edge_load_, w_.mesh.COORD(P1, 1), w_.mesh.COORD(P1, 2), w_.mesh.COORD(P2, 1), w_.mesh.COORD(P2, 2),
                   length, local.x, local.y, q1, q2, F);
          for (int i = 1; i <= 6; ++i) {
            const int n = local.node[i];
            if (k == 3) {
              const int p = w_.dofs.PositionOf(n, kDofPhi);
              if (p != 0) loads_(p) += F[i];
              continue;
            }
            const int pu = w_.dofs.PositionOf(n, kDofU), pv = w_.dofs.PositionOf(n, kDofV);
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
    for (int i = 1; i <= w_.tables.NGRF; ++i) {
      const int m = w_.tables.GRF(i, kGrfVertex);
      const int f1 = w_.tables.GRF(i, kGrfUnxKind), f2 = w_.tables.GRF(i, kGrfUtyKind),
                f3 = w_.tables.GRF(i, kGrfFnxKind), f4 = w_.tables.GRF(i, kGrfFtyKind);
      if (f1 == 0 && f2 == 0 && f3 == 0 && f4 == 0) continue;
      const int pu = w_.dofs.PositionOf(m, kDofU), pv = w_.dofs.PositionOf(m, kDofV);
      if (pu == 0 || pv == 0)
        throw SolverInputError("GRF.TXT, line " + std::to_string(i + 1) + ": vertex " + std::to_string(m) +
                               " has conditions but no displacements (it lies in no solid region)");
      double c = std::real(w_.tables.GRVF(i, kGrvfNormalX)), s = std::real(w_.tables.GRVF(i, kGrvfNormalY));
      if (f1 == 2 || f2 == 2 || f3 == 2 || f4 == 2) {
        const double norm = std::hypot(c, s);
        if (!(norm > 0))
          throw SolverInputError("GRVF.TXT, line " + std::to_string(i) + ": vertex " + std::to_string(m) +
                                 " has conditions in local axes but no local direction (normal 0, 0)");
        c /= norm;
        s /= norm;
      }
      T Fx = T(), Fy = T();
      const T Fn = w_.tables.GRVF(i, kGrvfFnx), Ft = w_.tables.GRVF(i, kGrvfFty);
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
      const T Un = w_.tables.GRVF(i, kGrvfUnx), Ut = w_.tables.GRVF(i, kGrvfUty);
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
    for (int m = 1; m <= w_.mesh.NFULL(); ++m) {
      const std::vector<Constraint<T>>& list = constraints_[static_cast<size_t>(m)];
      if (list.empty()) continue;
      const int pu = w_.dofs.PositionOf(m, kDofU), pv = w_.dofs.PositionOf(m, kDofV);
      const Constraint<T>& a = list.front();
      const Constraint<T>* b = nullptr;
      for (size_t k = 1; k < list.size() && !b; ++k)
        if (std::fabs(a.dx * list[k].dy - a.dy * list[k].dx) > kDirectionTolerance) b = &list[k];
      if (b) {
        const double det = a.dx * b->dy - a.dy * b->dx;
        Prescribe(pu, (a.value * b->dy - a.dy * b->value) / det);
        Prescribe(pv, (a.dx * b->value - a.value * b->dx) / det);
      } else if (std::fabs(a.dy) <= 1e-12) {
        Prescribe(pu, a.value / a.dx);
      } else if (std::fabs(a.dx) <= 1e-12) {
        Prescribe(pv, a.value / a.dy);
      } else {
        w_.state(pu) = UnknownState::kTurned;
        w_.state(pv) = UnknownState::kTurned;
        turned_.push_back({{pu, pv, a.dx, a.dy}, a.value});
      }
    }
  }

  void Prescribe(int p, const T& value) {
    w_.state(p) = UnknownState::kPrescribed;
    prescribed_.push_back({p, value});
  }

  // Prescribes p unless another condition holds it already (p = 0: the node
  // has no DOF of that kind).
  void PrescribeOnce(int p, const T& value) {
    if (p != 0 && w_.state(p) == UnknownState::kUnknown) Prescribe(p, value);
  }

  // x_p = w: the row becomes DIAG(p) x_p = DIAG(p) w, and w times column p
  // moves to the right-hand side of every unknown.
  void Eliminate(const Prescription<T>& p) {
    int ib = 0, last = 0;
    DEFZER(p.position, w_.S, w_.row, ib, last);
    if (w_.S.DIAG(p.position) == T()) w_.S.DIAG(p.position) = 1;  // any non-zero scale holds the value
    for (int q = p.position - ib; q <= p.position + last; ++q)
      if (q != p.position && w_.state(q) != UnknownState::kPrescribed) w_.RHS(q) -= w_.row(q) * p.value;
    w_.RHS(p.position) = w_.S.DIAG(p.position) * p.value;
    if (w_.M) {
      DEFZERP0(p.position, *w_.M);
      w_.M->DIAG(p.position) = T();
    }
  }

  // The pair (u, v) of a node becomes (u', v') = R (u, v), R = [[c, s], [-s, c]]:
  // rows and columns turn as R A R^T, the right-hand side as R f; then u' = w
  // is eliminated like any prescribed value and v' stays an unknown.
  void Turn(const TurnedNode<T>& node) {
    const int pu = node.axes.position_u, pv = node.axes.position_v;
    const double c = node.axes.c, s = node.axes.s;
    const T w = node.value;
    const PairBlock b = w_.TakePair(w_.S, pu, pv, c, s);
    const T ru = w_.RHS(pu), rv = w_.RHS(pv);
    w_.turned_row.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      if (q == pu || q == pv) continue;
      const T a_fixed = c * w_.row_u(q) + s * w_.row_v(q);
      const T a_free = -s * w_.row_u(q) + c * w_.row_v(q);
      if (a_free != T()) w_.turned_row.Set(q, a_free);
      if (w_.state(q) != UnknownState::kPrescribed) w_.RHS(q) -= a_fixed * w;
    }
    w_.turned_row.Set(pv, b.vv);
    w_.turned_row.Set(pu, T());
    ADDROW(pv, w_.S, w_.turned_row, b.lo, b.hi);
    DEFZERP0(pu, w_.S);
    w_.S.DIAG(pu) = b.uu != T() ? b.uu : T(1);
    w_.RHS(pu) = w_.S.DIAG(pu) * w;
    w_.RHS(pv) = -s * ru + c * rv - b.uv * w;
    w_.state(pu) = UnknownState::kPrescribed;
    if (w_.M) TurnMass(pu, pv, c, s);
  }

  // The same turn on the mass: v' keeps the mass R M R^T gives it, u' (held
  // at its value) has none.
  void TurnMass(int pu, int pv, double c, double s) {
    Matrix& M = *w_.M;
    const PairBlock b = w_.TakePair(M, pu, pv, c, s);
    w_.turned_row.Clear();
    for (int q = b.lo; q <= b.hi; ++q) {
      if (q == pu || q == pv) continue;
      const T a_free = -s * w_.row_u(q) + c * w_.row_v(q);
      if (a_free != T()) w_.turned_row.Set(q, a_free);
    }
    w_.turned_row.Set(pv, b.vv);
    w_.turned_row.Set(pu, T());
    ADDROW(pv, M, w_.turned_row, b.lo, b.hi);
    DEFZERP0(pu, M);
    M.DIAG(pu) = T();
  }

  using PairBlock = typename ConditionWork<Matrix>::PairBlock;

  ConditionWork<Matrix> w_;
  EdgeLoadRoutine edge_load_;
  Array1<T> loads_;
  Array1<T> forces_;
  std::vector<std::vector<Constraint<T>>> constraints_;
  std::vector<Prescription<T>> prescribed_;
  std::vector<TurnedNode<T>> turned_;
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

// Loads have no part in a natural-frequency run, nor in BAUND's decisions.
void NoEdgeLoad(double, double, double, double, double, const double*, const double*, double, double, double F[7]) {
  for (int j = 0; j <= 6; ++j) F[j] = 0;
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

template <class T>
BoundaryResult ConditionDecisions(const SolverMesh& mesh, const DofLayout& dofs, const ConditionTables<T>& tables) {
  const int n = dofs.NEQNS;
  SparseSymmetricMatrix<T> diagonal =
      SparseSymmetricMatrix<T>::FromRows(n, std::vector<EnvIndex>(static_cast<size_t>(n) + 1, 0), LargeVector<int>());
  for (int i = 1; i <= n; ++i) diagonal.DIAG(i) = T(1);
  Array1<T> rhs;
  return BAUND(mesh, dofs, tables, NoEdgeLoad, diagonal, rhs);
}

template BoundaryResult ConditionDecisions(const SolverMesh&, const DofLayout&, const ComplexBoundaryTables&);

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
  for (const TieGroup& g : result.electrodes) out.Integer(g.representative, 6);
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
