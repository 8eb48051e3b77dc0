#include "solvers/transient/transient_conditions.h"

#include <map>
#include <numbers>
#include <set>
#include <string>

#include "solvers/common/conditions/condition_notes.h"
#include "solvers/transient/newmark_kernels.h"

namespace morvis::solvers::transient {
namespace {

enum Family { kConstant, kFamilyU, kFamilyF, kFamilyFF, kFamilyFQ };
using ItemKey = std::pair<int, int>;  // family, item number (0 for g = 1)

// The GRUSF pair (values at V1 and V2) of each time-function slot.
constexpr int kSlotColumn[kSlotDn + 1] = {0, kGrusfUn1, kGrusfUt1, kGrusfPhi1, kGrusfSigmaN1, kGrusfSigmaT1, kGrusfDn1};

// Who drives each value of the tables: GRUSF slot k of model edge g (its
// pair from kSlotColumn[k]) and GRVF column c of vertex row i. Electrode
// charges and punch forces are no part of the vectors (they act on a group's
// equation) and get no owner.
struct ValueOwners {
  Table2<ItemKey> edge;    // NGR x 6 slots
  Table2<ItemKey> vertex;  // NGRF x 4 values (displacements and forces)
};

constexpr ItemKey kNone{-1, 0};

ValueOwners FindOwners(const BoundaryTables& t, const TimeFunctions& f) {
  ValueOwners o{Table2<ItemKey>(t.NGR, kSlotDn, kNone), Table2<ItemKey>(t.NGRF, kGrvfFty, kNone)};
  for (int g = 1; g <= t.NGR; ++g)
    for (int k = kSlotUn; k <= kSlotDn; ++k) {
      // A group's value follows the group's function (FQ, ST).
      if (k == kSlotPhi && t.GR(g, kGrPhiKind) == 2) continue;
      if (k == kSlotSigmaN && t.GR(g, kGrSigmaNKind) == 2) continue;
      const int n = f.NOMF(g, k);
      o.edge(g, k) = n == 0 ? ItemKey{kConstant, 0} : ItemKey{k <= kSlotPhi ? kFamilyU : kFamilyF, n};
    }
  int entry = 0;  // vertex-force entries: two per vertex with a force
  for (int i = 1; i <= t.NGRF; ++i) {
    o.vertex(i, kGrvfUnx) = o.vertex(i, kGrvfUty) = {kConstant, 0};
    const bool forced = t.GRF(i, kGrfFnxKind) != 0 || t.GRF(i, kGrfFtyKind) != 0;
    for (int c = kGrvfFnx; c <= kGrvfFty; ++c) {
      const int K = forced ? ++entry : 0;
      o.vertex(i, c) = f.has_FF && K >= 1 && K <= f.FF.items() ? ItemKey{kFamilyFF, K} : ItemKey{kConstant, 0};
    }
  }
  return o;
}

const TimeFunctionFamily* FamilyOf(const TimeFunctions& functions, int code) {
  switch (code) {
    case kFamilyU: return &functions.U;
    case kFamilyF: return &functions.F;
    case kFamilyFF: return &functions.FF;
    case kFamilyFQ: return &functions.FQ;
    default: return nullptr;
  }
}

}  // namespace

TransientConditions::TransientConditions(const SolverMesh& mesh, const DofLayout& dofs, const BoundaryTables& tables,
                                         EdgeLoadRoutine edge_load, const TimeFunctions& functions, bool axisymmetric)
    : mesh_(mesh), dofs_(dofs), tables_(tables), edge_load_(edge_load), notes_(functions.notes) {
  SplitByTimeFunction(functions);
  NoteUnappliedConditions();
  AddGroupItems(functions, axisymmetric);
}

void TransientConditions::SplitByTimeFunction(const TimeFunctions& functions) {
  const ValueOwners owners = FindOwners(tables_, functions);
  std::map<ItemKey, int> seen;
  for (int g = 1; g <= tables_.NGR; ++g)
    for (int k = kSlotUn; k <= kSlotDn; ++k) seen.emplace(owners.edge(g, k), 0);
  for (int i = 1; i <= tables_.NGRF; ++i)
    for (int c = 1; c <= kGrvfFty; ++c) seen.emplace(owners.vertex(i, c), 0);
  seen.erase(kNone);
  // Each function's share: the tables with its values only.
  for (const auto& [key, unused] : seen) {
    BoundaryTables part = tables_;
    for (int g = 1; g <= tables_.NGR; ++g)
      for (int k = kSlotUn; k <= kSlotDn; ++k)
        if (owners.edge(g, k) != key) part.GRUSF(g, kSlotColumn[k]) = part.GRUSF(g, kSlotColumn[k] + 1) = 0;
    for (int i = 1; i <= tables_.NGRF; ++i)
      for (int c = 1; c <= kGrvfFty; ++c)
        if (owners.vertex(i, c) != key) part.GRVF(i, c) = 0;
    const ConditionVectors v = BoundaryVectors(mesh_, dofs_, part, edge_load_);
    Item item;
    item.family = FamilyOf(functions, key.first);
    item.K = key.second;
    for (int p = 1; p <= dofs_.NEQNS; ++p) {
      if (v.loads(p) != 0) item.loads.emplace_back(p, v.loads(p));
      if (v.values(p) != 0) item.values.emplace_back(p, v.values(p));
    }
    if (!item.loads.empty() || !item.values.empty()) items_.push_back(std::move(item));
  }
}

void TransientConditions::NoteUnappliedConditions() {
  // A tangential punch acts on nothing; a punch whose normal displacement is
  // prescribed ties nothing (its nodes are held).
  for (std::string& note : UnappliedStampNotes(tables_, true, "the transient solvers"))
    notes_.push_back(std::move(note));
  for (int g = 1; g <= tables_.NGR; ++g) {
    if (tables_.GR(g, kGrHardWall) == 2 && tables_.GR(g, kGrAcousticKind) == 1)
      notes_.push_back("model edge " + std::to_string(g) + ": a psi tie on a free surface (psi = 0) is not applied");
  }
}

void TransientConditions::AddGroupItems(const TimeFunctions& functions, bool axisymmetric) {
  // Floating electrodes, punches and psi ties: groups in the order the
  // conditions meet them, each with the value of the edge that opens it and
  // the group's function (FQ; ST, where the psi ties follow the punches).
  const auto group = [&](int kind, int key, double value, int K, bool has, const TimeFunctionFamily& family,
                         const std::string& what) {
    Item item;
    item.group = {kind, key};
    item.value = value;
    if (has && K <= family.items()) {
      item.family = &family;
      item.K = K;
    } else if (functions.numbered) {
      notes_.push_back(what + " with g = 1");
    }
    items_.push_back(std::move(item));
  };
  std::set<int> electrodes, punches, psi_ties;
  const auto first = [](std::set<int>& met, int key) { return met.insert(key).second; };
  std::vector<int> psi_edges;
  for (int t = 1; t <= mesh_.NT; ++t)
    for (int j = 1; j <= 3; ++j) {
      const int g = mesh_.IEDGE(mesh_.ITRI(t, j), 4);
      if (g == 0) continue;
      const int key = tables_.GR(g, kGrGroup);
      if (tables_.GR(g, kGrPhiKind) == 2 && first(electrodes, key))
        group(kDofPhi, key, tables_.GRUSF(g, kGrusfPhi1), static_cast<int>(electrodes.size()), functions.has_FQ,
              functions.FQ, "floating electrode " + std::to_string(key) + " has no time function: its charge acts");
      if (MakesPunchGroup(tables_, mesh_, g, mesh_.MATEL(t)) && first(punches, g))
        group(kDofU, g, tables_.GRUSF(g, kGrusfSigmaN1), static_cast<int>(punches.size()), functions.has_ST,
              functions.ST, "the punch on model edge " + std::to_string(g) + " has no time function: its force acts");
      if (MakesPsiTieGroup(tables_, mesh_, g, mesh_.MATEL(t)) && first(psi_ties, g)) psi_edges.push_back(g);
    }
  // The psi tie's value is also the edge's surface charge, so the table keeps
  // it and a whole ring's value becomes the per-radian one here.
  const double scale = axisymmetric ? 1 / (2 * std::numbers::pi) : 1.0;
  for (size_t i = 0; i < psi_edges.size(); ++i) {
    const int g = psi_edges[i];
    group(kDofPsi, g, scale * tables_.GRUSF(g, kGrusfDn1), static_cast<int>(punches.size() + i + 1), functions.has_ST,
          functions.ST, "the psi tie on model edge " + std::to_string(g) + " has no time function: its value acts");
  }
}

void TransientConditions::Constrain(SparseSymmetricMatrix<double>& E) {
  unconstrained_ = E;
  Array1<double> ignored;
  result_ = BAUND(mesh_, dofs_, tables_, edge_load_, E, ignored);
  diagonal_.assign(E.size(), 0.0);
  for (int i = 1; i <= E.size(); ++i) diagonal_(i) = E.DIAG(i);
  // A group's value acts on its representative; a punch's force, a vector
  // along its normal in global axes, on the representative's node.
  group_loads_.clear();
  for (const TieGroup& g : result_.electrodes)
    group_loads_.push_back({{kDofPhi, g.key}, {{g.representative, 1.0}}});
  for (const TieGroup& g : result_.psi_ties)
    group_loads_.push_back({{kDofPsi, g.key}, {{g.representative, 1.0}}});
  for (const TieGroup& g : result_.punches) {
    const int node = dofs_.DOFNOD(dofs_.DOFPRM(g.representative));
    group_loads_.push_back(
        {{kDofU, g.key}, {{dofs_.PositionOf(node, kDofU), g.nx}, {dofs_.PositionOf(node, kDofV), g.ny}}});
  }
}

void TransientConditions::Load(Array1<double>& F) const {
  F.assign(dofs_.NEQNS, 0.0);
  for (const Item& item : items_) {
    if (item.loads.empty() && item.group.first == 0) continue;
    const double g = G(item);
    for (const auto& [p, v] : item.loads) F(p) += g * v;
    if (item.group.first != 0)
      for (const GroupLoad& at : group_loads_)
        if (at.group == item.group)
          for (const auto& [p, share] : at.shares) F(p) += g * share * item.value;
  }
}

void TransientConditions::Prescribe(Array1<double>& RHS) const {
  const int n = dofs_.NEQNS;
  w_.assign(n, 0.0);
  bool moving = false;
  for (const Item& item : items_) {
    if (item.values.empty()) continue;
    const double g = G(item);
    for (const auto& [p, v] : item.values) w_(p) += g * v;
    moving = moving || g != 0;
  }
  if (moving) {
    MultiplySymmetric(unconstrained_, w_, Ew_);
    for (int i = 1; i <= n; ++i) RHS(i) -= Ew_(i);
  }
  for (const LocalAxes& a : result_.local_axes)
    RHS(a.position_v) = -a.s * RHS(a.position_u) + a.c * RHS(a.position_v);
  for (const LocalAxes& a : result_.punch_frames) {
    const double ru = RHS(a.position_u), rv = RHS(a.position_v);
    RHS(a.position_u) = a.c * ru + a.s * rv;
    RHS(a.position_v) = -a.s * ru + a.c * rv;
  }
  for (const auto* groups : {&result_.electrodes, &result_.punches, &result_.psi_ties})
    for (const TieGroup& g : *groups) {
      double sum = 0;
      for (size_t k = 0; k < g.members.size(); ++k) {
        sum += g.signs[k] * RHS(g.members[k]);
        RHS(g.members[k]) = 0;
      }
      RHS(g.representative) = sum;
    }
  for (int p : result_.prescribed) RHS(p) = diagonal_(p) * w_(p);
  for (const LocalAxes& a : result_.local_axes)
    RHS(a.position_u) = diagonal_(a.position_u) * (a.c * w_(a.position_u) + a.s * w_(a.position_v));
}

}  // namespace morvis::solvers::transient
