#pragma once
// The coefficients of the edge conditions' time functions
// (A·t + B)·cos(2π·W·t + F) per time interval: Au.txt, Bu.txt, Wu.txt, Fu.txt
// for the displacement group (Un, Ut, Phi) and AF.txt, BF.txt, WF.txt, FF.txt
// for the load group (SigmaN, SigmaT, Dn). Every condition whose condition
// mask is set gives one line per interval; the solver reads as many lines as
// GrNomFun.txt numbers conditions, so a condition whose coefficient cannot be
// found refuses its file instead of leaving its line out.
#include <cstdint>
#include <string>

namespace morvis {

class Object_2D;

struct ConditionFunction;

/// Coefficient `coefficient` (0 A, 1 B, 2 W, 3 F) of the function's four numbers.
std::int32_t CoefficientNumber(const ConditionFunction& function, int coefficient);

/// Value of interval `interval` of the coefficient record numbered `number`;
/// SolverInputRefusal when no record has the number or it has too few values.
long double CoefficientValue(const Object_2D& document, std::int32_t number, int interval);

/// One file: for each time interval, each geometry edge, each condition of
/// the group (`load_group` false: 0..2, true: 3..5) with its mask bit set, the
/// value of coefficient `coefficient` (0 A, 1 B, 2 W, 3 F) (R).
std::string TimeFunctionCoefficientText(const Object_2D& document, bool load_group, int coefficient);

/// Brings the stored condition masks up to date, then writes the eight files
/// in the order Au, Bu, Wu, Fu, AF, BF, WF, FF, stopping at the first failure.
void WriteTimeFunctionCoefficients(Object_2D& document);

}  // namespace morvis
