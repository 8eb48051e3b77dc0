#pragma once
// Boolean conditions of IF, DO and OD, evaluated in long double by recursive
// descent over ExpressionScanner tokens, with the tolerant logic of
// float_logic.h. Truth values are 1 and 0.
//
// Precedence, highest first:
//
//   level  operators                      associativity
//   1      unary -   NOT                  prefix (NOT A = 8 is (NOT A) = 8)
//   2      *  /                           left
//   3      +  -                           left
//   4      =  ==  <>  <  >  <=  >=        left
//   5      AND                            left
//   6      OR                             left
//
// Operands: numbers, TRUE (1), FALSE (0), user variables (their DEFAULT as a
// real) and parentheses. Semantics:
//   =, ==   FloatEqual: equal within the tolerance;  <> its negation
//   <, >, <=, >=  exact comparison
//   AND, OR, NOT  FloatAnd, FloatOr, FloatNot: |x| below the tolerance is false
//   /       fails when |divisor| is below the tolerance
// Every operand is evaluated (no short cut); an undefined variable, a syntax
// error or a failing division makes the whole condition fail. The final test
// is exact: a result of 1e-20 counts as true.
#include <string_view>

namespace morvis {

inline constexpr int kMaxConditionDepth = 200;

/// True when the condition evaluated; `truth` is then its value != 0.
/// On failure `truth` is set to true (and must not be used).
bool EvaluateCondition(std::string_view text, bool& truth);

}  // namespace morvis
