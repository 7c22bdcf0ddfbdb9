// Number functions: the family table, INT and SGN of negatives, NOT, the precision of number
// texts, and the random generator's sequence and range.
#include <cmath>
#include <cstdlib>

#include "tests/unit/functions_helpers.h"

TEST(NumberFunctions, Family) {
  FunctionVantor vm({"DEFINE z, bad, low, high:DOUBLE", "z = -0.0", "DEFINE n:INT", "n = -7",
                     "bad = SQRT(-1)", "low = LOG(0)", "high = EXP(1000)"});
  ExpectValues(vm, {
      {"INT(-2.7)", "-2"}, {"INT(2.7)", "2"}, {"INT(3000000000.5)", "-1294967296"},
      {"INT(n)", "-7"}, {"INT(1e300)", "-1"},  // the low 32 bits of the largest 64-bit value
      {"SGN(-3)", "-1"}, {"SGN(0)", "0"}, {"SGN(z)", "0"}, {"SGN(2.5)", "1"}, {"SGN(n)", "-1"},
      {"ABS(-2.5)", "2.5"}, {"ABS(n)", "7"}, {"CEIL(-1.5)", "-1"}, {"CEIL(1.2)", "2"},
      {"FLOOR(-1.5)", "-2"}, {"FLOOR(1.8)", "1"}, {"SQRT(16)", "4"}, {"STR(bad)", " nan"},
      {"EXP(0)", "1"}, {"LOG(1)", "0"}, {"STR(low)", " -inf"}, {"STR(high)", " inf"}, {"LOG10(1000)", "3"},
      {"SIN(0)", "0"}, {"COS(0)", "1"}, {"TAN(0)", "0"}, {"ASIN(1) * 2", "3.1415926535897931"},
      {"ACOS(1)", "0"}, {"ATAN(1) * 4", "3.1415926535897931"}, {"SINH(0)", "0"}, {"COSH(0)", "1"},
      {"TANH(0)", "0"}, {"ASIN(2) = ASIN(2)", "0"},  // not a number: unequal to itself
      {"NOT(0)", "-1"}, {"NOT(5)", "-6"}, {"NOT(-1)", "0"}, {"NOT(\"a\")", "error 19"},
      {"SQRT(\"4\")", "error 19"}, {"RND(0)", "0"},
  });
}

// The family and NOT report a wrong argument count with error 1, SET_PRECISION with 56.
TEST(NumberFunctions, ArgumentCounts) {
  FunctionVantor vm;
  for (int opcode = OP_SIN; opcode <= OP_SGN; ++opcode) {
    Statement st;
    char one[] = "1", two[] = "2";
    st.opcode = static_cast<uint16_t>(opcode);
    st.args[0] = one;
    st.args[1] = two;
    st.count = 2;
    vm.errorCode = E_NONE;
    EXPECT_EQ((vm.*vm.HandlerOf(st.opcode))(&st), nullptr) << opcode;
    EXPECT_EQ(vm.errorCode, E_SYNTAX) << opcode;
  }
  EXPECT_EQ(vm.Value("NOT(1, 2)"), "error 1");
  EXPECT_EQ(vm.Value("SIN()"), "error 1");
  TestVantor precision(CompiledImage({"SET_PRECISION 1, 2"}));
  EXPECT_FALSE(precision.InitAndRun());
  EXPECT_EQ(precision.errorCode, E_ARG_COUNT);
}

TEST(NumberFunctions, PrecisionOfNumberTexts) {
  FunctionVantor vm({"SET_PRECISION 4"});
  EXPECT_EQ(vm.Value("STR(2.5)"), " 2.5000");
  EXPECT_EQ(vm.Value("STR(5)"), " 5");
  vm.decimalPrecision = 0;
  EXPECT_EQ(vm.Value("STR(2.5)"), " 2");  // ties go to the even digit in every build
  vm.decimalPrecision = 2000000000;         // more decimals than any double has: 1100 zeros at most
  EXPECT_EQ(vm.Value("STR(0.5)").size(), 1103u);
  vm.decimalPrecision = -1;  // a negative precision means the C default of six decimals
  EXPECT_EQ(vm.Value("STR(0.5)"), " 0.500000");
}

// The generator of the classic C runtime: after a seed of 1 (and the value drawn and dropped at
// every seeding), the well-known sequence 18467, 6334, 26500, ...
TEST(NumberFunctions, RandomSequenceIsTheSameInEveryBuild) {
  FunctionVantor vm;
  vm.SeedRandom(1);
  for (int expected : {18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
    EXPECT_EQ(vm.NextRandom(), expected);
  }
  vm.SeedRandom(1);
  EXPECT_EQ(vm.Value("RND(32768)"), "18467");  // RND(x) = r * x / 32768
  FixedClock().seconds = 2;  // Init seeds with the clock's seconds / 2
  TestVantor seeded(Image({}));
  seeded.readClock = &ReadFixedClock;
  ASSERT_TRUE(seeded.Init());
  EXPECT_EQ(seeded.NextRandom(), 18467);
  ResetFixedClock();
#ifdef _WIN32
  // The C runtime of Windows draws from the same generator.
  srand(12345);
  vm.SeedRandom(12345);
  (void)rand();
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(vm.NextRandom(), rand()) << i;
#endif
}

TEST(NumberFunctions, RandomRange) {
  FunctionVantor vm;
  double low = 1, high = 0;
  std::string rnd = FunctionVantor::Tokens("RND(1)");
  for (int i = 0; i < 10000; ++i) {
    double r = vm.Evaluate(rnd.c_str());
    low = r < low ? r : low;
    high = r > high ? r : high;
  }
  EXPECT_GE(low, 0.0);
  EXPECT_LT(high, 1.0);
  EXPECT_GT(high, 0.999);  // the whole range is reached
  EXPECT_LT(low, 0.001);
  double negative = atof(vm.Value("RND(-10)").c_str());
  EXPECT_LE(negative, 0.0);
  EXPECT_GT(negative, -10.0);
}
