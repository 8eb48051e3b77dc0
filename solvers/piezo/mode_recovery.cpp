/*
 * Expands an eigenvector of the condensed problem to all unknowns, passing from block order
 * through solver order to the DOF numbering. The constructor accepts only blocks whose sizes match
 * the maps.
 */
#include "solvers/piezo/mode_recovery.h"

#include <stdexcept>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/factorisation/envelope_factor.h"

namespace morvis::solvers::piezo {

ModeRecovery::ModeRecovery(const DofLayout& dofs, const BoundaryResult& conditions, const Array1<int>& mech_map,
                           const Array1<int>& elec_map, RecoveryBlocks blocks)
    : dofs_(dofs), conditions_(conditions), mech_map_(mech_map), elec_map_(elec_map), blocks_(std::move(blocks)) {
  if (blocks_.NMECH != mech_map_.size() || blocks_.NELEC != elec_map_.size())
    throw std::invalid_argument("the block files do not belong to this model");
}

Array1<double> ModeRecovery::Recover(std::span<const double> u) const {
  const int nmech = blocks_.NMECH;
  Array1<double> mech(nmech);
  for (int k = 1; k <= nmech; ++k) mech(k) = OneBased(u, k);

  // phi = A^-1 C^T u with A = L L^T (nothing to solve in an elastic body).
  Array1<double> phi(blocks_.NELEC, 0.0);
  if (blocks_.NELEC > 0) {
    TRIMVT(blocks_.C, mech, phi);
    ELSLV<ZeroTest::kExact>(blocks_.A_factor, phi);
    EUSLV<ZeroTest::kExact>(blocks_.A_factor, phi);
  }

  // Positions that neither map reaches keep this zero unless an electrode tie fills them below.
  Array1<double> x(dofs_.NEQNS, 0.0);  // solver order
  for (int k = 1; k <= nmech; ++k) x(mech_map_(k)) = mech(k);
  for (int k = 1; k <= blocks_.NELEC; ++k) x(elec_map_(k)) = phi(k);
  TurnBackLocalAxes(conditions_.local_axes, x);
  // Must follow the placing of phi, which gives the representative its potential.
  for (const TieGroup& g : conditions_.electrodes)
    for (int p : g.members) x(p) = x(g.representative);

  Array1<double> solution(dofs_.NEQNS);
  // DOFPRM takes a solver position to its DOF number: if DOFPRM(3) = 7, x(3) becomes solution(7).
  for (int i = 1; i <= dofs_.NEQNS; ++i) solution(dofs_.DOFPRM(i)) = x(i);
  return solution;
}

}  // namespace morvis::solvers::piezo
