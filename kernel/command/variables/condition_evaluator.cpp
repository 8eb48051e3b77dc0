/*
 * Works out one condition as a number and reports whether it is nonzero. EvaluateCondition trims
 * the text and builds a ConditionParser, whose methods call each other from Or down to Primary,
 * loosest operator first, all reading the current token of one scanner. Each method consumes its
 * own part and leaves the next token to its caller. A syntax or value error is thrown as
 * ConditionFailed through all levels and becomes a false return.
 */
#include "kernel/command/variables/condition_evaluator.h"

#include <cmath>
#include <string>

#include "kernel/command/variables/expression_scanner.h"
#include "kernel/command/variables/float_logic.h"
#include "kernel/command/variables/variable_list.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

struct ConditionFailed {};

// One evaluation; each level of the table in the header is one method.
class ConditionParser {
 public:
  explicit ConditionParser(std::string_view text) : scanner_(text) {}

  long double Evaluate() {
    const long double value = Or();
    if (scanner_.Peek().kind != ExpressionToken::kEnd) throw ConditionFailed{};
    return value;
  }

 private:
  // Matches a token as operator or as word, so one call serves both + and AND. Names arrive
  // upper-cased, so "and" matches too; on a mismatch nothing is consumed.
  bool Take(std::string_view op) {
    const ExpressionToken& t = scanner_.Peek();
    if (!t.Is(op) && !t.IsWord(op)) return false;
    scanner_.Advance();
    return true;
  }

  long double Or() {
    long double value = And();
    while (Take("OR")) {
      // The right side is parsed even when value is already true: its tokens have to be consumed,
      // and an undefined name there must still fail the condition.
      const long double right = And();
      value = FloatOr(right, value);
    }
    return value;
  }

  long double And() {
    long double value = Comparison();
    while (Take("AND")) {
      const long double right = Comparison();
      value = FloatAnd(right, value);
    }
    return value;
  }

  // Chains run left to right on the 0 or 1 reached so far: 3 > 2 > 1 becomes 1 > 1, which is 0.
  long double Comparison() {
    long double left = Sum();
    for (;;) {
      // A copy, because o is still read after Advance has replaced the scanner's token.
      const ExpressionToken op = scanner_.Peek();
      if (op.kind != ExpressionToken::kOperator) return left;
      const std::string& o = op.text;
      if (o != "=" && o != "==" && o != "<>" && o != "<" && o != ">" && o != "<=" && o != ">=") return left;
      scanner_.Advance();
      const long double right = Sum();
      if (o == "=" || o == "==") left = FloatEqual(right, left);
      else if (o == "<>") left = FloatNot(FloatEqual(right, left));
      else if (o == "<") left = left < right ? 1 : 0;
      else if (o == ">") left = left > right ? 1 : 0;
      else if (o == "<=") left = left <= right ? 1 : 0;
      else left = left >= right ? 1 : 0;
    }
  }

  // An overflow fails the condition, as it fails EVAL: an infinity times 0
  // is NaN, which the truth test would take for true.
  static long double Finite(long double value) {
    if (!std::isfinite(value)) throw ConditionFailed{};
    return value;
  }

  long double Sum() {
    long double value = Product();
    for (;;) {
      if (Take("+")) value = Finite(value + Product());
      else if (Take("-")) value = Finite(value - Product());
      else return value;
    }
  }

  long double Product() {
    long double value = Unary();
    for (;;) {
      if (Take("*")) {
        value = Finite(value * Unary());
      } else if (Take("/")) {
        const long double right = Unary();
        // At the default tolerance of 1e-11, 1 / 1e-12 fails here although EVAL would compute it.
        if (std::fabs(right) < LogicTolerance()) throw ConditionFailed{};
        value = Finite(value / right);
      } else {
        return value;
      }
    }
  }

  long double Unary() {
    const bool minus = Take("-");
    const bool negate = !minus && Take("NOT");
    if (!minus && !negate) return Primary();
    Enter();
    const long double operand = Unary();
    Leave();
    return minus ? -operand : FloatNot(operand);
  }

  long double Primary() {
    const ExpressionToken token = scanner_.Peek();
    if (token.kind == ExpressionToken::kNumber) {
      scanner_.Advance();
      return token.number;
    }
    if (token.kind == ExpressionToken::kName) {
      // A keyword in operand position is a syntax error, as in "1 AND OR 2", so a variable with
      // such a name cannot be read here. TRUE and FALSE likewise win over variables of those
      // names.
      if (token.text == "AND" || token.text == "OR" || token.text == "NOT") throw ConditionFailed{};
      scanner_.Advance();
      if (token.text == "TRUE") return 1;
      if (token.text == "FALSE") return 0;
      long double value = 0;
      if (!GetVariableValue(token.text, value)) throw ConditionFailed{};
      return value;
    }
    if (!Take("(")) throw ConditionFailed{};
    Enter();
    const long double value = Or();
    Leave();
    if (!Take(")")) throw ConditionFailed{};
    return value;
  }

  void Enter() {
    // Level 200 still passes, 201 throws. A throw skips the matching Leave, which does not matter
    // because the parser is discarded with it.
    if (++depth_ > kMaxConditionDepth) throw ConditionFailed{};
  }
  void Leave() { --depth_; }

  ExpressionScanner scanner_;
  int depth_ = 0;
};

}  // namespace

bool EvaluateCondition(std::string_view text, bool& truth) {
  truth = true;
  try {
    // A named local, so that it outlives the parser, whose scanner holds only a view of it.
    const std::string trimmed = Trim(text);
    const long double value = ConditionParser(trimmed).Evaluate();
    truth = value != 0;
    return true;
  } catch (const ConditionFailed&) {
    return false;
  }
}

}  // namespace morvis
