/*
 * Computes one arithmetic expression or reports an error code with its position.
 * EvaluateExpression trims the text and runs an ExpressionParser, where Sum calls Product, Power,
 * Unary and Primary in turn, and parentheses lead from Primary back to Sum. All levels share one
 * scanner and one nesting counter. An error at any level is thrown as a Failure and becomes the
 * caller's ExpressionError.
 */
#include "kernel/command/variables/expression_evaluator.h"

#include <cmath>
#include <numbers>
#include <string>

#include "kernel/command/variables/expression_scanner.h"
#include "kernel/command/variables/variable_list.h"
#include "platform/text_case.h"

namespace morvis {

// Indexed by ExpressionErrorCode, so the order of the texts must follow the enum.
const std::array<const char*, 8> ParseErrorTexts = {
    "No Error",
    "Parser stack overflow.",
    "Bad cell range.",
    "Expected expression.",
    "Expected operator.",
    "Expected opening parenthesis.",
    "Expected operator or closing parenthesis.",
    "Invalidad numeric expression.",
};

namespace {

struct Failure {
  int code;
  int position;
  std::string name_fault = {};
};

// Why `name` gave no number: the variable is missing, or its value is no
// number (a list entry such as "1) 0.16E+06"). Shown cut to a readable length.
std::string NameFault(const std::string& name) {
  // The checks go from missing to unreadable to not numeric; the last text is reached only when a
  // DEFAULT was read.
  if (VariableList().IndexOf(name) < 0) return "переменная " + name + " не определена";
  std::string text;
  if (!ReadVariableDefault(name, text)) return "переменная " + name + " не содержит значения DEFAULT";
  constexpr std::size_t kShown = 60;
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return "значение переменной " + name + " не число: \"" + text + "\"";
}

struct Function {
  std::string_view name;
  long double (*apply)(long double);
};

// Names are upper-case because the scanner delivers names that way. SQR is the square, SQRT the
// root, and angles are in radians. Results that are not finite, such as LN of 0, are caught by
// Checked in Named, not here.
const Function kFunctions[] = {
    {"ABS", [](long double x) { return std::fabs(x); }},
    {"SQR", [](long double x) { return x * x; }},
    {"SQRT", [](long double x) { return std::sqrt(x); }},
    {"SIN", [](long double x) { return std::sin(x); }},
    {"COS", [](long double x) { return std::cos(x); }},
    {"TAN", [](long double x) { return std::tan(x); }},
    {"ARCTAN", [](long double x) { return std::atan(x); }},
    {"EXP", [](long double x) { return std::exp(x); }},
    {"LN", [](long double x) { return std::log(x); }},
    {"LOG", [](long double x) { return std::log10(x); }},
    {"ROUND", [](long double x) { return std::rint(x); }},
    {"TRUNC", [](long double x) { return std::trunc(x); }},
};

const Function* FindFunction(std::string_view name) {
  for (const Function& f : kFunctions)
    if (f.name == name) return &f;
  return nullptr;
}

// One evaluation; each grammar level of the table in the header is one method.
class ExpressionParser {
 public:
  explicit ExpressionParser(std::string_view text) : scanner_(text) {}

  long double Evaluate() {
    const long double value = Sum();
    // A complete sum followed by something else: "2 3" fails with code 4 at position 3.
    if (scanner_.Peek().kind != ExpressionToken::kEnd) Fail(kExpectedOperator);
    return value;
  }

 private:
  [[noreturn]] void Fail(int code) { Fail(code, scanner_.Peek().position); }
  [[noreturn]] static void Fail(int code, int position) { throw Failure{code, position}; }

  // A result that is not a finite number fails at the operator that made it.
  static long double Checked(long double value, int position) {
    if (!std::isfinite(value)) Fail(kInvalidNumericExpression, position);
    return value;
  }

  long double Sum() {
    long double value = Product();
    for (;;) {
      const ExpressionToken& op = scanner_.Peek();
      if (!op.Is("+") && !op.Is("-")) return value;
      // op refers to the scanner's current token, which Advance overwrites, so sign and position
      // are saved first.
      const bool plus = op.Is("+");
      const int at = op.position;
      scanner_.Advance();
      const long double right = Product();
      value = Checked(plus ? value + right : value - right, at);
    }
  }

  long double Product() {
    long double value = Power();
    for (;;) {
      const ExpressionToken& op = scanner_.Peek();
      if (!op.Is("*") && !op.Is("/")) return value;
      const bool times = op.Is("*");
      const int at = op.position;
      scanner_.Advance();
      const long double right = Power();
      // Only an exact 0 is refused; a tiny divisor is allowed as long as the quotient stays
      // finite.
      if (!times && right == 0) Fail(kInvalidNumericExpression, at);
      value = Checked(times ? value * right : value / right, at);
    }
  }

  long double Power() {
    const long double base = Unary();
    if (!scanner_.Peek().Is("^")) return base;
    const int at = scanner_.Peek().position;
    scanner_.Advance();
    Enter();
    // Recursing to the right makes 2^3^2 take 3^2 = 9 as its exponent and give 512. The exponent
    // may carry a sign, since Power starts with Unary: 2^-1 is 0.5.
    const long double exponent = Power();
    Leave();
    // pow gives NaN for a negative base with a fractional exponent, as in (-8)^0.5, and that fails
    // at the ^.
    return Checked(std::pow(base, exponent), at);
  }

  long double Unary() {
    const ExpressionToken& op = scanner_.Peek();
    if (!op.Is("-") && !op.Is("+")) return Primary();
    const bool minus = op.Is("-");
    scanner_.Advance();
    Enter();
    const long double value = Unary();
    Leave();
    return minus ? -value : value;
  }

  long double Primary() {
    const ExpressionToken token = scanner_.Peek();
    switch (token.kind) {
      case ExpressionToken::kNumber:
        scanner_.Advance();
        return token.number;
      case ExpressionToken::kBadNumber:
        Fail(kInvalidNumericExpression);
      case ExpressionToken::kName:
        scanner_.Advance();
        return Named(token);
      default:
        break;
    }
    // Anything else cannot start an operand: "2+" fails with code 3 at position 3, just past the
    // end.
    if (!token.Is("(")) Fail(kExpectedExpression);
    scanner_.Advance();
    return Parenthesised();
  }

  // After "(": the inner sum and its ")".
  long double Parenthesised() {
    Enter();
    const long double value = Sum();
    Leave();
    // For "(1+2" the end token is met here, giving code 6 at position 5.
    if (!scanner_.Peek().Is(")")) Fail(kExpectedOperatorOrClosing);
    scanner_.Advance();
    return value;
  }

  // A name: function call, user variable or PI.
  long double Named(const ExpressionToken& name) {
    // The name is already consumed, so Peek shows what follows it. "(" is tested first, so SIN(1)
    // is a call even when a variable SIN exists.
    if (scanner_.Peek().Is("(")) {
      const Function* function = FindFunction(name.text);
      if (function == nullptr) Fail(kExpectedOperator);
      scanner_.Advance();
      const long double argument = Parenthesised();
      return Checked(function->apply(argument), name.position);
    }
    long double value = 0;
    if (GetVariableValue(name.text, value)) return value;
    if (name.text == "PI") return std::numbers::pi_v<long double>;
    // Without a readable variable of that name, "SQRT 4" gets code 5 at position 6, where the
    // parenthesis was due.
    if (FindFunction(name.text) != nullptr) Fail(kExpectedOpeningParenthesis);
    // Thrown directly rather than through Fail, to point at the name and carry its fault text.
    throw Failure{kInvalidNumericExpression, name.position, NameFault(std::string(name.text))};
  }

  void Enter() {
    if (++depth_ > kMaxExpressionDepth) Fail(kStackOverflow);
  }
  void Leave() { --depth_; }

  ExpressionScanner scanner_;
  int depth_ = 0;
};

}  // namespace

bool EvaluateExpression(std::string_view text, long double& value, ExpressionError* error) {
  const std::string trimmed = Trim(text);
  try {
    value = ExpressionParser(trimmed).Evaluate();
    if (error) *error = {};
    return true;
  } catch (const Failure& failure) {
    if (error) *error = {failure.code, failure.position, failure.name_fault};
    return false;
  }
}

}  // namespace morvis
