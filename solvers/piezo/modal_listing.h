#pragma once
// The listing REZULT1.TXT of the natural-frequency solver: the shared lines
// and those of its own stages, one method per kind of line, in the order the
// run writes them.
#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers::piezo {

class ModalListing : public SolverListing {
 public:
  using SolverListing::SolverListing;

  /// Five lines: 1, c1, c2, sqrt(c1 / c2), sqrt(c1 c2).
  void ScaleFactors(double c1, double c2);
  /// The flag of the electric block's factorisation: 0 done, 1 failed.
  void ElectricFlag(int flag);
};

}  // namespace morvis::solvers::piezo
