#include "solvers/piezo/static_listing.h"

namespace morvis::solvers::piezo {

void StaticListing::NodeGraph(int NFULL, int xadj_end) {
  out_.Write("('NFULL=',I5,'  XADJ(NFULL+1)=',I5)", {NFULL, xadj_end});
}

void StaticListing::DofNumbering(int NFULL, int chadj_end, int NEQNS, int uadj_end) {
  out_.Write("('NFULL=',I5,'  CHADJ(NFULL+1)=',I6)", {NFULL, chadj_end});
  out_.Write("('NEQNS=',I5,'  UADJ(NEQNS+1)=',I6)", {NEQNS, uadj_end});
}

// The envelope ends are 64-bit and get I10, against I5 and I6 for the graph pointers.
void StaticListing::Envelope(int NEQNS, long long xenv_end, long long ENVSZE) {
  out_.Write("('NEQNS=',I5,'  XENV(NEQNS+1)=',I10,' ENVSZE=',I10)", {NEQNS, xenv_end, ENVSZE});
}

void StaticListing::AfterConditions(int NEQNS, long long xenvs_end) {
  out_.Write("('После BAUND ',' NEQNS=',I5,'  XENVS(NEQNS+1)=',I10)", {NEQNS, xenvs_end});
}

void StaticListing::Flag(int IFLAG) { out_.Write("(' IFLAG',I3)", {IFLAG}); }

}  // namespace morvis::solvers::piezo
