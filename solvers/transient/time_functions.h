#pragma once
// The time functions of a transient run: every load and prescribed value
// follows g(t) = (A t + B) cos(2 pi W t + F), t the absolute time, with its
// own A, B, W, F in each time interval.
//
// GRnomfun.TXT numbers the functions of the model edges' conditions: its
// header counts the numbered displacement slots (U family: Un, Ut and a
// prescribed potential), the numbered load slots (F family: normal and
// tangential traction, surface charge), the floating-electrode groups (FQ)
// and the punches (ST); then one row of eight per model edge: the numbers of
// its slots Un, Ut, Phi, SigmaN, SigmaT, Dn (0: the slot has no function)
// and two running numbers of the edge that the solver does not use. Each
// family's coefficients come from four files, A, B, W, F ("AU.TXT" ...,
// "AF.TXT" ..., "AFQ.TXT" ..., "AST.TXT" ..., and "AFF.TXT" ... for the
// vertex forces, two entries per vertex with a force), one value per line,
// interval by interval, item by item within an interval.
//
// A condition without a function acts with g = 1 from the start on: a slot
// numbered 0, every condition of a model without GRnomfun.TXT, and the items
// of the families FF, FQ and ST when their files are missing or number fewer
// items than the model has (each such case is named in `notes`).
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers::transient {

/// One family's coefficient tables: items x intervals, 1-based.
class TimeFunctionFamily {
 public:
  TimeFunctionFamily() = default;
  TimeFunctionFamily(int items, int NINT);

  int items() const { return A.rows(); }
  /// TFVAL: (A t + B) cos(2 pi W t + F) of item K in interval J (both 1-based).
  double Value(int K, int J, double t) const;

  Table2<double> A, B, W, F;
};

/// Reads the family's four files `A<suffix>` ... `F<suffix>` in `folder`
/// (names matched without regard to case): `items` x `NINT` values each,
/// one per line. Refuses (SolverInputError naming file and line) a missing
/// or short file, a value that is not a finite number.
TimeFunctionFamily ReadTimeFunctionFamily(const std::filesystem::path& folder, const std::string& suffix, int items,
                                          int NINT);

/// Slots of a GRnomfun.TXT row.
enum NomfunSlot { kSlotUn = 1, kSlotUt, kSlotPhi, kSlotSigmaN, kSlotSigmaT, kSlotDn };

struct TimeFunctions {
  bool numbered = false;  ///< GRnomfun.TXT was there
  Table2<int> NOMF;       ///< NGR x 8
  TimeFunctionFamily U, F, FF, FQ, ST;
  bool has_FF = false, has_FQ = false, has_ST = false;  ///< the family's files were read
  std::vector<std::string> notes;  ///< conditions that act with g = 1 for want of a function
};

/// Reads GRnomfun.TXT and the coefficient files for a model of NGR model
/// edges, NINT intervals and NFF vertex-force entries. Refuses a row count
/// other than NGR, a slot number past its family's count, and the files of a
/// family with a count; a missing GRnomfun.TXT leaves every condition at
/// g = 1 (noted).
TimeFunctions ReadTimeFunctions(const std::filesystem::path& folder, int NGR, int NINT, int NFF);

}  // namespace morvis::solvers::transient
