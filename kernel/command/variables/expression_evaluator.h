#pragma once
// Arithmetic expressions of EVAL and of FOR bounds, evaluated in long double
// by recursive descent over ExpressionScanner tokens.
//
// Precedence, highest first (the same ladder as conditions, see
// condition_evaluator.h; NOT and the comparisons exist only there):
//
//   level  operators          associativity
//   1      unary -  unary +   prefix (binds tighter than ^: -2^2 = 4)
//   2      ^                  right (2^3^2 = 2^9)
//   3      *  /               left
//   4      +  -               left
//
// Operands: numbers, parentheses, user variables (their DEFAULT as a real),
// the constant PI (when no variable PI exists) and the functions ABS, SQR,
// SQRT, SIN, COS, TAN, ARCTAN, EXP, LN, LOG (decimal), ROUND (half to even)
// and TRUNC, each with one argument in parentheses.
//
// Failures carry one of the error codes 0..7 (texts in ParseErrorTexts) and
// the 1-based position in the trimmed text where the evaluation stopped.
// Division by zero and results that are not finite (overflow, SQRT of a
// negative number, LN of 0) fail with code 7 at the operator or function,
// so no INF or NAN ever reaches a variable.
#include <array>
#include <string>
#include <string_view>

namespace morvis {

enum ExpressionErrorCode {
  kNoError = 0,
  kStackOverflow = 1,             // nesting deeper than kMaxExpressionDepth
  kBadCellRange = 2,              // kept for the numbering of the texts; never raised
  kExpectedExpression = 3,
  kExpectedOperator = 4,
  kExpectedOpeningParenthesis = 5,
  kExpectedOperatorOrClosing = 6,
  kInvalidNumericExpression = 7,
};

inline constexpr int kMaxExpressionDepth = 200;

/// Texts of the error codes 0..7, as EVAL reports them.
extern const std::array<const char*, 8> ParseErrorTexts;

struct ExpressionError {
  int code = kNoError;
  int position = 0;
  /// A name that gave no number, said: "переменная W не определена", or
  /// "значение переменной W не число: \"1) 0.16E+06\""; empty otherwise.
  std::string name_fault;
};

/// Evaluates the trimmed text. True when it evaluated; on failure `value` is
/// untouched and `error` (when given) tells why and where.
bool EvaluateExpression(std::string_view text, long double& value, ExpressionError* error = nullptr);

}  // namespace morvis
