// The expression evaluator: precedence, operators, strings, constants, calls and limits.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/test_vantor.h"

namespace {

// An interpreter with x = 4, y = 2.5, s = "ab", a 3-D array m[2,3,4] and the constant LIMIT.
class EvalVantor : public TestVantor {
 public:
  // Builds an image that defines x, the 2×3×4 INT array m and the CHAR c. It only assigns y and s,
  // whose values the case list still reads as 2.5 and "ab". Storing 200 into the CHAR c reads back
  // as 200 - 256 = -56.
  EvalVantor()
      : TestVantor(Image({Op(OP_DEFINE) + " x:INT", "x = 4", "y = 2.5", "s = \"ab\"",
                          Op(OP_DEFINE) + " m[2,3,4]:INT", Op(OP_DEFINE) + " c:CHAR", "c = 200"})) {
    // The image has to run before any test evaluates, so that its assignments have taken effect. A
    // failed run prints the interpreter's report.
    EXPECT_TRUE(InitAndRun()) << report;
    // The constant is set after the run, and both @LIMIT and @limit resolve to it in the cases,
    // giving 24 and 12.
    constantNames.Set("LIMIT", 12);
  }

  // A stand-in for a function-like statement: records its arguments and returns 7 (INT).
  Statement *Probe(Statement *st) {
    probeArgs.assign(st->args, st->args + st->count);
    probeKinds.assign(st->kinds, st->kinds + st->count);
    int32_t seven = 7;
    __builtin_memcpy(resultInt->data, &seven, 4);
    st->resultKind = T_INT;
    return st;
  }
  // Replaced on every Probe call. The texts are as the statement holds them, not as typed: 2.5
  // arrives as "2.5000000000000000".
  std::vector<std::string> probeArgs;
  // Holds the KIND_ values of the arguments, in argument order.
  std::vector<int> probeKinds;
};

struct NumberCase {
  std::string text;
  double value;
};

struct ErrorCase {
  std::string text;
  int code;
};

}  // namespace

TEST(Evaluate, NumbersAndPrecedence) {
  // Several cases pin operator rules down. "2 ^ 3 ^ 2" is 64, so ^ groups leftward: (2^3)^2. "7.9
  // % 3" is 1, so operands are cut to integers first. "-7 % 3" is -1, taking the dividend's sign.
  // "6 || 3" is 5, an exclusive or: 110 ^ 011 = 101. Comparisons yield 1 or 0, and strings compare
  // by content, so "a" < "ab".
  const NumberCase cases[] = {
      {"2 + 3 * 4", 14}, {"(2 + 3) * 4", 20}, {"2 ^ 3 ^ 2", 64}, {"7 % 3", 1},
      {"7.9 % 3", 1}, {"-7 % 3", -1}, {"6 || 3", 5}, {"6 & 3", 2}, {"6 | 3", 7},
      {"1 + 2 = 3", 1}, {"3 > 2 & 1", 1}, {"-3 + 5", 2}, {"4 - -1", 5}, {"&H1F", 31},
      {"0x1F", 31}, {"1.5e2", 150}, {".5 * 4", 2}, {"10 / 4", 2.5}, {"2 <= 2", 1},
      {"2 >= 3", 0}, {"2 <> 3", 1}, {"2 ~ 2", 0}, {"((1 + 2) * (3 + 4))", 21},
      {"x + 1", 5}, {"-x", -4}, {"x * y", 10}, {"c + 0", -56},  // CHAR reads as signed
      {"@LIMIT * 2", 24}, {"@limit", 12}, {"\xFE\xE1\xE7", 515},
      {"\xFE\xED\xE5", 4294967294.0},  // entry 213 holds -2, read as unsigned
      {"m[1,2,3] + 1", 1}, {"\"b\" > \"a\"", 1}, {"\"ab\" = s", 1}, {"\"a\" < \"ab\"", 1},
  };
  // One interpreter serves every case. errorCode is cleared before each case so that one failure
  // does not show up in the next case's check.
  EvalVantor vm;
  for (const NumberCase &c : cases) {
    vm.errorCode = E_NONE;
    EXPECT_DOUBLE_EQ(vm.Evaluate(c.text.c_str()), c.value) << c.text;
    EXPECT_EQ(vm.errorCode, 0) << c.text;
    // A numeric result, including a string comparison, leaves stringResult at 0.
    EXPECT_EQ(vm.stringResult, 0u) << c.text;
  }
}

// A string-valued expression returns through SYSTEM_STRING0 and sets stringResult to 1. Each
// evaluation overwrites the previous text.
TEST(Evaluate, StringResultsGoToTheResultVariable) {
  EvalVantor vm;
  vm.Evaluate("\"ab\" + \"cd\"");
  EXPECT_EQ(vm.stringResult, 1u);
  EXPECT_EQ(TextOf(vm, "SYSTEM_STRING0"), "abcd");
  vm.Evaluate("s + \"!\" + s");
  EXPECT_EQ(TextOf(vm, "SYSTEM_STRING0"), "ab!ab");
  vm.Evaluate("s");
  EXPECT_EQ(vm.stringResult, 1u);
  EXPECT_EQ(TextOf(vm, "SYSTEM_STRING0"), "ab");
  vm.Evaluate("(\"x\")");
  EXPECT_EQ(TextOf(vm, "SYSTEM_STRING0"), "x");
  // Comparing two strings gives a number and puts stringResult back to 0.
  EXPECT_DOUBLE_EQ(vm.Evaluate("\"ab\" = \"ab\""), 1);
  EXPECT_EQ(vm.stringResult, 0u);
}

TEST(Evaluate, Errors) {
  // "1" plus fifteen "+1" is 15 operators in one group, which is refused as too complex. The check
  // at the end shows that 1 + 14 operators spread over two groups evaluates to 16.
  std::string fifteen = "1";
  for (int i = 0; i < 15; ++i) fifteen += "+1";
  std::string fourteenTwice = "(1+1+1+1+1+1+1+1+1+1+1+1+1+1+1)";  // 14 operators inside
  std::string manyGroups;
  // Thirty "(1)" groups joined by "+". The expected code is the stack overflow, even though the
  // top level also holds 29 operators.
  for (int i = 0; i < 30; ++i) manyGroups += (i ? "+" : "") + std::string("(1)");
  const ErrorCase cases[] = {
      {"5 / 0", E_DIVISION_BY_ZERO}, {"5 % 0.5", E_DIVISION_BY_ZERO},
      {"\"a\" * 2", E_SYNTAX}, {"1 + \"a\"", E_SYNTAX}, {"\"open", E_SYNTAX},
      {"@NOPE + 1", E_UNDEFINED_CONSTANT}, {fifteen, E_EXPR_TOO_COMPLEX},
      {manyGroups, E_EXPR_STACK_OVERFLOW}, {"1 +", E_SYNTAX}, {"(1 + 2", E_UNBALANCED},
      {"2 3", E_SYNTAX}, {"nothing + 1", E_UNDEFINED_NAME}, {"m[2,0,0] + 1", E_OUT_OF_RANGE},
      {std::string(1100, '1'), E_EXPR_TOO_COMPLEX}, {"x(1)", E_SYNTAX},
  };
  EvalVantor vm;
  for (const ErrorCase &c : cases) {
    vm.errorCode = E_NONE;
    // Every refused expression evaluates to 0 and leaves its code in errorCode.
    EXPECT_EQ(vm.Evaluate(c.text.c_str()), 0) << c.text;
    EXPECT_EQ(vm.errorCode, c.code) << c.text;
  }
  vm.errorCode = E_NONE;
  // fifteen operators spread over two groups are fine
  EXPECT_DOUBLE_EQ(vm.Evaluate(("1+" + fourteenTwice).c_str()), 16);
  EXPECT_EQ(vm.errorCode, 0);
}

TEST(Evaluate, FunctionTokenGetsItsArgumentsAsAStatement) {
  EvalVantor vm;
  // Installs Probe as the OP_LEN handler through a member-function-pointer cast. Evaluate then
  // reaches Probe for the function token.
  vm.handlers[OP_LEN] = static_cast<Vantor::Handler>(&EvalVantor::Probe);
  // 8 is Probe's 7 plus 1. The recorded kinds show a plain name, a quoted string, a real number,
  // an integer, and "-x" taken as an expression.
  EXPECT_DOUBLE_EQ(vm.Evaluate("\xFF\xE4\xE1(x, \"a\", 2.5, 3, -x) + 1"), 8);
  EXPECT_EQ(vm.probeArgs, (std::vector<std::string>{"x", "\"a\"", "2.5000000000000000", "3", "-x"}));
  // (an integer is handed over as one, its text written as well)
  EXPECT_EQ(vm.probeKinds, (std::vector<int>{KIND_NAME, KIND_STRING, KIND_NUMBER, KIND_INTEGER,
                                             KIND_EXPRESSION}));
  // Empty parentheses still call the handler, with no arguments.
  EXPECT_DOUBLE_EQ(vm.Evaluate("\xFF\xE4\xE1()"), 7);
  EXPECT_TRUE(vm.probeArgs.empty());
  // a call inside an index, and a token without arguments as a value
  EXPECT_DOUBLE_EQ(vm.Evaluate("m[\xFF\xE4\xE1(1) - 6,0,0]"), 0);
  EXPECT_EQ(vm.errorCode, 0);
  // Without parentheses the token still calls the handler, giving 7 × 2 = 14.
  EXPECT_DOUBLE_EQ(vm.Evaluate("\xFF\xE4\xE1 * 2"), 14);
}
