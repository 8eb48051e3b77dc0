/*
 * Decides truth and equality of computed numbers against a tolerance, which is asked for anew at
 * each comparison, so a changed source takes effect at once.
 */
#include "kernel/command/variables/float_logic.h"

#include <cmath>

namespace morvis {
namespace {

long double (*&Source())() {
  static long double (*source)() = nullptr;
  return source;
}

// A value exactly at the tolerance counts as true.
bool Reaches(long double x) { return std::fabs(x) >= LogicTolerance(); }

}  // namespace

long double LogicTolerance() { return Source() ? Source()() : kDefaultLogicTolerance; }

void SetLogicToleranceSource(long double (*source)()) { Source() = source; }

long double FloatNot(long double x) { return Reaches(x) ? 0 : 1; }
long double FloatAnd(long double a, long double b) { return Reaches(a) && Reaches(b) ? 1 : 0; }
long double FloatOr(long double a, long double b) { return Reaches(a) || Reaches(b) ? 1 : 0; }
long double FloatEqual(long double a, long double b) { return SameFloat(a, b) ? 1 : 0; }
// The difference is absolute: at 1e-11, the values 1e-12 and 5e-12 are equal.
bool SameFloat(long double a, long double b) { return std::fabs(a - b) < LogicTolerance(); }

}  // namespace morvis
