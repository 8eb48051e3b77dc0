/*
 * Sorts the equations of a constrained system into mechanical, electric and left-out ones, then
 * cuts the matching blocks out of the full stiffness and mass rows. EquationRoles turns the
 * conditions into one role per solver position, and SPLITB takes these roles through three steps:
 * number the members of each block, size the block envelopes, and copy the entries. The copy
 * visits only stored columns left of the diagonal, so each coupled pair is met once, in the row of
 * its later equation.
 */
#include "solvers/piezo/block_partition.h"

#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers::piezo {
namespace {

enum class Block { kNone, kMechanical, kElectric };

// A representative counts as electric whatever its kind, so its role is tested before the kind.
Block BlockOf(EquationRole role, int kind) {
  if (role == EquationRole::kRepresentative) return Block::kElectric;
  if (role != EquationRole::kFree) return Block::kNone;
  if (kind == kDofU || kind == kDofV) return Block::kMechanical;
  if (kind == kDofPhi) return Block::kElectric;
  return Block::kNone;  // kinds no block of the eigenproblem holds
}

/// Row pointers of a block: row k stores the block columns its full row
/// reaches (the block members among FirstColumn(F) .. F - 1).
Array1<EnvIndex> BlockProfile(const EnvelopeMatrix<double>& K, const Array1<Block>& block, const Array1<int>& map,
                              Block which) {
  const int n = map.size();
  Array1<EnvIndex> xenv(n + 1);
  xenv(1) = 1;
  for (int k = 1; k <= n; ++k) {
    const int F = map(k);
    int band = 0;
    // If row F = 7 starts at column 3 and columns 3 to 6 are mechanical, electric, mechanical,
    // electric, the mechanical band is 2. The copy loop in SPLITB applies the same test over the
    // same columns, so its entries fill exactly this band.
    for (int j = K.FirstColumn(F); j < F; ++j) band += block(j) == which ? 1 : 0;
    xenv(k + 1) = xenv(k) + band;
  }
  return xenv;
}

}  // namespace

Array1<EquationRole> EquationRoles(int NEQNS, const BoundaryResult& conditions) {
  Array1<EquationRole> roles(NEQNS, EquationRole::kFree);
  for (int p : conditions.prescribed) roles(p) = EquationRole::kPrescribed;
  // The free component v' of a turned node stays an unknown, with its mass.
  for (const LocalAxes& l : conditions.local_axes) roles(l.position_u) = EquationRole::kTurnedFixed;
  for (const TieGroup& g : conditions.electrodes) {
    for (int p : g.members) roles(p) = EquationRole::kMember;
    // Set after the members, so a representative that is also listed among them keeps its own
    // role.
    roles(g.representative) = EquationRole::kRepresentative;
  }
  return roles;
}

BlockPartition SPLITB(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M, const DofLayout& dofs,
                      const Array1<EquationRole>& roles, const std::vector<TieGroup>& electrodes) {
  const int n = K.size();
  BlockPartition b;
  // Block of every position and its index in the block, in solver order.
  Array1<Block> block(n, Block::kNone);
  Array1<int> index(n, 0);
  std::vector<int> mech, elec;
  for (int F = 1; F <= n; ++F) {
    block(F) = BlockOf(roles(F), dofs.DOFKND(dofs.DOFPRM(F)));
    if (block(F) == Block::kMechanical) {
      mech.push_back(F);
      index(F) = static_cast<int>(mech.size());
    } else if (block(F) == Block::kElectric) {
      elec.push_back(F);
      index(F) = static_cast<int>(elec.size());
    }
  }
  b.NMECH = static_cast<int>(mech.size());
  b.NELEC = static_cast<int>(elec.size());
  b.mech_map.assign(b.NMECH, 0);
  b.elec_map.assign(b.NELEC, 0);
  for (int k = 1; k <= b.NMECH; ++k) b.mech_map(k) = OneBased(mech, k);
  for (int k = 1; k <= b.NELEC; ++k) b.elec_map(k) = OneBased(elec, k);

  const Array1<EnvIndex> xmech = BlockProfile(K, block, b.mech_map, Block::kMechanical);
  b.Kuu.Reset(xmech);
  b.Muu.Reset(xmech);
  b.A.Reset(BlockProfile(K, block, b.elec_map, Block::kElectric));

  // Folded member entries of each representative (see the header).
  Array1<double> fold(n, 0.0);
  // Members are in no block, so the copy loop skips their columns and their share must be gathered
  // first. With K(R, R) = -5 and member entries -1 and -2, the fold is -3 and the diagonal of A
  // becomes 8.
  for (const TieGroup& g : electrodes)
    for (int j : g.members)
      if (j != g.representative) fold(g.representative) += K.Value(g.representative, j);

  for (int F = 1; F <= n; ++F) {
    if (block(F) == Block::kNone) continue;
    const int k = index(F);
    const double* krow = K.Row(F);
    const double* mrow = M.Row(F);
    const int first = K.FirstColumn(F);
    if (block(F) == Block::kMechanical) {
      b.Kuu.DIAG(k) = K.DIAG(F);
      b.Muu.DIAG(k) = M.DIAG(F);
      double* ku = b.Kuu.Row(k);
      double* mu = b.Muu.Row(k);
      int next = 0;
      for (int j = first; j < F; ++j) {
        const double value = krow[j - first];
        if (block(j) == Block::kMechanical) {
          ku[next] = value;
          mu[next] = mrow[j - first];  // stored whatever its value: one profile for both
          ++next;
        } else if (block(j) == Block::kElectric && value != 0) {
          b.C.rows.push_back(k);
          b.C.columns.push_back(index(j));
          b.C.values.push_back(value);
        }
      }
    } else {
      b.A.DIAG(k) = -(K.DIAG(F) + fold(F));
      double* a = b.A.Row(k);
      int next = 0;
      for (int j = first; j < F; ++j) {
        const double value = krow[j - first];
        if (block(j) == Block::kElectric) {
          a[next++] = -value;
        } else if (block(j) == Block::kMechanical && value != 0) {
          // Here the later equation is the electric one, so the indices swap places: the triplet's
          // row stays the mechanical index.
          b.C.rows.push_back(index(j));
          b.C.columns.push_back(k);
          b.C.values.push_back(value);
        }
      }
    }
  }
  return b;
}

void TRIMVT(const CouplingTriplets& C, const Array1<double>& x, Array1<double>& y) {
  for (int k = 0; k < C.size(); ++k) {
    const size_t t = static_cast<size_t>(k);
    // A triplet with row 1, column 2 and value 3 adds 6 to y(2) when x(1) = 2.
    y(C.columns[t]) += C.values[t] * x(C.rows[t]);
  }
}

}  // namespace morvis::solvers::piezo
