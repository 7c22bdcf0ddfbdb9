// Variables: definitions, references with indices, scopes and their errors.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"

namespace {

// Prefixing lines with the DEFINE token and a space lets them read almost like source text.
const std::string kDefine = Op(OP_DEFINE) + " ";

struct ProgramCase {
  std::string image;
  int line;  // source line of the error, 0 = runs without error
  int code;
};

// For an expected code of 0 this only requires success and prints the report on failure; otherwise
// it checks the exact code and adds one to the zero-based CurrentSourceLine before comparing it
// with c.line.
void ExpectOutcome(const ProgramCase &c) {
  TestVantor vm(c.image);
  bool ok = vm.InitAndRun();
  if (c.code == 0) {
    EXPECT_TRUE(ok) << c.image << "\n" << vm.report;
  } else {
    EXPECT_FALSE(ok) << c.image;
    EXPECT_EQ(vm.errorCode, c.code) << c.image;
    EXPECT_EQ(vm.CurrentSourceLine() + 1, static_cast<uint32_t>(c.line)) << c.image;
  }
}

}  // namespace

TEST(Variables, DefinitionErrors) {
  // Names ignore case (COUNT then Count is E_ALREADY_DEFINED), and an ISTRING needs a size.
  // Indices run from 0 to size-1, so a[9] is allowed but a[10] and a[-1] are not. A fractional
  // index is a type mismatch, and a constant is read-only. A dimension may be an expression: n * 2
  // = 6, so a[5] fits.
  const ProgramCase cases[] = {
      {Image({kDefine + "COUNT:INT", kDefine + "Count:INT"}), 2, E_ALREADY_DEFINED},
      {Image({kDefine + "s:ISTRING"}), 1, E_ISTRING_NO_SIZE},
      {Image({kDefine + "a[0]:INT"}), 1, E_ZERO_DIMENSION},
      {Image({kDefine + "a[3,0]:INT"}), 1, E_ZERO_DIMENSION},
      {Image({kDefine + "a:NOTYPE"}), 1, E_UNDEFINED_TYPE},
      {Image({kDefine + "a:INT,b"}), 1, E_SYNTAX},
      {Image({kDefine + "a[3:INT"}), 1, E_SYNTAX},
      {Image({Op(OP_DEFINE)}), 1, E_SYNTAX},
      {Image({kDefine + "a[10]:INT", "a[9] = 1", "a[10] = 1"}), 3, E_OUT_OF_RANGE},
      {Image({kDefine + "a[10]:INT", "a[-1] = 1"}), 2, E_OUT_OF_RANGE},
      {Image({kDefine + "a[10]:INT", "x = a[3"}), 2, E_SYNTAX},
      {Image({kDefine + "a[2]:INT", "f = 1.5", "a[f] = 1"}), 3, E_TYPE_MISMATCH},
      {Image({"x = nothing + 1"}), 1, E_UNDEFINED_NAME},
      {Image({Op(OP_CONST) + " x = 5", "x = 6"}), 2, E_READ_ONLY},
      {Image({Op(OP_CONST) + " x"}), 1, E_SYNTAX},
      {Image({Op(OP_CONST)}), 1, E_ARG_COUNT},
      {Image({kDefine + "n:INT", "n = 3", kDefine + "a[n * 2]:INT", "a[5] = 1"}), 0, 0},
  };
  for (const ProgramCase &c : cases) ExpectOutcome(c);
}

TEST(Variables, DefineSeveralAndLongNames) {
  // Only the first 30 characters are kept, so looking up the full 40-character name finds the same
  // variable.
  std::string longName = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40 characters
  TestVantor vm(Image({kDefine + "a,b:INT", kDefine + longName + ":DOUBLE", "b = 7"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // Looking up "A" finds a, because lookup ignores case.
  Variable *a = vm.FindVariable("A", nullptr, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type, T_INT);
  EXPECT_EQ(ValueOf<int32_t>(vm, "b"), 7);
  Variable *v = vm.FindVariable(longName.substr(0, 30).c_str(), nullptr, false);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::string(v->name), longName.substr(0, 30));
  EXPECT_EQ(vm.FindVariable(longName.c_str(), nullptr, false), v);
}

TEST(Variables, IndexArithmeticOfThreeDimensions) {
  // The first index varies fastest. Element [1,2,3] of [2,3,4] is 1 + (3 * 3 + 2) * 2 = 23, and
  // each INT is 4 bytes. a[1] sets the remaining indices to zero, so it reads the 5 stored through
  // a[i,0,0].
  TestVantor vm(Image({kDefine + "a[2,3,4]:INT", "a[1,2,3] = 9", "i = 1", "a[i,0,0] = 5"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  Variable *a = vm.FindVariable("a[1,2,3]", nullptr, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->data - a->base, 23 * 4);  // 1 + (3 * 3 + 2) * 2
  EXPECT_EQ(ValueOf<int32_t>(vm, "a[1,2,3]"), 9);
  EXPECT_EQ(ValueOf<int32_t>(vm, "a[1]"), 5);
  EXPECT_EQ(ValueOf<int32_t>(vm, "a[0x1, 2, 3]"), 9);
  EXPECT_EQ(ValueOf<int32_t>(vm, "a[i, i + 1, 3]"), 9);
  // A second index of 3 reaches the dimension size, so lookup fails with E_OUT_OF_RANGE; four
  // indices on a three-dimensional array also fail.
  EXPECT_EQ(vm.FindVariable("a[1,3,0]", nullptr, false), nullptr);
  EXPECT_EQ(vm.errorCode, E_OUT_OF_RANGE);
  EXPECT_EQ(vm.FindVariable("a[1,2,3,4]", nullptr, false), nullptr);
}

TEST(Variables, StringLayouts) {
  TestVantor vm(Image({kDefine + "s:STRING", kDefine + "t[20]:ISTRING", kDefine + "names[3]:STRING",
                       kDefine + "rows[10,3]:ISTRING", "s = \"hello\"", "names[2] = \"third\""}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // A plain STRING holds 255 one-byte characters. s[1] starts one character in ("ello") and has a
  // capacity of one.
  Variable *s = vm.FindVariable("s", nullptr, false);
  EXPECT_EQ(s->capacity, 255);
  EXPECT_EQ(s->unit, 1);
  EXPECT_EQ(s->count, 255u);
  EXPECT_EQ(TextOf(vm, "s[1]").substr(0, 4), "ello");
  s = vm.FindVariable("s[1]", nullptr, false);
  EXPECT_EQ(s->capacity, 1);  // one character
  // strings of declared length in rows: two indices address the rest of a row's string
  Variable *rows = vm.FindVariable("rows[2,1]", nullptr, false);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->capacity, 9);
  EXPECT_EQ(rows->data - rows->base, 2 + 1 * 11);
  EXPECT_GE(rows->count, 33u);  // every row has its room
  // A single-dimension ISTRING is a STRING whose capacity is its length plus a terminator: 20 + 1
  // = 21.
  Variable *t = vm.FindVariable("t", nullptr, false);
  EXPECT_EQ(t->type, T_STRING);
  EXPECT_EQ(t->capacity, 21);
  // Elements of a STRING array are 255 bytes each, so names[2] starts at 2 * 255 = 510.
  Variable *names = vm.FindVariable("names[2]", nullptr, false);
  EXPECT_EQ(names->unit, 255);
  EXPECT_EQ(names->data - names->base, 2 * 255);
  EXPECT_EQ(TextOf(vm, "names[2]"), "third");
  Variable *result = vm.FindVariable("SYSTEM_STRING0", nullptr, false);
  EXPECT_EQ(result->capacity, 65536);
}

TEST(Variables, BuiltinsAndDeletion) {
  TestVantor vm(Image({kDefine + "a:INT", kDefine + "b:INT"}));
  ASSERT_TRUE(vm.InitAndRun());
  // DECIMAL_PREC starts at 2. Built-in variables cannot be deleted, and the error code must be
  // cleared before later calls.
  EXPECT_EQ(ValueOf<int32_t>(vm, "DECIMAL_PREC"), 2);
  Variable *in = vm.FindVariable("system_stdin0", nullptr, false);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->type, T_FILE);
  EXPECT_EQ(vm.DeleteVariable("DECIMAL_PREC"), nullptr);
  EXPECT_EQ(vm.errorCode, E_BUILTIN_VARIABLE);
  vm.errorCode = E_NONE;
  Variable *a = vm.FindVariable("a", nullptr, false);
  // Here DeleteVariable returns a, the variable defined just before b.
  EXPECT_EQ(vm.DeleteVariable("b"), a);
  EXPECT_EQ(vm.FindVariable("b", nullptr, false), nullptr);
}

// Inside a routine the globals stay visible; a local hides a global of the same name.
TEST(Variables, MainLevelFallbackAndLocalScope) {
  TestVantor vm(Image({kDefine + "g:INT", kDefine + "both:INT", "g = 1", "both = 2"}));
  ASSERT_TRUE(vm.InitAndRun());
  Variable *globals = vm.CurrentScope();
  vm.PushScope(globals);             // what a call does: save the caller's scope...
  vm.decimalPrecVar.next = nullptr;  // ...and start an empty local one
  Variable *local = vm.CreateVariable("both", T_INT, 1, nullptr);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(ValueOf<int32_t>(vm, "g"), 1);
  EXPECT_EQ(vm.FindVariable("both", nullptr, false), local);
  // Releasing the locals and relinking the globals before PopScope restores the caller's view;
  // without this the local both would keep hiding the global.
  vm.ReleaseVariables(vm.CurrentScope(), false);
  vm.decimalPrecVar.next = globals;
  vm.PopScope();
  EXPECT_EQ(ValueOf<int32_t>(vm, "both"), 2);
}

// A name that is no variable may be a function-like statement, run in its place.
TEST(Variables, UndefinedNameRunsAStatement) {
  // Vm swaps OP_TIMER's handler for one that writes 3 into resultInt. With the last argument true,
  // FindVariable runs the statement and returns its result variable; with it false, the same token
  // is an undefined name.
  struct Vm : TestVantor {
    Vm() : TestVantor("") {}
    Statement *Three(Statement *st) {
      int32_t three = 3;
      __builtin_memcpy(resultInt->data, &three, 4);
      st->resultKind = T_INT;
      return st;
    }
  } vm;
  ASSERT_TRUE(vm.Init());
  vm.handlers[OP_TIMER] = static_cast<Vantor::Handler>(&Vm::Three);
  Variable *v = vm.FindVariable(Op(OP_TIMER).c_str(), nullptr, true);
  EXPECT_EQ(v, vm.resultInt);
  EXPECT_EQ(vm.FindVariable(Op(OP_TIMER).c_str(), nullptr, false), nullptr);
  EXPECT_EQ(vm.errorCode, E_UNDEFINED_NAME);
}
