#pragma once
// The tolerant logic of conditions: truth values are 1 and 0, and a value
// counts as false, and two values as equal, within the program-wide geometric
// tolerance ("Precision", 1e-11 at start).
namespace morvis {

inline constexpr long double kDefaultLogicTolerance = 1e-11L;

/// The tolerance in force: what the installed source gives, else 1e-11.
long double LogicTolerance();
/// Where the tolerance comes from: the geometry helpers own the program-wide
/// value and install a reader of it here; nullptr restores the default.
void SetLogicToleranceSource(long double (*source)());

/// 1 when |x| < tolerance, else 0.
long double FloatNot(long double x);
/// 1 when |a| and |b| both reach the tolerance.
long double FloatAnd(long double a, long double b);
/// 1 when |a| or |b| reaches the tolerance.
long double FloatOr(long double a, long double b);
/// 1 when |a - b| < tolerance.
long double FloatEqual(long double a, long double b);
bool SameFloat(long double a, long double b);

}  // namespace morvis
