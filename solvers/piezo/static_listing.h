#pragma once
// The listing REZULT1.TXT of the static solvers (Windows-1251, as the user
// reads it on the morvis side), one method per kind of line, in the order the
// run writes them.
#include "solvers/piezo/rezult_listing.h"

namespace morvis::solvers::piezo {

class StaticListing : public RezultListing {
 public:
  using RezultListing::RezultListing;

  void NodeGraph(int NFULL, int xadj_end);
  void DofNumbering(int NFULL, int chadj_end, int NEQNS, int uadj_end);
  void Envelope(int NEQNS, long long xenv_end, long long ENVSZE);
  void AfterConditions(int NEQNS, long long xenvs_end);
  void Flag(int IFLAG);
};

}  // namespace morvis::solvers::piezo
