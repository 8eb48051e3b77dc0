// Arithmetic expressions (values, error codes and positions) and conditions
// (tolerant equality and logic, exact orderings, failures).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "kernel/command/tests/command_test_fixture.h"
#include "kernel/command/variables/condition_evaluator.h"
#include "kernel/command/variables/expression_evaluator.h"
#include "kernel/command/variables/float_logic.h"

namespace morvis {
namespace {

// Tests two evaluators over the same variables. EvaluateExpression gives a number, or an error
// code with a position; EvaluateCondition gives a truth value, or just fails. Operands that are
// names are read from the DEFAULT of a variable, so the fixture fills the variable list, and it
// resets the command language before and after each test because that list and the logic tolerance
// are global. No commands are registered, since the evaluators are called directly.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCommandLanguage();
    VariableList().SetValue("A", "<XML DEFAULT=\"5\" > </XML>");
    VariableList().SetValue("EMPTY", kEmptyXml);
    VariableList().SetValue("WORD", "<XML DEFAULT=\"abc\" > </XML>");
  }
  void TearDown() override { ResetCommandLanguage(); }
};

struct ExpressionCase {
  const char* text;
  long double value;
};

// Some rows fix the grammar. "2^3^2" is 2^9 = 512, so powers group from the right, while "7-2-1"
// is 4, from the left. "-2^2" is 4 because the sign binds tighter than the power. ROUND takes
// halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. LOG is base ten: 1 + 0 + 2 = 3.
TEST_F(ExpressionTest, Values) {
  const ExpressionCase cases[] = {
      {"2*(3+1)", 8},       {"1+2*3", 7},          {"(1+2)*3", 9},
      {"7-2-1", 4},         {"12/4/3", 1},         {"10/4", 2.5L},
      {"2^3^2", 512},       {"-2^2", 4},           {"2^-1", 0.5L},
      {"-(-3)", 3},         {"+4", 4},             {"  3  ", 3},
      {"1.5E-3*1000", 1.5L}, {".5+5.", 5.5L},      {"A*2", 10},
      {"a*2", 10},          {"SQRT(16)+ABS(-2)", 6}, {"SQR(3)", 9},
      {"ROUND(2.5)", 2},    {"ROUND(3.5)", 4},     {"TRUNC(-2.7)", -2},
      {"EXP(0)+LN(1)+LOG(100)", 3}, {"sin(0)+COS(0)", 1}, {"ARCTAN(0)+TAN(0)", 0},
      {"PI", std::numbers::pi_v<long double>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = -1;
    ExpressionError error;
    ASSERT_TRUE(EvaluateExpression(c.text, value, &error)) << error.code << " at " << error.position;
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-15);
  }
}

// Names are looked up among the variables before the built-in constant.
TEST_F(ExpressionTest, AVariableNamedPiShadowsTheConstant) {
  VariableList().SetValue("PI", "<XML DEFAULT=\"3\" > </XML>");
  long double value = 0;
  ASSERT_TRUE(EvaluateExpression("PI", value));
  EXPECT_EQ(value, 3);
}

// Positions count from 1.
struct ErrorCase {
  const char* text;
  int code;
  int position;
};

// A missing piece is reported one past the end: "2*" gives 3. A bad operand is reported at its
// first character, so "1+EMPTY" gives 3, and a failed operation at its operator, so "1/0" gives 2.
// In "1E4000*1E4000" the sign is character 7. That row needs a long double with a wider range than
// double, so that each factor fits and the product does not.
TEST_F(ExpressionTest, ErrorCodesAndPositions) {
  const ErrorCase cases[] = {
      {"2*(3", kExpectedOperatorOrClosing, 5},
      {"(1+2", kExpectedOperatorOrClosing, 5},
      {"", kExpectedExpression, 1},
      {"2*", kExpectedExpression, 3},
      {"2*)", kExpectedExpression, 3},
      {"#", kExpectedExpression, 1},
      {"2 3", kExpectedOperator, 3},
      {"(2))", kExpectedOperator, 4},
      {"FOO(1)", kExpectedOperator, 4},
      {"SIN 3", kExpectedOpeningParenthesis, 5},
      {"1.2.3", kInvalidNumericExpression, 1},
      {"1E+", kInvalidNumericExpression, 1},
      {"B+1", kInvalidNumericExpression, 1},      // undefined variable
      {"1+EMPTY", kInvalidNumericExpression, 3},  // no DEFAULT
      {"WORD*2", kInvalidNumericExpression, 1},   // DEFAULT is no number
      {"1/0", kInvalidNumericExpression, 2},      // division by zero
      {"A/(A-5)", kInvalidNumericExpression, 2},
      {"SQRT(-1)", kInvalidNumericExpression, 1}, // NAN never reaches a variable
      {"LN(0)", kInvalidNumericExpression, 1},
      {"1E4000*1E4000", kInvalidNumericExpression, 7},  // overflow to INF
      {"1E99999", kInvalidNumericExpression, 1},        // out of range already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = 42;
    ExpressionError error;
    EXPECT_FALSE(EvaluateExpression(c.text, value, &error));
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.position, c.position);
    EXPECT_EQ(value, 42);  // untouched
  }
  // The position counts in the trimmed text.
  ExpressionError error;
  long double value = 0;
  // Three leading spaces are dropped first, so the end of "2*" is position 3 and not 6.
  EXPECT_FALSE(EvaluateExpression("   2*", value, &error));
  EXPECT_EQ(error.position, 3);
}

// `count` copies of `c`, then `tail`.
std::string Nested(size_t count, char c, const char* tail) {
  std::string text(count, c);
  text += tail;
  return text;
}

// Covers three ways to nest: parentheses, repeated signs and a chain of powers, which groups from
// the right and so stays open up to its end. The parser has to limit its own depth, since
// unbounded recursion would end the whole test program. Fifty levels must still work.
TEST_F(ExpressionTest, DeepNestingIsAParserStackOverflowNotACrash) {
  std::string powers = "2";
  for (int i = 0; i < 50000; ++i) powers += "^2";
  for (const std::string& text : {Nested(100000, '(', "1"), Nested(100000, '-', "1"), powers}) {
    long double value = 0;
    ExpressionError error;
    EXPECT_FALSE(EvaluateExpression(text, value, &error));
    EXPECT_EQ(error.code, kStackOverflow);
  }
  long double value = 0;
  EXPECT_TRUE(EvaluateExpression(Nested(50, '(', "1") + std::string(50, ')'), value));
  EXPECT_EQ(ParseErrorTexts[kStackOverflow], std::string("Parser stack overflow."));
  EXPECT_EQ(ParseErrorTexts[kInvalidNumericExpression], std::string("Invalidad numeric expression."));
}

class ConditionTest : public ExpressionTest {
 protected:
  void SetUp() override {
    // The base call clears the list and sets A to 5, so it must run before A becomes 8 here. EMPTY
    // and WORD stay as the base set them.
    ExpressionTest::SetUp();
    VariableList().SetValue("A", "<XML DEFAULT=\"8\" > </XML>");
    VariableList().SetValue("NEAR", "<XML DEFAULT=\"8.000000000001\" > </XML>");  // 8 + 1e-12
  }
};

struct ConditionCase {
  const char* text;
  bool evaluates;
  bool truth;
};

// NEAR equals 8 within the tolerance and is still greater than 8, because orderings are exact.
// NOT, AND and OR treat 1E-12 as zero, but a bare "1E-20" is true: the final value is compared
// with zero exactly. Both sides of AND are evaluated, so "FALSE AND B" fails on the undefined B.
// "+A" and "A^2" fail here, though EvaluateExpression accepts such signs and powers.
TEST_F(ConditionTest, TolerantEqualityAndLogicExactOrderings) {
  const ConditionCase cases[] = {
      {"A=8", true, true},          {"A==8", true, true},       {"A<>8", true, false},
      {"A>8", true, false},         {"A>=8", true, true},       {"A<8", true, false},
      {"A<=8", true, true},         {"NEAR=8", true, true},     {"NEAR<>8", true, false},
      {"NEAR>8", true, true},       {"8<NEAR", true, true},     {"NOT A", true, false},
      {"NOT 0", true, true},        {"NOT 1E-12", true, true},  {"1E-20", true, true},
      {"A AND 0", true, false},     {"A AND 1E-12", true, false}, {"A OR 1E-12", true, true},
      {"0 OR 0", true, false},      {"TRUE", true, true},       {"false", true, false},
      {"NOT FALSE", true, true},    {"A/2=4", true, true},      {"A-8", true, false},
      {"-A<0", true, true},         {"A*2=16", true, true},     {"2+3*2=8", true, true},
      {"A>1 AND A<10", true, true}, {"A<1 OR A=8 AND A>9", true, false},
      {"A<1 OR A=8 AND A>7", true, true}, {"(A<1 OR A=8) AND A>9", true, false},
      {"NOT A=8", true, false},     // (NOT 8) = 8
      {"NOT (A=8)", true, false},   {"A=8\r\n", true, true},
      // Failures
      {"A/0", false, true},         {"A/1E-12", false, true},   {"B=1", false, true},
      {"A=8 OR B=1", false, true},  {"FALSE AND B", false, true}, {"A=", false, true},
      {"A 8", false, true},         {"(A=8", false, true},      {"", false, true},
      {"AND", false, true},         {"+A", false, true},        {"A^2", false, true},
      {"WORD=1", false, true},
      // An overflow fails, as in EVAL: inf * 0 is NaN, which would test true.
      {"1E3000*1E3000*0", false, true}, {"1E3000*1E3000>0", false, true},
      {"1E4000*1E4000=1", false, true}, {"1E4000/1E-4000>0", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at the opposite of the expected value, so the evaluator must write truth in every
    // row. On failure it sets true, and callers have to check the return value first.
    bool truth = !c.truth;
    EXPECT_EQ(EvaluateCondition(c.text, truth), c.evaluates);
    EXPECT_EQ(truth, c.truth);
  }
}

TEST_F(ConditionTest, DeepNestingFailsCleanly) {
  bool truth = false;
  EXPECT_FALSE(EvaluateCondition(Nested(100000, '(', "1"), truth));
  EXPECT_FALSE(EvaluateCondition(Nested(100000, '-', "1"), truth));
}

long double CoarseTolerance() { return 1e-3L; }

// 8.0001 differs from 8 by 1e-4, which is more than the default tolerance but less than the coarse
// 1e-3. The same limit decides which divisors count as zero, so dividing by 0.0001 fails under the
// coarse source.
TEST_F(ConditionTest, ToleranceComesFromTheInstalledSource) {
  bool truth = false;
  ASSERT_TRUE(EvaluateCondition("A=8.0001", truth));
  EXPECT_FALSE(truth);
  SetLogicToleranceSource(CoarseTolerance);
  ASSERT_TRUE(EvaluateCondition("A=8.0001", truth));
  EXPECT_TRUE(truth);
  EXPECT_FALSE(EvaluateCondition("A/0.0001", truth));  // divisor below the tolerance
  EXPECT_EQ(FloatNot(1e-4L), 1);
  // Null brings back the default tolerance.
  SetLogicToleranceSource(nullptr);
  EXPECT_EQ(LogicTolerance(), kDefaultLogicTolerance);
}

// Runs without a fixture and counts on the default tolerance being in force, so tests that install
// a source must remove it. The rows place the limit between 5e-12 and 1e-10: 1e-12 counts as zero,
// -1e-10 does not, and the sign plays no part. Results are 1 or 0, not one of the operands.
TEST(FloatLogic, TruthTable) {
  EXPECT_EQ(FloatNot(0), 1);
  EXPECT_EQ(FloatNot(-2), 0);
  EXPECT_EQ(FloatAnd(1, -1), 1);
  EXPECT_EQ(FloatAnd(1, 1e-12L), 0);
  EXPECT_EQ(FloatOr(0, -1e-10L), 1);
  EXPECT_EQ(FloatOr(1e-12L, -1e-12L), 0);
  EXPECT_EQ(FloatEqual(1, 1 + 1e-12L), 1);
  EXPECT_EQ(FloatEqual(1, 1 + 1e-10L), 0);
  EXPECT_TRUE(SameFloat(-3, -3 - 5e-12L));
}

}  // namespace
}  // namespace morvis
